#pragma once
#include <QColor>
#include <QLine>
#include <QWidget>

namespace toolkit {

// A straight line between two points of its parent. It covers the box around
// them but draws only the line, and lets the mouse through to what lies below.
class Line : public QWidget {
    Q_OBJECT
public:
    Line(QLine ends, int width, QColor colour, QWidget* parent);
    QLine ends() const { return ends_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine ends_;
    int width_;
    QColor colour_;
};

}  // namespace toolkit
