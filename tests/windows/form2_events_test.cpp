// Form2's handlers driven by real clicks and keys.

#include "form_helpers.h"
#include "windows/fonts.h"
#include "windows/form2.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

using namespace testing_windows;

// Drives Form2's event handlers with simulated keys, clicks and posted events, then checks the
// text fields, the option buttons and the result that result() reads. Each test starts from the
// window Form2Shown provides. Many tests first set Label5 to "shown". A handler that leaves the
// result alone is then told apart from one that blanks it to six spaces or clears it to empty.
// Calculations are checked against EngineRun, which runs the same formula on the same field texts
// outside the window. A failure is checked against the message box that MessageBoxCloser answers.
class Form2Events : public Form2Shown {
protected:
    // Types the string one key at a time into the named field, so each character goes through the
    // field's key filter as a real key press would.
    void type(const char* field, const QString& keys) { QTest::keyClicks(text(window, field), keys); }
};

// The thirteen characters minus, plus, point and the ten digits are each typed into an emptied
// field and must appear alone. Backspace, the fourteenth, must delete one character, so "12"
// becomes "1".
TEST_F(Form2Events, KeyFilterLetsTheFourteenCharactersThroughInTheFirstFourFields) {
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
        auto* field = text(window, name);
        for (QChar c : QString("-+.0123456789")) {
            field->clear();
            // toLatin1 picks the char overload of keyClick, so the press carries that character as
            // its text.
            QTest::keyClick(field, c.toLatin1());
            EXPECT_EQ(field->text(), QString(c)) << name;
        }
        // Backspace is tried once per field after the character loop, on two characters so that
        // one deletion leaves a visible remainder.
        field->setText("12");
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "1") << name;
    }
}

TEST_F(Form2Events, KeyFilterDropsEverythingElse) {
    // Puts a permitted digit on the clipboard, so a Ctrl+V that got through would change the
    // field; the field keeping "1" shows the paste was dropped too.
    QApplication::clipboard()->setText("5");
    struct Key { Qt::Key key; Qt::KeyboardModifiers modifiers; const char* what; };
    // Any key here that passed the filter would add or remove a character, so the field must still
    // read "1" after every one, Enter and Escape included.
    const Key dropped[] = {
        {Qt::Key_A, Qt::NoModifier, "a letter"},         {Qt::Key_E, Qt::NoModifier, "an exponent letter"},
        {Qt::Key_Space, Qt::NoModifier, "a blank"},      {Qt::Key_Comma, Qt::NoModifier, "a comma"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},       {Qt::Key_Escape, Qt::NoModifier, "Escape"},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},      {Qt::Key_Slash, Qt::NoModifier, "a slash"},
    };
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
        auto* field = text(window, name);
        field->setText("1");
        for (const Key& key : dropped) {
            QTest::keyClick(field, key.key, key.modifiers);
            EXPECT_EQ(field->text(), "1") << name << ": " << key.what;
        }
        // A character beyond Latin-1, as an input method might deliver it.
        QKeyEvent euro(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x20AC)));
        // The event has key code 0 and the euro sign as its only text, so the filter must judge a
        // character that no key code names.
        QApplication::sendEvent(field, &euro);
        EXPECT_EQ(field->text(), "1") << name;
    }
}

// Ctrl+Backspace types the delete character, which the filter drops: the
// word before the caret stays, and so does the result. Ctrl+H types
// Backspace's own code, which passes and deletes one character.
TEST_F(Form2Events, KeyFilterOnTheControlCharactersOfBackspace) {
    // after is the field text expected once the key is pressed on "12.5 34". blanks says whether
    // the key counts as an edit that resets the result.
    struct Key { Qt::KeyboardModifiers modifiers; Qt::Key key; const char* what; const char* after; bool blanks; };
    const Key keys[] = {
        {Qt::ControlModifier, Qt::Key_Backspace, "Ctrl+Backspace", "12.5 34", false},
        {Qt::ControlModifier, Qt::Key_H, "Ctrl+H", "12.5 3", true},
        {Qt::NoModifier, Qt::Key_Backspace, "Backspace", "12.5 3", true},
    };
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
        auto* field = text(window, name);
        // Only Text1 and Text2 blank the result when their text changes; in Text3 and Text4 the
        // result stays "shown" whatever the key.
        const bool limit = name == std::string("Text1") || name == std::string("Text2");
        for (const Key& key : keys) {
            field->setText("12.5 34");
            window->control<QLabel>("Label5")->setText("shown");
            QTest::keyClick(field, key.key, key.modifiers);
            EXPECT_EQ(field->text(), QString::fromLatin1(key.after)) << name << ": " << key.what;
            // Example: Ctrl+H in Text2 deletes the 4 and blanks the result to six spaces, while
            // Ctrl+Backspace in Text2 changes nothing and "shown" stays.
            EXPECT_EQ(result(window), QString(limit && key.blanks ? "      " : "shown")) << name << ": " << key.what;
        }
    }
}

