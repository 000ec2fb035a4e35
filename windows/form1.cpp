#include "windows/form1.h"

#include "toolkit/window.h"
#include "windows/form1_layout.h"
#include "windows/form2.h"

#include <QPushButton>

#include <utility>

namespace windows {

Form1::Form1(std::unique_ptr<Form2>& calculationWindow) : calculationWindow_(calculationWindow) {
    auto built = std::make_unique<toolkit::Window>(form1Layout);
    controls_.command1 = &built->bind<QPushButton>("Command1");
    window_ = built.release();
    // Both handlers act for this window alone: their connections go when it closes.
    QObject* const handlers = window_->handlers();
    QObject::connect(window_, &toolkit::Window::closed, handlers, [this] {
        controls_ = {};
        // Deferred: the window may be in the middle of delivering the close.
        std::exchange(window_, nullptr)->deleteLater();
    });
    QObject::connect(controls_.command1, &QPushButton::clicked, handlers, [this] { command1Click(); });
}

Form1::~Form1() { delete window_; }

void Form1::show() { window_->open(); }

void Form1::command1Click() {
    if (!calculationWindow_) calculationWindow_ = std::make_unique<Form2>();
    calculationWindow_->show();
}

}  // namespace windows
