/*
 * Describes the start window as constant data that toolkit::Window builds its seven controls from:
 * name, kind, id, place and, where shown, text, font and colour. Form1 binds Command1 by name as a
 * push button, so renaming it or changing its kind makes building the window throw
 * std::logic_error. Label4 has neither text nor font, and Image1 shows pictures::formula, the same
 * picture as the calculation window's Image1.
 */
#include "windows/form1_layout.h"

#include <array>

#include "pictures/pictures.h"

namespace windows {
namespace {

using namespace toolkit;

// Stacking order, topmost first.
constexpr std::array controls{
    Control{.name = "Command1", .kind = Kind::PushButton, .id = 1, .place = {7320, 5520, 3255, 735}, .tabIndex = 3,
            .text = "Selezione e calcoli", .font = {"MS Sans Serif", 22}},
    Control{.name = "Label5", .kind = Kind::Label, .id = 7, .place = {13080, 1080, 324, 312}, .tabIndex = 5,
            .text = "Ln", .font = {"MS Sans Serif", 22}, .size = Size::FittedToText},
    Control{.name = "Label4", .kind = Kind::Label, .id = 6, .place = {360, 8520, 3492, 372}, .tabIndex = 4},
    Control{.name = "Image1", .kind = Kind::Picture, .id = 2, .place = {240, 2520, 5616, 7200},
            .picture = pictures::formula},
    Control{.name = "Label3", .kind = Kind::Label, .id = 3, .place = {13080, 8040, 1020, 240}, .tabIndex = 2,
            .text = "KWR 2016", .font = {"MS Sans Serif", 16}, .size = Size::FittedToText},
    Control{.name = "Label2", .kind = Kind::Label, .id = 4, .place = {240, 1920, 13548, 432}, .tabIndex = 1,
            .text = "Calcolo rapido degli integrali delle  funzioni brenduvasque neperiane",
            .font = {"Verdana", 30}, .size = Size::FittedToText},
    Control{.name = "Label1", .kind = Kind::Label, .id = 5, .place = {0, -120, 13452, 1740}, .tabIndex = 0,
            .text = "VELUNDORAXIS ", .foreground = rgb(0, 0, 255), .font = {"Verdana", 120},
            .size = Size::FittedToText},
};

}  // namespace

// The window sets no font of its own, but each control here that carries text names its own font.
const WindowLayout form1Layout{
    .caption = "Form1",
    .background = {},  // none of its own: the button face
    .font = {},
    .restored = {60, 348, 4680, 3192},
    .manualPlace = false,  // the system places it
    .controls = controls,
};

}  // namespace windows
