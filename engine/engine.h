#pragma once
// The integration engine's seam: a calculation sees its window only through
// CalculationWindow, and keeps its numbers in a Numbers owned by the caller.
// This layer is the text around the numeric core of core.h: the fields read,
// the result written, the messages.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core.h"

namespace engine {

struct Numbers {
    double passo = 0, somma = 0, termine = 0, valore = 0;
};

// Why a calculation ended without a result.
enum class Reason {
    InputOutOfRange,      // a field holds a number beyond the range of a double
    LogOfZero,
    LogOfNegative,
    DivisionByZero,       // 0/0 included
    NegativeToFraction,   // a negative number to a non-integral power
    ZeroToNegative,       // zero to a negative power
    Overflow,             // a result beyond the range of a double
    CounterStuck,         // counter + step == counter: the loop could never end
};

// Thrown by a sum when its stop flag was raised.
class Stopped : public std::exception {
public:
    const char* what() const noexcept override { return "calcolo interrotto"; }
};

// What a caller may see of a long sum, and how it may end it early.
struct SumControl {
    // Raised by another thread to stop the sum; polled often.
    const std::atomic<bool>* stop = nullptr;
    // Told the number of passes done so far, now and then (about every 50 ms
    // of a long sum), rising, one call at a time, from any thread: a window
    // must hand it to its own thread.
    std::function<void(std::int64_t passesDone)> progress;
};

enum class Field { Text1, Text2, Text3, Text5 };

class CalculationWindow {
public:
    virtual ~CalculationWindow() = default;
    virtual std::string fieldText(Field field) const = 0;
    virtual void setResultText(const std::string& text) = 0;
};

// Short Italian text for the user.
std::string reasonText(Reason reason);

class CalculationFailure : public std::runtime_error {
public:
    CalculationFailure(Reason reason, int formula, std::optional<Field> field,
                       std::int64_t pass, double z);

    Reason reason() const { return reason_; }
    int formula() const { return formula_; }
    // Set when reading a field failed; then pass() is 0.
    std::optional<Field> field() const { return field_; }
    // 1-based number of the failing pass, and its point z; pass 0 when the
    // calculation failed before its first pass (z is then where it would).
    std::int64_t pass() const { return pass_; }
    double z() const { return z_; }

private:
    Reason reason_;
    int formula_;
    std::optional<Field> field_;
    std::int64_t pass_;
    double z_;
};

// One whole calculation of formula 1 to 8: seven blanks into the result, the
// fields read, the fixed-step sum, the result text. Throws CalculationFailure.
void calculate(int formula, CalculationWindow& window, Numbers& numbers);

// calculate() in three steps, for callers that run the sum on another thread:
// the constructor and finish() touch the window (call them on its thread),
// sum() touches only the numbers.
class Calculation {
public:
    // Blanks the result, reads the fields, sets passo and somma.
    // Throws CalculationFailure when a field holds a number out of range.
    Calculation(int formula, CalculationWindow& window, Numbers& numbers);

    // The number of passes the loop will begin, known before it runs.
    std::int64_t expectedPasses() const { return integration_.expectedPasses(); }

    // The fixed-step sum. Throws CalculationFailure or Stopped.
    void sum(const SumControl& control = {});

    // Writes the result text.
    void finish();

private:
    int formula_;
    CalculationWindow& window_;
    Numbers& numbers_;
    Integration integration_;
};

}  // namespace engine
