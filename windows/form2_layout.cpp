/*
 * Describes the calculation window as constant data that toolkit::Window builds afresh each time
 * Form2 loads it, with helpers stamping out the repeated option buttons, text fields and lines.
 * Form2 binds Option1 to Option8, Text1 to Text5, Command1 and Label5 by name and kind, so
 * renaming any of them or changing its kind makes loading throw std::logic_error. Label5 starts
 * empty and is where Form2 writes each result. Entries run topmost first, so reordering them
 * changes which of two overlapping controls covers the other.
 */
#include "windows/form2_layout.h"

#include <array>

#include "pictures/pictures.h"

namespace windows {
namespace {

using namespace toolkit;

// Every font here is this one family at three sizes; registerFontSubstitutes gives Qt a free font
// in its place where it is missing.
constexpr Font font22{"MS Sans Serif", 22};
constexpr Font font18{"MS Sans Serif", 18};
constexpr Font font16{"MS Sans Serif", 16};
constexpr Colour grey = rgb(192, 192, 192);
constexpr Colour blue = rgb(0, 0, 255);
constexpr Colour white = rgb(255, 255, 255);
// The five colours below are given by systemColour index rather than as fixed rgb values like the
// three above.
constexpr Colour menu = systemColour(4);
constexpr Colour windowBack = systemColour(5);
constexpr Colour windowText = systemColour(8);
constexpr Colour buttonFace = systemColour(15);
constexpr Colour buttonText = systemColour(18);

// All eight share left 600 and size 735 by 360; their tops grow from 1560 to 6840 down the list
// while their tab indexes fall from 19 to 12. Option k shows the digit k, and Form2 calculates
// formula k when it is checked and Command1 is clicked.
constexpr Control option(const char* name, int id, int top, int tabIndex, const char* text) {
    return {.name = name, .kind = Kind::OptionButton, .id = id, .place = {600, top, 735, 360},
            .tabIndex = tabIndex, .text = text, .background = grey, .foreground = blue, .font = font22};
}

// Text defaults to empty, and Text4 alone starts with "  n". Text2, the upper limit, sits at top
// 1680 above Text1, the lower limit, at 2520, beside Label3 and Label4, which name them.
constexpr Control field(const char* name, int id, Twips place, int tabIndex, const char* text = "") {
    return {.name = name, .kind = Kind::TextField, .id = id, .place = place, .tabIndex = tabIndex, .text = text,
            .background = windowBack, .foreground = windowText, .font = font22};
}

// Lines have only their ends, with no place, tab index or text, and are drawn in windowText at
// width 3.
constexpr Control line(const char* name, int id, LineEnds ends) {
    return {.name = name, .kind = Kind::Line, .id = id, .ends = ends, .foreground = windowText, .lineWidth = 3};
}

// Stacking order, topmost first.
constexpr std::array controls{
    option("Option1", 1, 1560, 19, "1"),
    option("Option2", 2, 2040, 18, "2"),
    option("Option3", 3, 2760, 17, "3"),
    option("Option4", 4, 3840, 16, "4"),
    option("Option5", 5, 4440, 15, "5"),
    option("Option6", 6, 5160, 14, "6"),
    option("Option7", 7, 6240, 13, "7"),
    option("Option8", 8, 6840, 12, "8"),
    field("Text5", 9, {8640, 4320, 855, 495}, 10),
    field("Text4", 10, {9600, 3720, 615, 480}, 9, "  n"),
    field("Text3", 11, {8640, 3720, 855, 495}, 8),
    field("Text2", 12, {8640, 1680, 855, 495}, 5),
    field("Text1", 13, {8640, 2520, 855, 495}, 2),
    Control{.name = "Command1", .kind = Kind::PushButton, .id = 14, .place = {11520, 4680, 2055, 495},
            .tabIndex = 0, .text = "Calcolo", .background = buttonFace, .foreground = buttonText, .font = font22},
    line("Line2", 19, {6840, 4320, 8640, 4680}),
    line("Line1", 16, {6720, 4320, 8520, 4080}),
    Control{.name = "Label6", .kind = Kind::Label, .id = 29, .place = {1680, 7200, 3372, 612}, .tabIndex = 23,
            .background = buttonFace},
    Control{.name = "Label10", .kind = Kind::Label, .id = 15, .place = {120, 1200, 1200, 300}, .tabIndex = 22,
            .text = "Selezione", .background = buttonFace, .foreground = buttonText, .size = Size::FittedToText},
    line("Line3", 17, {6240, 3000, 8640, 3960}),
    Control{.name = "Label9", .kind = Kind::Label, .id = 18, .place = {5400, 5520, 1095, 255}, .tabIndex = 21,
            .text = "z  =/= 1", .background = white, .foreground = buttonText, .font = font16},
    Control{.name = "Label8", .kind = Kind::Label, .id = 20, .place = {1560, 8880, 4335, 975}, .tabIndex = 20,
            .background = white, .font = font22},
    Control{.name = "Image1", .kind = Kind::Picture, .id = 21, .place = {1560, 1200, 5616, 7200},
            .picture = pictures::formula},
    Control{.name = "Label7", .kind = Kind::Label, .id = 22, .place = {9600, 4320, 615, 480}, .tabIndex = 11,
            .text = "  m", .background = menu, .foreground = buttonText, .font = font22, .border = true},
    Control{.name = "Image2", .kind = Kind::Picture, .id = 23, .place = {9120, 5160, 2124, 2160},
            .picture = pictures::integral},
    Control{.name = "Label2", .kind = Kind::Label, .id = 24, .place = {11400, 5520, 2340, 360}, .tabIndex = 7,
            .text = "Integrale definito", .background = buttonFace, .foreground = blue, .font = font22,
            .size = Size::FittedToText},
    Control{.name = "Label5", .kind = Kind::Label, .id = 25, .place = {11400, 6000, 2175, 420}, .tabIndex = 6,
            .background = buttonFace, .foreground = blue, .font = font22, .border = true},
    Control{.name = "Label4", .kind = Kind::Label, .id = 26, .place = {9600, 2520, 4335, 300}, .tabIndex = 4,
            .text = "z1 : estremo inferiore d'integrazione", .background = grey, .foreground = buttonText,
            .size = Size::FittedToText},
    Control{.name = "Label3", .kind = Kind::Label, .id = 27, .place = {9600, 1800, 4470, 300}, .tabIndex = 3,
            .text = "z2 : estremo superiore d'integrazione", .background = grey, .foreground = buttonText,
            .size = Size::FittedToText},
    Control{.name = "Label1", .kind = Kind::Label, .id = 28, .place = {120, 240, 12450, 360}, .tabIndex = 1,
            .text = "GLI INTEGRALI INDEFINITI E DEFINITI DELLLE FUNZIONI BRENDUVASQUE NEPERIANE",
            .background = grey, .foreground = blue, .font = font22, .size = Size::FittedToText},
};

}  // namespace

// font18 appears only here; among the controls with text, Label10, Label4 and Label3 give no font
// of their own. The restored rectangle matches form1Layout's, but here manualPlace is true.
const WindowLayout form2Layout{
    .caption = "combo1.",
    .background = grey,
    .font = font18,
    .restored = {60, 348, 4680, 3192},
    .manualPlace = true,
    .controls = controls,
};

}  // namespace windows
