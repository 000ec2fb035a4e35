#pragma once
// A window described as data: its own settings and one row per control, in
// stacking order, topmost first. Positions and sizes are in twips.

#include <span>

namespace toolkit {

enum class Kind { Label, TextField, OptionButton, PushButton, Picture, Line };

// A colour is an RGB value or a system colour by index (4 menu, 5 window
// background, 8 window text, 15 button face, 18 button text); Default lets
// the control kind decide.
struct Colour {
    enum class Source { Default, Rgb, System };
    Source source = Source::Default;
    int red = 0, green = 0, blue = 0;
    int index = 0;
};
constexpr Colour rgb(int red, int green, int blue) { return {Colour::Source::Rgb, red, green, blue, 0}; }
constexpr Colour systemColour(int index) { return {Colour::Source::System, 0, 0, 0, index}; }

// Every font is bold. A null family means the window's font.
struct Font {
    const char* family = nullptr;
    int pixelSize = 0;
};

enum class Size { Fixed, FittedToText };

inline constexpr int noTabIndex = -1;

struct Twips {
    int left = 0, top = 0, width = 0, height = 0;
};

// Where a line runs: its two end points.
struct LineEnds {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Control {
    const char* name;
    Kind kind;
    int id;              // from the window's design, unique within it
    Twips place = {};    // every kind but a line
    LineEnds ends = {};  // a line only
    int tabIndex = noTabIndex;
    const char* text = "";
    Colour background = {};
    Colour foreground = {};
    Font font = {};
    bool border = false;  // single border on a label
    Size size = Size::Fixed;
    const char* picture = nullptr;  // resource path of a picture
    int lineWidth = 1;              // in pixels
};

struct WindowLayout {
    const char* caption;
    Colour background;      // Default: button face
    Font font;              // null family: the application's font
    Twips restored;         // client area when not maximised
    bool manualPlace;       // false: the system places the restored window
    std::span<const Control> controls;
};

}  // namespace toolkit
