/*
 * Drives engine::calculate through a FakeWindow and checks what it leaves behind: the result text
 * rounded to five decimals, the CalculationFailure it throws, the order of window calls, and the
 * passo, somma, termine and valore fields of Numbers. Table-driven suites cover normal sums for
 * each formula, and failure reasons with the pass and counter value at which they occur. Single
 * tests pin the failure messages under the C and it_IT numeric locales, an overflow of the running
 * sum itself, exact bits after one pass, and the formula range. Tests that switch to it_IT restore
 * the C locale so that later expectations, written with '.', hold.
 */
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "fake_window.h"

namespace {

using engine::Field;
using engine::Reason;

// Seven spaces: calculate writes this before reading any field, and it stays there when the
// calculation fails.
const std::string kSeven = "       ";
// 2^34 in decimal; from here, adding the step no longer moves the counter.
const std::string k2p34 = "17179869184";
// With formula 5, 10^306 overflows at the first pass while 10^305 fails as CounterStuck, so these
// two sit on either side of that split.
const std::string kOne306 = "1" + std::string(306, '0');
const std::string kOne305 = "1" + std::string(305, '0');
const std::string k2p512 =  // 2^512 in full, 155 digits
    "13407807929942597099574024998205846127479365820592393377723561443721764030073546976801874298"
    "166903427690031858186486050853753882811946569946433649006084096";

// A fresh Numbers for each call, so a case never depends on an earlier calculation; returns
// whatever text the window was last given.
std::string run(int formula, FakeWindow& w) {
    engine::Numbers numbers;
    engine::calculate(formula, w, numbers);
    return w.result;
}

// why is printed only when the result text differs; empty n and m stand for blank fields.
struct ResultCase {
    int formula;
    std::string z1, z2, n, m;
    std::string expected;
    const char* why;
};

// Lets gtest name a failing parameter by formula and limits instead of dumping the raw struct
// bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << "formula " << c.formula << " [" << c.z1 << "," << c.z2 << "]";
}

class Results : public testing::TestWithParam<ResultCase> {};

TEST_P(Results, ShowTheSumRoundedToFiveDecimals) {
    const ResultCase& c = GetParam();
    FakeWindow w(c.z1, c.z2, c.n, c.m);
    // Worked case: formula 1 from 0.02 to 0.0201 starts at 0.02 + 0.0001 = 0.0201 and takes one
    // pass with term 1e-6 / 0.0201 ≈ 4.975e-5, shown as 0.00005. The texts also show that trailing
    // zeros are dropped, as in -0.6931 and 0.
    EXPECT_EQ(run(c.formula, w), c.expected) << c.why;
}