// A click anywhere in an option button's box selects it, the blank part
// right of its caption too; one pixel outside does not.
TEST_F(Form2Events, AClickAnywhereInAnOptionsBoxSelectsIt) {
    // selects says whether a click at column x, on the button's vertical middle, must leave the
    // button checked.
    struct Click { const char* where; int x; bool selects; };
    for (int k = 1; k <= 8; ++k) {
        QRadioButton* button = option(window, k);
        const int width = button->width();
        const Click clicks[] = {
            {"left edge", 0, true}, {"middle", width / 2, true}, {"blank right part", width - 2, true},
            {"right edge", width - 1, true}, {"one pixel outside", width, false},
        };
        for (const Click& click : clicks) {
            // First checks the next option, with Option8 wrapping to Option1. The click under test
            // then has to take the selection from another button, and a missed click leaves this
            // one unchecked.
            option(window, k % 8 + 1)->setChecked(true);
            window->control<QLabel>("Label5")->setText("shown");
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(click.x, button->height() / 2));
            EXPECT_EQ(button->isChecked(), click.selects) << "Option" << k << ", " << click.where;
            // A click that selects an option clears the result to an empty string; a click one
            // pixel outside reaches no handler, so "shown" stays.
            EXPECT_EQ(result(window), QString(click.selects ? "" : "shown")) << "Option" << k << ", " << click.where;
        }
    }
}

// The filter looks at each character alone, so "1.2.-+" is accepted whole even though it is not a
// valid number.
TEST_F(Form2Events, KeyFilterJudgesTheCharacterNotTheText) {
    type("Text1", "1.2.-+");
    EXPECT_EQ(text(window, "Text1")->text(), "1.2.-+");
}

// Text5 takes an exponent, a comma, a blank and a letter, all of which the other four fields drop.
TEST_F(Form2Events, Text5TakesEveryCharacter) {
    type("Text5", "2e1, x");
    EXPECT_EQ(text(window, "Text5")->text(), "2e1, x");
}

// Option1 is selected and both fields are filled, so Return has all a calculation needs; the
// result must still be the six blanks the typing left.
TEST_F(Form2Events, EnterInAFieldStartsNoCalculation) {
    QTest::mouseClick(option(window, 1), Qt::LeftButton);
    type("Text1", "1");
    type("Text2", "2");
    QTest::keyClick(text(window, "Text2"), Qt::Key_Return);
    EXPECT_EQ(result(window), "      ");
}

// The result field after each kind of event, starting from a shown text.
TEST_F(Form2Events, ResultFieldAfterEachEvent) {
    // act performs one event on the window, and after is the result text expected once it has run.
    struct Case {
        const char* event;
        std::function<void()> act;
        QString after;
    };
    const QString unchanged = "shown";
    // setText counts as a change just as typing does, while a dropped letter changes no text and
    // so leaves the result alone.
    const Case cases[] = {
        {"an option button clicked", [&] { QTest::mouseClick(option(window, 3), Qt::LeftButton); }, ""},
        {"a digit typed into Text1", [&] { type("Text1", "7"); }, "      "},
        {"a digit typed into Text2", [&] { type("Text2", "7"); }, "      "},
        {"Backspace in Text1", [&] { QTest::keyClick(text(window, "Text1"), Qt::Key_Backspace); }, "      "},
        {"text pasted into Text2", [&] { text(window, "Text2")->setText("x"); }, "      "},
        {"a letter dropped in Text1", [&] { type("Text1", "a"); }, unchanged},
        {"a digit typed into Text3", [&] { type("Text3", "7"); }, unchanged},
        {"a digit typed into Text4", [&] { type("Text4", "7"); }, unchanged},
        {"a letter typed into Text5", [&] { type("Text5", "q"); }, unchanged},
    };
    for (const Case& c : cases) {
        // Label5 is reset before each case, so each expectation sees only its own event's effect.
        window->control<QLabel>("Label5")->setText(unchanged);
        c.act();
        EXPECT_EQ(result(window), c.after) << c.event;
    }
}

