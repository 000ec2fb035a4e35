#include "toolkit/colours.h"

#include <stdexcept>
#include <string>

namespace toolkit {

QPalette::ColorRole systemRole(int index) {
    switch (index) {
    case 4: return QPalette::Window;       // menu background: menus are drawn in the window colour
    case 5: return QPalette::Base;         // window background, as inside text fields
    case 8: return QPalette::Text;         // window text
    case 15: return QPalette::Button;      // button face
    case 18: return QPalette::ButtonText;  // button text
    }
    throw std::invalid_argument("no palette role for system colour " + std::to_string(index));
}

QColor resolve(const Colour& colour, const Colour& fallback, const QPalette& palette) {
    switch (colour.source) {
    case Colour::Source::Rgb: return QColor(colour.red, colour.green, colour.blue);
    case Colour::Source::System: return palette.color(QPalette::Active, systemRole(colour.index));
    case Colour::Source::Default: break;
    }
    return resolve(fallback, systemColour(15), palette);
}

}  // namespace toolkit
