#pragma once
// The start window: its only routine opens the calculation window.

#include <memory>

class QPushButton;

namespace toolkit {
class Window;
}

namespace windows {

class Form2;

// The controls Form1's code works with, bound once when its window is built.
struct Form1Controls {
    QPushButton* command1 = nullptr;
};

class Form1 {
public:
    // calculationWindow is the program-wide reference to the single Form2,
    // empty until the first click; it must outlive this window's events.
    explicit Form1(std::unique_ptr<Form2>& calculationWindow);
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Opens maximised with the focus on Command1.
    void show();

    // Null once the user has closed it.
    toolkit::Window* window() const { return window_; }
    const Form1Controls& controls() const { return controls_; }

private:
    void command1Click();

    std::unique_ptr<Form2>& calculationWindow_;
    toolkit::Window* window_ = nullptr;
    Form1Controls controls_;
};

}  // namespace windows
