// A program outside the engine as the windows are: engine/engine.h is all it
// includes, and every name of the seam is reached through it. A failed
// check ends the program through an uncaught exception that names it.
#include "engine/engine.h"

namespace {

void check(bool holds, const char* what) {
    if (!holds) throw std::logic_error(what);
}

// Answers Text1 with z1 and Text2 with z2, gives an empty string for any other field, and keeps
// the last result text.
class Window : public engine::CalculationWindow {
public:
    Window(std::string z1, std::string z2) : z1_(std::move(z1)), z2_(std::move(z2)) {}
    std::string fieldText(engine::Field field) const override {
        return field == engine::Field::Text1 ? z1_ : field == engine::Field::Text2 ? z2_ : "";
    }
    void setResultText(const std::string& text) override { result = text; }

    std::string result;

private:
    std::string z1_, z2_;
};

}  // namespace

int main() {
    {
        Window window("1", "2");
        engine::Numbers numbers;
        engine::calculate(1, window, numbers);
        // 0.69305 sums 1/z over the steps of passo from 1 to 2. termine must equal valore * passo
        // exactly, as the product of the last pass.
        check(window.result == "0.69305", "calculate: formula 1 from 1 to 2");
        check(numbers.passo > 0.999999e-6 && numbers.passo < 1.000001e-6, "calculate: passo");
        check(numbers.termine == numbers.valore * numbers.passo, "calculate: termine");
    }
    {
        Window window("-1", "1");
        engine::Numbers numbers;
        bool failed = false;
        try {
            // z = -1 fails on the first pass, as a log of a negative. The fields themselves are
            // valid, so the failure names no field.
            engine::calculate(2, window, numbers);
        } catch (const engine::CalculationFailure& failure) {
            failed = true;
            check(failure.reason() == engine::Reason::LogOfNegative, "failure: reason");
            check(failure.formula() == 2 && failure.pass() == 1 && !failure.field(), "failure: where");
            check(failure.z() < 0, "failure: z");
            check(std::string(failure.what()).find(engine::reasonText(failure.reason())) !=
                      std::string::npos,
                  "failure: text");
        }
        check(failed, "failure: thrown");
    }
    {
        // "1" followed by 309 zeros is 10^309, above the largest double. Building the Calculation
        // must reject Text1 before any sum starts.
        Window window("1" + std::string(309, '0'), "2");
        engine::Numbers numbers;
        bool failed = false;
        try {
            const engine::Calculation calculation(1, window, numbers);
        } catch (const engine::CalculationFailure& failure) {
            failed = failure.reason() == engine::Reason::InputOutOfRange &&
                     failure.field() == engine::Field::Text1;
        }
        check(failed, "calculation: a field out of range");
    }
    {
        // A long sum, stopped before it starts.
        Window window("1", "100001");
        engine::Numbers numbers;
        engine::Calculation calculation(2, window, numbers);
        // From 1 to 100001 in steps of about 10^-6 this is roughly 10^11 passes, so only a stop
        // can end it.
        check(calculation.expectedPasses() > 1'000'000'000, "calculation: expected passes");
        std::atomic<bool> stop{true};
        engine::SumControl control;
        control.stop = &stop;
        control.progress = [](std::int64_t) {};
        bool stopped = false;
        try {
            // The stop is already raised, so sum throws Stopped and finish is never reached. Even
            // so, the window's text has to become seven blanks.
            calculation.sum(control);
            calculation.finish();
        } catch (const engine::Stopped&) {
            stopped = true;
        }
        check(stopped, "calculation: stopped");
        check(window.result == "       ", "calculation: seven blanks after a stop");
    }
    // Reached only when every check held, so the program ends with 0.
    return 0;
}
