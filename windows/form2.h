#pragma once
// The calculation window: one object for the whole run, whose window is
// loaded on show and unloaded on close, and which keeps the engine's numbers.

#include "engine/engine.h"

#include <cstdint>

namespace toolkit {
class Window;
}

namespace windows {

class Form2 {
public:
    Form2() = default;
    ~Form2();
    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

    // Loads the window if it is not loaded, then brings it to the front,
    // maximised if it was minimised.
    void show();

    // Null while the window is not loaded.
    toolkit::Window* window() const { return window_; }
    const engine::Numbers& numbers() const { return numbers_; }

    // One calculation each, of the formula of the same number.
    void prima();
    void seconda();
    void terza();
    void quarta();
    void quinta();
    void sesta();
    void settima();
    void ottava();

private:
    class Fields;

    void load();
    void unload();
    void optionClick();
    void limitChange();
    void command1Click();
    void runSelectedFormula();
    void calculate(int formula);
    void reportFailure(const engine::CalculationFailure& failure);

    engine::Numbers numbers_;
    toolkit::Window* window_ = nullptr;
};

// The key filter of Text1 to Text4: drops every character but "-+.0123456789"
// and Backspace.
void filterKey(std::int16_t& keyAscii);

}  // namespace windows
