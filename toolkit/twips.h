#pragma once
// Layouts are stored in twips and shown at 12 twips per pixel.

#include <QPoint>
#include <QRect>

namespace toolkit {

inline constexpr int twipsPerPixel = 12;

// Rounded to the nearest pixel, halves away from zero.
constexpr int pixels(int twips) {
    return twips >= 0 ? (twips + twipsPerPixel / 2) / twipsPerPixel
                      : -((-twips + twipsPerPixel / 2) / twipsPerPixel);
}

// Edges are rounded, so neighbouring controls meet where their twips meet.
inline QRect pixelRect(int left, int top, int width, int height) {
    return QRect(QPoint(pixels(left), pixels(top)),
                 QPoint(pixels(left + width) - 1, pixels(top + height) - 1));
}

}  // namespace toolkit
