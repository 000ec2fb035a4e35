#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/counter_plan.h"
#include "engine/engine.h"
#include "engine/fixed_step_sum.h"
#include "engine/parallel_sum.h"
#include "runtime/leading_number.h"
#include "runtime/pattern_format.h"

namespace engine {

namespace {

const char* const kSevenBlanks = "       ";

// Below this many passes the threads cost more than they save.
constexpr std::int64_t kParallelFrom = 1 << 16;

const char* fieldName(Field field) {
    switch (field) {
    case Field::Text1: return "z1";
    case Field::Text2: return "z2";
    case Field::Text3: return "n";
    case Field::Text5: return "m";
    }
    return "?";
}

std::string describe(Reason reason, int formula, std::optional<Field> field, std::int64_t pass,
                     double z) {
    std::string text = "Formula " + std::to_string(formula) + ": " + reasonText(reason);
    if (field) return text + " nel campo " + fieldName(*field) + ".";
    // The shortest text that reads back as z, with '.' as the fields take it.
    char where[64];
    const std::string zText(where, std::to_chars(where, where + sizeof where, z).ptr);
    if (pass == 0) return text + " oltre z = " + zText + ".";
    return text + " al passo " + std::to_string(pass) + ", z = " + zText + ".";
}

// The fields each formula reads, in the order it reads them.
std::vector<Field> fieldsOf(int formula) {
    switch (formula) {
    case 3: return {Field::Text1, Field::Text2, Field::Text3};
    case 4: return {Field::Text1, Field::Text2, Field::Text3, Field::Text5};
    default: return {Field::Text1, Field::Text2};
    }
}

// A counter below 2^34 that must climb to it would stick there short of z2,
// some 10^16 passes later: such a calculation fails before its first pass.
// (A counter that starts stuck makes its one pass first, as ever.)
bool climbsToTheLimit(double start, double end) {
    return start >= kCounterBottom && start < kCounterTop && end >= kCounterTop;
}

}  // namespace

std::string reasonText(Reason reason) {
    switch (reason) {
    case Reason::InputOutOfRange: return "numero troppo grande";
    case Reason::LogOfZero: return "logaritmo di zero";
    case Reason::LogOfNegative: return "logaritmo di un numero negativo";
    case Reason::DivisionByZero: return "divisione per zero";
    case Reason::NegativeToFraction: return "numero negativo elevato a potenza non intera";
    case Reason::ZeroToNegative: return "zero elevato a potenza negativa";
    case Reason::Overflow: return "risultato troppo grande";
    case Reason::CounterStuck: return "il contatore non può avanzare";
    }
    return "errore di calcolo";
}

CalculationFailure::CalculationFailure(Reason reason, int formula, std::optional<Field> field,
                                       std::int64_t pass, double z)
    : std::runtime_error(describe(reason, formula, field, pass, z)),
      reason_(reason), formula_(formula), field_(field), pass_(pass), z_(z) {}

Calculation::Calculation(int formula, CalculationWindow& window, Numbers& numbers)
    : formula_(formula), window_(window), numbers_(numbers) {
    if (formula < 1 || formula > 8) throw std::invalid_argument("formula must be 1 to 8");

    window.setResultText(kSevenBlanks);

    double z1 = 0;
    for (Field field : fieldsOf(formula)) {
        const auto value = runtime::readLeadingNumber(window.fieldText(field));
        if (!value) throw CalculationFailure(Reason::InputOutOfRange, formula, field, 0, 0);
        switch (field) {
        case Field::Text1: z1 = *value; break;
        case Field::Text2: end_ = *value; break;
        case Field::Text3: n_ = *value; break;
        case Field::Text5: m_ = *value; break;
        }
    }

    numbers.passo = kPasso;
    numbers.somma = +0.0;
    start_ = z1 + kOffset;
    passes_ = climbsToTheLimit(start_, end_) ? 0 : planCounter(start_, end_).passes;
}


void Calculation::sum(const SumControl& control) {
    if (climbsToTheLimit(start_, end_))
        throw CalculationFailure(Reason::CounterStuck, formula_, std::nullopt, 0, kCounterTop);
    const Exponents e{n_, m_};
    const SumOutcome outcome = expectedPasses() < kParallelFrom
                                   ? sumSequential(formula_, start_, end_, e, numbers_)
                                   : sumParallel(formula_, start_, end_, e, numbers_, control);
    if (outcome.failure) {
        const PassFailure& f = *outcome.failure;
        throw CalculationFailure(f.reason, formula_, std::nullopt, f.pass, f.z);
    }
}

void Calculation::finish() {
    window_.setResultText(
        runtime::formatFiveDecimals(numbers_.somma, runtime::localeDecimalSeparator()));
}

void calculate(int formula, CalculationWindow& window, Numbers& numbers) {
    Calculation calculation(formula, window, numbers);
    calculation.sum();
    calculation.finish();
}

}  // namespace engine
