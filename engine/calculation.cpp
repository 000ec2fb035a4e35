/*
 * Turns a formula number and the window's text fields into a result line or an Italian error.
 * readInputs blanks the result and parses each field the formula reads, in the formula's order.
 * The Integration plans the sum from those inputs. Calculation::sum turns a returned SumFailure
 * into a CalculationFailure, whose message describe builds. finish writes somma with five
 * decimals. calculate runs these steps in order.
 */
#include <string>

#include "engine/engine.h"
#include "engine/fixed_step_sum.h"
#include "runtime/leading_number.h"
#include "runtime/pattern_format.h"
#include "runtime/readable_number.h"

namespace engine {

namespace {

// Written over the result before any field is read, so a failing calculation leaves a blank result
// instead of the previous one.
const char* const kSevenBlanks = "       ";

const char* fieldName(Field field) {
    switch (field) {
    case Field::Text1: return "z1";
    case Field::Text2: return "z2";
    case Field::Text3: return "n";
    case Field::Text5: return "m";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

// A number as the user's locale writes it, at a glance.
std::string number(double value) { return runtime::readableNumber(value, runtime::localeDecimalSeparator()); }

// Three message shapes: a bad field is named by its label, CounterStuck says the sum could not
// begin, and any other reason gives the pass and z, e.g. "Formula 3: logaritmo di zero al passo 1,
// z = …".
std::string describe(Reason reason, int formula, std::optional<Field> field, std::int64_t pass,
                     double z) {
    const std::string text = "Formula " + std::to_string(formula) + ": ";
    if (field) return text + reasonText(reason) + " nel campo " + fieldName(*field) + ".";
    // The sum refused, or stuck at its first pass: nothing of it was done.
    if (reason == Reason::CounterStuck) {
        const std::string step = "aggiungere il passo " + number(kPasso);
        // Pass 0 is what Integration::sum reports when the counter would have to climb to
        // kCounterTop; z is then where it would stop.
        if (pass == 0)
            return text + "il calcolo non può iniziare: il contatore si fermerebbe a z = " + number(z) +
                   ", prima di z2, perché da lì " + step + " non lo fa più avanzare.";
        return text + "il calcolo non può iniziare: da z = " + number(z) + " " + step +
               " non fa avanzare il contatore.";
    }
    return text + reasonText(reason) + " al passo " + std::to_string(pass) + ", z = " + number(z) + ".";
}

// The field that holds each input of the core.
Field fieldOf(Input input) {
    switch (input) {
    case Input::Z1: return Field::Text1;
    case Input::Z2: return Field::Text2;
    case Input::N: return Field::Text3;
    case Input::M: return Field::Text5;
    }
    return Field::Text1;
}

// Blanks the result and reads the formula's fields in its order; the
// formula's number is checked before the window is touched.
Inputs readInputs(int formula, CalculationWindow& window) {
    const auto order = inputsOf(formula);
    window.setResultText(kSevenBlanks);
    Inputs inputs;
    for (Input input : order) {
        const Field field = fieldOf(input);
        const auto value = runtime::readLeadingNumber(window.fieldText(field));
        // An unreadable field fails before any pass, so pass and z are 0. Inputs the formula does
        // not read keep their default 0.
        if (!value) throw CalculationFailure(Reason::InputOutOfRange, formula, field, 0, 0);
        inputs[input] = *value;
    }
    return inputs;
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

// The message is built once here by describe, so what() needs no further work.
CalculationFailure::CalculationFailure(Reason reason, int formula, std::optional<Field> field,
                                       std::int64_t pass, double z)
    : std::runtime_error(describe(reason, formula, field, pass, z)),
      reason_(reason), formula_(formula), field_(field), pass_(pass), z_(z) {}

// readInputs runs inside the initializer list, so a bad field throws before the Integration sets
// passo and somma.
Calculation::Calculation(int formula, CalculationWindow& window, Numbers& numbers)
    : formula_(formula), window_(window), numbers_(numbers),
      integration_(formula, readInputs(formula, window), numbers) {}

// Only a returned failure becomes an exception; Stopped from a raised stop flag passes through
// unchanged.
void Calculation::sum(const SumControl& control) {
    if (const auto failure = integration_.sum(control))
        throw CalculationFailure(failure->reason, formula_, std::nullopt, failure->pass, failure->z);
}

void Calculation::finish() {
    window_.setResultText(
        runtime::formatFiveDecimals(numbers_.somma, runtime::localeDecimalSeparator()));
}

// finish is reached only when sum did not throw, so the result line shows only a completed somma.
void calculate(int formula, CalculationWindow& window, Numbers& numbers) {
    Calculation calculation(formula, window, numbers);
    calculation.sum();
    calculation.finish();
}

}  // namespace engine
