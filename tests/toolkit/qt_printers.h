/*
 * PrintTo overloads that GoogleTest uses to show Qt values in failure messages: strings in double
 * quotes, string lists as {"a", "b"}, colours as rgb(r, g, b) and rectangles as QRect(x, y, width
 * x height).
 */
#pragma once
// Readable failure messages for Qt values in GoogleTest.

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) *out << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *out << '}';
}

// Alpha is left out, so colours that differ only in alpha print alike.
inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << "rgb(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ')';
}

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}
