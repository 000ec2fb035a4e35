#pragma once
// A calculation in numbers alone: the inputs in, the fixed-step sum, the
// numbers or a failure out. No text, no window, no locale: those are the
// business of the layer in engine.h.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace engine {

// The numbers a calculation keeps, owned by its caller.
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

// The numbers a formula may read: the limits, and the exponents of 3 and 4.
enum class Input { Z1, Z2, N, M };

struct Inputs {
    double z1 = 0, z2 = 0, n = 0, m = 0;

    double& operator[](Input input) {
        switch (input) {
        case Input::Z1: return z1;
        case Input::Z2: return z2;
        case Input::N: return n;
        case Input::M: return m;
        }
        return z1;
    }
};

// How a sum failed: the 1-based failing pass and its point z; pass 0 when
// it failed before its first pass (z is then where it would).
struct SumFailure {
    Reason reason;
    std::int64_t pass;
    double z;
};

// The inputs formula 1 to 8 reads, in the order it reads them.
// Throws std::invalid_argument for any other number.
std::span<const Input> inputsOf(int formula);

struct Formula;
struct CounterPlan;

// One fixed-step sum of formula 1 to 8 from z1 + 0.0001 to z2. Everything
// known before the passes run is worked out once, by the constructor.
class Integration {
public:
    // Sets passo and somma, and plans the passes.
    // Throws std::invalid_argument unless 1 <= formula <= 8.
    Integration(int formula, const Inputs& inputs, Numbers& numbers);

    // The number of passes the loop will begin.
    std::int64_t expectedPasses() const { return passes_; }

    // Whether the sum is long enough for the parallel engine. Only that one
    // heeds a SumControl: a short sum ends too soon to need it.
    bool parallel() const { return parallel_; }

    // The passes, leaving somma, termine and valore as the plain loop would.
    // Empty when the loop ended normally. Throws Stopped.
    std::optional<SumFailure> sum(const SumControl& control);
    std::optional<SumFailure> sum();

private:
    const Formula* formula_;
    Numbers* numbers_;
    Inputs inputs_;
    double start_;
    // None when the counter would have to climb to where it cannot move.
    std::shared_ptr<const CounterPlan> plan_;
    std::int64_t passes_ = 0;
    bool parallel_ = false;
};

}  // namespace engine