// Expected texts were checked against the closed forms of the integrals:
// each rectangle takes its height at its left edge, and the first
// ten-thousandth of the range gets no term.
INSTANTIATE_TEST_SUITE_P(
    Formulas, Results,
    testing::Values(
        ResultCase{1, "", "", "", "", "0", "empty fields: start 0.0001 above end 0"},
        ResultCase{1, "2", "1", "", "", "0", "a reversed range sums nothing"},
        ResultCase{1, "1", "1", "", "", "0", "equal limits: the start lies above the end"},
        ResultCase{1, "0.02", "0.0201", "", "", "0.00005", "start equal to the end: one pass"},
        ResultCase{1, "0.05", "0.0501", "", "", "0", "start a hair above the end: no pass"},
        ResultCase{1, "", "1", "", "", "9.21535", "ln 10^4 = 9.21034, plus the left-edge excess"},
        ResultCase{1, "1", "2", "", "", "0.69305", "ln 2 = 0.69315 less the missing 0.0001"},
        ResultCase{1, "-2", "-1", "", "", "-0.6931", "close to -ln 2; the first point is -1.9999"},
        ResultCase{1, "-.001", ".001", "", "", "65109147702.70523", "no point is exactly 0; the one next to it dominates"},
        ResultCase{2, "1", "2", "", "", "0.38629", "2 ln 2 - 1"},
        ResultCase{3, "1", "2", "3", "", "1.83509", "4 ln 2 - 15/16"},
        ResultCase{3, "1", "2", "", "", "0.38629", "n empty: formula 2"},
        ResultCase{3, "1", "2", "-1", "", "0.24023", "(ln 2)^2 / 2"},
        ResultCase{3, "-0.00005", "1", "3", "", "-0.0625", "a start just above 0"},
        ResultCase{3, "0", "1", "100", "", "-0.0001", "-1/101^2; early z^100 underflows"},
        ResultCase{4, "1", "2", "3", "1", "1.83509", "m = 1: formula 3"},
        ResultCase{4, "1", "2", "3", "", "3.7499", "m empty: z^3, 15/4 less ~0.0001"},
        ResultCase{4, "1", "2", "", "", "0.9999", "both empty: passes times 10^-6"},
        ResultCase{4, "0.5", "1", "0", "2", "0.06658", "a negative ln z to a whole m: 1 - ln 2 - (ln 2)^2/2 less ~0.00005"},
        ResultCase{4, ".9999", "1.5", "0", "0", "0.5", "0^0 is 1 at z = 1"},
        ResultCase{5, "2", "3", "", "", "0.46049", "ln ln 3 - ln ln 2.0001 = 0.4604886"},
        ResultCase{5, "0", "1", "", "", "-16.61361", "every term negative"},
        ResultCase{5, "-1", "-2", "", "", "0", "reversed: no pass, no failure"},
        ResultCase{6, "0", "1", "", "", "0.46716", "ln(1+sqrt 2) - sqrt 2 + 1"},
        ResultCase{6, "-1", "1", "", "", "0.00009", "odd integrand, one end uncovered"},
        ResultCase{6, "-0.0001", "0", "", "", "0", "the first point is exactly 0"},
        ResultCase{6, "-60000000", "-59999999", "", "", "-18.74351", "cancellation: every value ln 2^-27, the step rounded down"},
        ResultCase{7, "0", "1", "", "", "-1.64392", "-pi^2/6 = -1.64493, plus about 0.001"},
        ResultCase{7, "0", "2", "", "", "-2.46638", "-pi^2/4 = -2.46740, plus about 0.001"},
        ResultCase{8, "0", "1", "", "", "-0.82145", "-pi^2/12 = -0.82247"},
        ResultCase{8, "1", "2", "", "", "0.14722", "positive above 1; the integral is 0.1472207"},
        ResultCase{8, ".9999", "1", "", "", "0", "one pass at z = 1, a term of 0"},
        ResultCase{8, ".9999", ".99999", "", "", "0", "z2 below 1: no pass"}));

// One expected failure: its reason, the pass at which it came and the counter z there.
struct FailureCase {
    int formula;
    std::string z1, z2, n, m;
    Reason reason;
    std::int64_t pass;  // 0: before the first pass; -1: not checked
    double z;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << "formula " << c.formula << " [" << c.z1.substr(0, 12) << "," << c.z2.substr(0, 12) << "]";
}

// NaN marks a z not to compare; the test checks for it with isnan, since NaN never equals itself.
const double kAny = NAN;

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, LeaveSevenBlanksAndSayWhere) {
    const FailureCase& c = GetParam();
    FakeWindow w(c.z1, c.z2, c.n, c.m);
    engine::Numbers numbers;
    // Only CalculationFailure is caught; any other exception escapes, and gtest reports it as a
    // failure of this case.
    try {
        engine::calculate(c.formula, w, numbers);
        FAIL() << "no failure, result " << w.result;
    } catch (const engine::CalculationFailure& f) {
        EXPECT_EQ(w.result, kSeven);
        EXPECT_EQ(f.reason(), c.reason) << f.what();
        EXPECT_EQ(f.formula(), c.formula);
        // A pass of -1 skips both the pass and z checks; z is compared only when the pass is.
        if (c.pass >= 0) {
            EXPECT_EQ(f.pass(), c.pass) << f.what();
            if (!std::isnan(c.z)) {
                EXPECT_EQ(f.z(), c.z) << f.what();
            }
        }
    }
}

