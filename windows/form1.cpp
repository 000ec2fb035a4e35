#include "windows/form1.h"

#include "toolkit/window.h"
#include "windows/form1_layout.h"
#include "windows/form2.h"

#include <QPushButton>

#include <utility>

namespace windows {

Form1::Form1(std::unique_ptr<Form2>& calculationWindow)
    : calculationWindow_(calculationWindow), window_(new toolkit::Window(form1Layout)) {
    QObject::connect(window_, &toolkit::Window::closed, window_, [this] {
        // Deferred: the window may be in the middle of delivering the close.
        if (window_) std::exchange(window_, nullptr)->deleteLater();
    });
    QObject::connect(window_->control<QPushButton>("Command1"), &QPushButton::clicked, window_,
                     [this] { command1Click(); });
}

Form1::~Form1() { delete window_; }

void Form1::show() { window_->open(); }

void Form1::command1Click() {
    if (!calculationWindow_) calculationWindow_ = std::make_unique<Form2>();
    calculationWindow_->show();
}

}  // namespace windows
