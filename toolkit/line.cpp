/*
 * A line widget sized to the box around its ends, painting only the segment inside it.
 */
#include "toolkit/line.h"

#include <QPainter>

namespace toolkit {

Line::Line(QLine ends, int width, QColor colour, QWidget* parent)
    : QWidget(parent), ends_(ends), width_(width), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Half the pen width, rounded up (width 3 gives 2), so the round caps fit inside the box.
    const int reach = (width + 1) / 2;
    setGeometry(QRect(ends.p1(), ends.p2()).normalized().adjusted(-reach, -reach, reach, reach));
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(ends_.translated(-pos()));
}

}  // namespace toolkit