// With no option selected, Calcolo leaves the result as it was, and passo keeps the 0.0 it starts
// with.
TEST_F(Form2Events, CalcoloWithNothingSelectedChangesNothing) {
    type("Text1", "1");
    type("Text2", "2");
    window->control<QLabel>("Label5")->setText("shown");
    pressCalcolo();
    EXPECT_EQ(result(window), "shown");
    EXPECT_EQ(form2.numbers().passo, 0.0);
}

TEST_F(Form2Events, CalcoloRunsTheSelectedFormulaOnTheFieldsTexts) {
    type("Text1", "1");
    type("Text2", "1.5");
    type("Text3", "2");
    type("Text5", "3");
    // EngineRun gets the same four texts the window holds. calculate(k) then gives the result text
    // and numbers that formula k must produce, compared exactly.
    EngineRun expected{.fields = {{engine::Field::Text1, "1"}, {engine::Field::Text2, "1.5"},
                                  {engine::Field::Text3, "2"}, {engine::Field::Text5, "3"}}};
    QStringList results;
    for (int k = 1; k <= 8; ++k) {
        QTest::mouseClick(option(window, k), Qt::LeftButton);
        // Selecting an option clears the result, so an empty result before the press shows that
        // the click took effect.
        ASSERT_EQ(result(window), "");
        pressCalcolo();
        expected.calculate(k);
        EXPECT_EQ(result(window).toStdString(), expected.result) << "formula " << k;
        EXPECT_EQ(form2.numbers().somma, expected.numbers.somma) << "formula " << k;
        EXPECT_EQ(form2.numbers().valore, expected.numbers.valore) << "formula " << k;
        results << result(window);
    }
    // The eight formulas give eight different values here, so each click ran its own.
    results.removeDuplicates();
    EXPECT_EQ(results.size(), 8);
}

TEST_F(Form2Events, FailingCalculationLeavesSevenBlanksAndSaysWhatFailedAndWhere) {
    QTest::mouseClick(option(window, 2), Qt::LeftButton);
    type("Text1", "-1");
    type("Text2", "1");
    EngineRun expected{.fields = {{engine::Field::Text1, "-1"}, {engine::Field::Text2, "1"}}};
    std::string message;
    // The expected message comes from the engine itself on the same inputs, -1 and 1 with formula
    // 2, so the test checks that the window passes it on unchanged.
    try {
        expected.calculate(2);
    } catch (const engine::CalculationFailure& failure) {
        message = failure.what();
    }
    // Stops the test if the engine succeeds on these inputs, since the box's text would then have
    // nothing to be compared with.
    ASSERT_FALSE(message.empty());

    // Created before the press so that it can answer the message box the failing calculation
    // opens.
    MessageBoxCloser closer;
    pressCalcolo();
    ASSERT_TRUE(closer.waitUntilClosed());
    // A failed run leaves seven blanks, one more than the six that typing leaves.
    EXPECT_EQ(result(window), "       ");
    EXPECT_EQ(closer.text.toStdString(), message);
    EXPECT_EQ(closer.okText, "OK");
    EXPECT_EQ(closer.buttons, 1);
    // The box must be parented to Form2's window and offer a single button, OK.
    EXPECT_EQ(closer.parent, window);

    // The window goes on working.
    text(window, "Text1")->setText("1");
    text(window, "Text2")->setText("2");
    pressCalcolo();
    // expected is reused with the new texts, so its result reflects only the second run.
    expected.fields = {{engine::Field::Text1, "1"}, {engine::Field::Text2, "2"}};
    expected.calculate(2);
    EXPECT_EQ(result(window).toStdString(), expected.result);
}

// Input queued while a calculation runs must be thrown away: otherwise the posted key would type a
// 7 into Text3 and the posted click would move the selection to Option5.
TEST_F(Form2Events, InputGivenWhileACalculationRunsIsDiscarded) {
    QTest::mouseClick(option(window, 1), Qt::LeftButton);
    type("Text1", "1");
    type("Text2", "2");
    // Waiting in the queue when the calculation ends: a key for Text3 and a click on Option5.
    auto* n = text(window, "Text3");
    // postEvent only queues the key, so it is still waiting in the queue when the calculation
    // ends.
    QCoreApplication::postEvent(n, new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7"));
    auto* option5 = option(window, 5);
    const QPointF inside(option5->rect().center());
    // A press and a release at the button's centre make one full click, queued the same way.
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(option5, new QMouseEvent(type, inside, option5->mapToGlobal(inside),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    pressCalcolo();
    // Delivers whatever is still queued after Calcolo, so any event the window failed to discard
    // takes effect before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(n->text(), "");
    EXPECT_TRUE(option(window, 1)->isChecked());
    EXPECT_NE(result(window).trimmed(), "");
}

}  // namespace
