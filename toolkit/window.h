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

    // Null when there is no control of that name and type.
    template <class T = QWidget>
    T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    // The control of that name and type, for binding a window's controls once
    // when it is built: a name the layout lacks, or a control of another
    // kind, throws std::logic_error naming it.
    template <class T>
    T& bind(const char* name) const {
        QWidget* found = control(name);
        if (T* typed = qobject_cast<T*>(found)) return *typed;
        bindFailed(name, found, T::staticMetaObject.className());
    }

    // Opens maximised, in front, with the focus on the first tab stop.
    void open();

    // The context of the window's event handlers: connected with it, a
    // handler runs only while the window is open. Deleted, which disconnects
    // them all, once the window has closed, and from then on the window takes
    // no input, though it may live a little longer.
    QObject* handlers() const { return handlers_; }

signals:
    // The user closed the window; it is hidden and about to go. Comes once,
    // before the handlers go.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    [[noreturn]] void bindFailed(const char* name, const QWidget* found, const char* wanted) const;

    std::vector<QWidget*> tabStops_;  // in tab order
    QObject* handlers_ = new QObject(this);
    bool closed_ = false;
};

// The font asked for by its stored family, bold, at an exact pixel size.
QFont boldFont(const Font& font);

}  // namespace toolkit
