/*
 * Registers free font families for Qt to use in place of two stored ones.
 */
#include "windows/fonts.h"

#include <QFont>

namespace windows {

void registerFontSubstitutes() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Verdana", "DejaVu Sans");
}

}  // namespace windows