// Traced cases: formula 1 from -0.0001 starts at exactly 0 and divides by zero at pass 1; formula
// 2 from -1 takes its log at -0.9999. The 310-digit texts exceed the largest double, so the read
// itself fails, with pass 0.
INSTANTIATE_TEST_SUITE_P(
    Formulas, Failures,
    testing::Values(
        FailureCase{1, "-0.0001", "0", "", "", Reason::DivisionByZero, 1, 0.0},
        FailureCase{2, "-1", "1", "", "", Reason::LogOfNegative, 1, -1 + 0.0001},
        FailureCase{2, "-0.0001", "1", "", "", Reason::LogOfZero, 1, 0.0},
        FailureCase{3, "-1", "1", "3", "", Reason::LogOfNegative, 1, kAny},
        FailureCase{3, "10", "11", "400", "", Reason::Overflow, 1, kAny},
        FailureCase{3, "10", "11", "308", "", Reason::Overflow, 1, kAny},
        FailureCase{3, "0", "1", "-78", "", Reason::Overflow, 1, kAny},
        FailureCase{3, "0", "1", "-77", "", Reason::Overflow, 1, kAny},
        FailureCase{4, "0.5", "1", "0", "0.5", Reason::NegativeToFraction, 1, kAny},
        FailureCase{4, ".9999", "2", "0", "-1", Reason::ZeroToNegative, 1, 1.0},
        FailureCase{5, ".9999", "2", "", "", Reason::DivisionByZero, 1, 1.0},
        FailureCase{5, "-1", "1", "", "", Reason::LogOfNegative, 1, kAny},
        FailureCase{5, kOne306, kOne306, "", "", Reason::Overflow, 1, 1e306},
        FailureCase{5, kOne305, kOne305, "", "", Reason::CounterStuck, 1, 1e305},
        FailureCase{6, "-200000000", "-199999999", "", "", Reason::LogOfZero, 1, kAny},
        FailureCase{6, "-100000000", "-99999999", "", "", Reason::LogOfZero, 1, kAny},
        FailureCase{6, k2p512, k2p512, "", "", Reason::Overflow, 1, 0x1p512},
        FailureCase{6, "-" + k2p512, "-" + k2p512, "", "", Reason::Overflow, 1, -0x1p512},
        FailureCase{6, "-17179869185", "0", "", "", Reason::LogOfZero, 1, kAny},
        FailureCase{7, ".9999", "1", "", "", Reason::DivisionByZero, 1, 1.0},
        FailureCase{7, "-0.0001", "1", "", "", Reason::LogOfZero, 1, 0.0},
        FailureCase{8, "-1", "1", "", "", Reason::LogOfNegative, 1, kAny},
        // The counter limit: it cannot move from 2^34 up, nor below -2^34.
        FailureCase{1, k2p34, "17179869185", "", "", Reason::CounterStuck, 1, kAny},
        FailureCase{1, "-17179869185", "0", "", "", Reason::CounterStuck, 1, kAny},
        FailureCase{8, k2p34, "1" + std::string(20, '0'), "", "", Reason::CounterStuck, 1, kAny},
        // A counter that would have to climb to 2^34 fails before its first pass.
        FailureCase{1, "17179869183", "17179869185", "", "", Reason::CounterStuck, 0, 0x1p34},
        FailureCase{2, "-1", "34359738368", "", "", Reason::CounterStuck, 0, 0x1p34},
        FailureCase{7, "-17179869184.0001", "17179869184", "", "", Reason::CounterStuck, 0, 0x1p34},
        // The running sum leaves the range of a double.
        FailureCase{3, "1000000", "1000002", "51.15", "", Reason::Overflow, -1, kAny},
        // A number beyond the range of a double fails at its own read.
        FailureCase{1, "1" + std::string(309, '0'), "1", "", "", Reason::InputOutOfRange, 0, kAny},
        FailureCase{4, "1", "2", "3", "-1" + std::string(309, '0'), Reason::InputOutOfRange, 0,
                    kAny}));

// All four fields hold 401 nines, beyond the range of a double; the failure must name z1, the
// first field read, both in field() and in the message.
TEST(Calculation, FieldReadFailureNamesTheFirstBadFieldInReadOrder) {
    const std::string huge = "9" + std::string(400, '9');
    FakeWindow w(huge, huge, huge, huge);
    engine::Numbers numbers{1, 2, 3, 4};
    try {
        engine::calculate(4, w, numbers);
        FAIL();
    } catch (const engine::CalculationFailure& f) {
        ASSERT_TRUE(f.field().has_value());
        EXPECT_EQ(*f.field(), Field::Text1);
        EXPECT_NE(std::string(f.what()).find("z1"), std::string::npos) << f.what();
    }
    // The read failed before passo and somma were set.
    EXPECT_EQ(numbers.passo, 1);
    EXPECT_EQ(numbers.somma, 2);
}

