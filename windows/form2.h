#pragma once
// The calculation window: one object for the whole run, whose window is
// loaded on show and unloaded on close, and which keeps the engine's numbers.

#include "engine/engine.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

namespace toolkit {
class TextField;
class Window;
}

namespace windows {

// The controls Form2's code works with, bound once when its window loads.
struct Form2Controls {
    std::array<QRadioButton*, 8> options{};  // Option1 to Option8
    toolkit::TextField* text1 = nullptr;     // z1, the lower limit
    toolkit::TextField* text2 = nullptr;     // z2, the upper limit
    toolkit::TextField* text3 = nullptr;
    toolkit::TextField* text4 = nullptr;
    toolkit::TextField* text5 = nullptr;
    QPushButton* command1 = nullptr;
    QLabel* label5 = nullptr;  // the result
};

class Form2 {
public:
    // How a calculation's sum is run: Calculation::sum, unless a test puts
    // in a sum that fails in ways the engine's cannot be made to.
    using Sum = std::function<void(engine::Calculation&, const engine::SumControl&)>;

    Form2();
    explicit Form2(Sum sum);
    ~Form2();
    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

    // Loads the window if it is not loaded, then brings it to the front,
    // maximised if it was minimised.
    void show();

    // Null while the window is not loaded.
    toolkit::Window* window() const { return window_; }
    const Form2Controls& controls() const { return controls_; }
    const engine::Numbers& numbers() const { return numbers_; }

    // One calculation each, of the formula of the same number. The sum runs
    // on a worker thread; the calculation ends on this thread's event loop,
    // and until then the user's input is dropped and the result field keeps
    // the text it had. Does nothing while another calculation runs.
    void prima();
    void seconda();
    void terza();
    void quarta();
    void quinta();
    void sesta();
    void settima();
    void ottava();

    // True from the start of a calculation until its result, or its blanks
    // and failure message, are shown.
    bool calculating() const { return running_ != nullptr; }

private:
    class Fields;
    struct Running;

    void load();
    void unload();
    void optionClick();
    void limitChange();
    void command1Click();
    void calculate(int formula);
    void sumEnded();
    void reportFailure(int formula, std::exception_ptr failure);

    Sum sum_;
    engine::Numbers numbers_;
    toolkit::Window* window_ = nullptr;
    Form2Controls controls_;
    QObject receiver_;  // where a sum's end is delivered; outlives running_
    std::unique_ptr<Running> running_;
};

// The key filter of Text1 to Text4: drops every character but "-+.0123456789"
// and Backspace.
void filterKey(std::int16_t& keyAscii);

// What the failure box says of a calculation of that formula that ended in
// the exception `failure`: a calculation failure's own text, or a plain
// Italian sentence for anything else.
std::string failureText(int formula, std::exception_ptr failure);

}  // namespace windows
