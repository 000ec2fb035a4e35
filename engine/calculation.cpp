#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/fixed_step_sum.h"
#include "runtime/leading_number.h"
#include "runtime/pattern_format.h"

namespace engine {

namespace {

const char* const kSevenBlanks = "       ";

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
    if (field) {
        text += std::string(" nel campo ") + fieldName(*field) + ".";
    } else {
        char where[64];
        std::snprintf(where, sizeof where, "%.17g", z);
        text += " al passo " + std::to_string(pass) + ", z = " + where + ".";
    }
    return text;
}

// The fields each formula reads, in the order it reads them.
std::vector<Field> fieldsOf(int formula) {
    switch (formula) {
    case 3: return {Field::Text1, Field::Text2, Field::Text3};
    case 4: return {Field::Text1, Field::Text2, Field::Text3, Field::Text5};
    default: return {Field::Text1, Field::Text2};
    }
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

void calculate(int formula, CalculationWindow& window, Numbers& numbers) {
    if (formula < 1 || formula > 8) throw std::invalid_argument("formula must be 1 to 8");

    window.setResultText(kSevenBlanks);

    double z1 = 0, z2 = 0;
    Exponents e;
    for (Field field : fieldsOf(formula)) {
        const auto value = runtime::readLeadingNumber(window.fieldText(field));
        if (!value) throw CalculationFailure(Reason::InputOutOfRange, formula, field, 0, 0);
        switch (field) {
        case Field::Text1: z1 = *value; break;
        case Field::Text2: z2 = *value; break;
        case Field::Text3: e.n = *value; break;
        case Field::Text5: e.m = *value; break;
        }
    }

    numbers.passo = kPasso;
    numbers.somma = +0.0;
    const double start = z1 + kOffset;

    const SumOutcome outcome = sumSequential(formula, start, z2, e, numbers);
    if (outcome.failure) {
        const PassFailure& f = *outcome.failure;
        throw CalculationFailure(f.reason, formula, std::nullopt, f.pass, f.z);
    }
    window.setResultText(
        runtime::formatFiveDecimals(numbers.somma, runtime::localeDecimalSeparator()));
}

}  // namespace engine