// The message says what failed and where, its numbers written as the
// user's locale writes them; a sum the counter cannot carry says that the
// calculation cannot start, and why.
TEST(Calculation, FailureMessageSaysWhatAndWhereInTheLocalesNumbers) {
    struct Case {
        int formula;
        std::string z1, z2;
        const char* c;       // under the C locale
        const char* italian; // under it_IT
    };
    // Large values are written as a power of ten with superscript digits; the decimal separator of
    // z and of the step follows LC_NUMERIC.
    const Case cases[] = {
        {2, "-1", "1", "Formula 2: logaritmo di un numero negativo al passo 1, z = -0.9999.",
         "Formula 2: logaritmo di un numero negativo al passo 1, z = -0,9999."},
        {5, kOne306, kOne306, "Formula 5: risultato troppo grande al passo 1, z = 1 × 10³⁰⁶.",
         "Formula 5: risultato troppo grande al passo 1, z = 1 × 10³⁰⁶."},
        {5, kOne305, kOne305,
         "Formula 5: il calcolo non può iniziare: da z = 1 × 10³⁰⁵ aggiungere il passo 0.000001 non fa avanzare "
         "il contatore.",
         "Formula 5: il calcolo non può iniziare: da z = 1 × 10³⁰⁵ aggiungere il passo 0,000001 non fa avanzare "
         "il contatore."},
        {1, "1", "17179869185",
         "Formula 1: il calcolo non può iniziare: il contatore si fermerebbe a z = 17179869184, prima di z2, "
         "perché da lì aggiungere il passo 0.000001 non lo fa più avanzare.",
         "Formula 1: il calcolo non può iniziare: il contatore si fermerebbe a z = 17179869184, prima di z2, "
         "perché da lì aggiungere il passo 0,000001 non lo fa più avanzare."},
    };
    // Returns the message, or "no failure" when nothing is thrown, so a missing throw shows up as
    // a text mismatch.
    auto message = [](const Case& c) {
        FakeWindow w(c.z1, c.z2);
        engine::Numbers numbers;
        try {
            engine::calculate(c.formula, w, numbers);
        } catch (const engine::CalculationFailure& f) {
            return std::string(f.what());
        }
        return std::string("no failure");
    };
    for (const Case& c : cases) EXPECT_EQ(message(c), c.c);
    // If it_IT.UTF-8 is not installed, the test is skipped after the C checks have run; a failed
    // setlocale leaves the locale unchanged.
    if (!std::setlocale(LC_NUMERIC, "it_IT.UTF-8")) GTEST_SKIP() << "it_IT.UTF-8 missing";
    for (const Case& c : cases) EXPECT_EQ(message(c), c.italian);
    // EXPECT_EQ does not return on a mismatch, so this reset always runs once the Italian checks
    // have started.
    std::setlocale(LC_NUMERIC, "C");
}

// With n = 51.15 from 10^6, each term stays finite; only somma overflows, after more than 10^6
// passes, and the infinite sum is left in numbers rather than cleared.
TEST(Calculation, SumOverflowFailsLateAtTheAddition) {
    FakeWindow w("1000000", "1000002", "51.15");
    engine::Numbers numbers;
    try {
        engine::calculate(3, w, numbers);
        FAIL();
    } catch (const engine::CalculationFailure& f) {
        EXPECT_EQ(f.reason(), Reason::Overflow);
        EXPECT_GT(f.pass(), 1'000'000);
        EXPECT_TRUE(std::isinf(numbers.somma));
    }
}

// Formula 4 reads four fields and formula 1 two; in each, the blanks come first, the reads follow
// in field order, and exactly one result text ends the log.
TEST(Calculation, BlanksFirstThenReadsInOrderThenResult) {
    FakeWindow w("1", "1.5", "2", "3");
    run(4, w);
    const std::vector<std::string> expected{"set [       ]", "read 0", "read 1", "read 2",
                                            "read 3"};
    ASSERT_EQ(w.log.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(w.log.begin(), w.log.begin() + 5), expected);
    // Only the prefix is checked; the formula 4 result text itself is not pinned here.
    EXPECT_EQ(w.log.back().substr(0, 4), "set ");

    FakeWindow w1("1", "1.5");
    run(1, w1);
    EXPECT_EQ(w1.log, (std::vector<std::string>{"set [       ]", "read 0", "read 1",
                                                "set [" + w1.result + "]"}));
}

