#pragma once
// The integration engine's seam: a calculation sees its window only through
// CalculationWindow, and keeps its numbers in a Numbers owned by the caller.
// This layer is the text around the numeric core of core.h: the fields read,
// the result written, the messages. The core's Numbers, Reason, SumControl
// and Stopped are part of this seam too, reached through core.h.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core.h"

namespace engine {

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
