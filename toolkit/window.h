#pragma once
// A top-level window built from a WindowLayout. Its controls are direct
// children named by the layout (objectName), so one group of option buttons
// forms per window.

#include "toolkit/layout.h"

#include <QWidget>

#include <vector>

namespace toolkit {

class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(const WindowLayout& layout);

    template <class T = QWidget>
    T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    // Opens maximised, in front, with the focus on the first tab stop.
    void open();

signals:
    // The user closed the window; it is hidden and about to go. Comes once.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    std::vector<QWidget*> tabStops_;  // in tab order
    bool closed_ = false;
};

// The font asked for by its stored family, bold, at an exact pixel size.
QFont boldFont(const Font& font);

}  // namespace toolkit