// Numbers{7, 8, 9, 10} fills passo, somma, termine and valore in that order.
TEST(Calculation, SetsPassoAndSommaAndKeepsOldTermsWhenNoPassRuns) {
    engine::Numbers numbers{7, 8, 9, 10};
    FakeWindow w("2", "1");
    engine::calculate(1, w, numbers);
    std::uint64_t bits;
    // Copying into an integer lets the test pin passo's exact bit pattern.
    std::memcpy(&bits, &numbers.passo, sizeof bits);
    EXPECT_EQ(bits, 0x3EB0C6F7A0B5ED8Du);
    EXPECT_EQ(numbers.somma, 0.0);
    // somma must be +0.0, not -0.0, which == alone would accept.
    EXPECT_FALSE(std::signbit(numbers.somma));
    EXPECT_EQ(numbers.termine, 9);
    EXPECT_EQ(numbers.valore, 10);

    // From 1 to 1.0001 the start equals the end, so exactly one pass runs and overwrites termine
    // and valore; somma is that term added to 0.
    FakeWindow w2("1", "1.0001");
    engine::calculate(1, w2, numbers);
    EXPECT_EQ(numbers.valore, 1.0 / (1 + 0x1.a36e2eb1c432dp-14));
    EXPECT_EQ(numbers.termine, numbers.valore * numbers.passo);
    EXPECT_EQ(numbers.somma, numbers.termine);
}

// One pass of formula 2 at a z where the library's log misses the nearest
// double by one unit. The expected bits come from MPFR's log of that z
// rounded to nearest (computed apart, at 400 bits), then the double product
// with passo and the sum with 0.
TEST(Calculation, OnePassOfTheLogarithmIsCorrectlyRounded) {
    struct Case {
        const char* z1;
        const char* z2;
        double valore, termine;
    };
    // Each z2 is z1 + 0.0001, so that one pass runs; the third end carries extra digits so that
    // its double is not below the start.
    const Case cases[] = {
        {"1.005291709", "1.005391709", 0x1.6066e0d6e2abdp-8, 0x1.718527fd209a7p-28},
        {"1.006415987", "1.006515987", 0x1.a9a57f2ba9668p-8, 0x1.be529acf9fb05p-28},
        {"1.007342895", "1.0074428950000001", 0x1.e5f8a625eb262p-8, 0x1.fd93ec6dd186fp-28},
    };
    for (const Case& c : cases) {
        engine::Numbers numbers;
        FakeWindow w(c.z1, c.z2);
        engine::calculate(2, w, numbers);
        // bit_cast compares exact bits, so a log that is off by one unit in the last place fails
        // here.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(numbers.valore), std::bit_cast<std::uint64_t>(c.valore)) << c.z1;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(numbers.termine), std::bit_cast<std::uint64_t>(c.termine)) << c.z1;
        // After one pass from 0, somma must equal termine bit for bit.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(numbers.somma), std::bit_cast<std::uint64_t>(c.termine)) << c.z1;
    }
}

TEST(Calculation, ResultUsesTheLocaleDecimalSeparator) {
    if (!std::setlocale(LC_NUMERIC, "it_IT.UTF-8")) GTEST_SKIP() << "it_IT.UTF-8 missing";
    FakeWindow w("1", "2");
    // This run happens under it_IT, before the locale is reset, so its result uses a comma.
    const std::string text = run(2, w);
    // The reset comes before any check, so a mismatch cannot leave it_IT active for later tests.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "0,38629");
    FakeWindow w2("1.5", "2");  // input always takes '.'
    EXPECT_EQ(run(1, w2), "0.28762");
}

TEST(Calculation, RejectsFormulaOutsideOneToEight) {
    FakeWindow w("1", "2");
    engine::Numbers numbers;
    // Formula numbers outside 1..8 throw std::invalid_argument rather than a CalculationFailure.
    EXPECT_THROW(engine::calculate(0, w, numbers), std::invalid_argument);
    EXPECT_THROW(engine::calculate(9, w, numbers), std::invalid_argument);
}

}  // namespace
