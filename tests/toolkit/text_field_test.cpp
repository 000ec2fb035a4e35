/*
 * Tests toolkit::TextField's key hook, which gets each typed character as a 16-bit code by
 * reference and drops the key when it sets the code to 0. The HookedField fixture shows and
 * focuses a field whose hook logs every code and zeroes 'x'. Each test types keys or sends raw key
 * events, then compares the log and the field's text. Some tests install their own hook, either to
 * let a code through unchanged or to drop every code.
 */
#include "toolkit/text_field.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <vector>

namespace {

// A field whose hook records every code and drops the letter x.
class HookedField : public ::testing::Test {
protected:
    void SetUp() override {
        // Ctrl+V let through pastes whatever an earlier test left there.
        QApplication::clipboard()->clear();
        field.setKeyHook([this](std::int16_t& code) {
            codes.push_back(code);
            if (code == 'x') code = 0;
        });
        field.show();
        field.setFocus();
    }
    // Sends a key press whose key code is 0 and which carries only the given text, so the field
    // receives text that no key produced.
    void sendText(const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&field, &press);
    }

    toolkit::TextField field;
    std::vector<std::int16_t> codes;
};

TEST_F(HookedField, TypedCharactersReachTheHookAndZeroDropsThem) {
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; std::int16_t code; const char* textAfter; };
    // Control keys arrive as their control codes: Ctrl+C is 3, Ctrl+H 8, Ctrl+V 22, Ctrl+Backspace
    // 127. The fixture hook zeroes only 'x', so an empty textAfter for the other keys means they
    // insert nothing.
    const Case cases[] = {
        {Qt::Key_1, Qt::NoModifier, '1', "1"},
        {Qt::Key_X, Qt::NoModifier, 'x', ""},
        {Qt::Key_Return, Qt::NoModifier, 13, ""},
        {Qt::Key_Escape, Qt::NoModifier, 27, ""},
        {Qt::Key_V, Qt::ControlModifier, 22, ""},
        {Qt::Key_C, Qt::ControlModifier, 3, ""},
        {Qt::Key_H, Qt::ControlModifier, 8, ""},
        {Qt::Key_Backspace, Qt::ControlModifier, 127, ""},
    };
    for (const Case& c : cases) {
        field.clear();
        codes.clear();
        QTest::keyClick(&field, c.key, c.modifiers);
        // ASSERT ends the test at the first key not logged exactly once, so front() below never
        // reads an empty vector.
        ASSERT_EQ(codes.size(), 1u) << QTest::toString(c.key);
        EXPECT_EQ(codes.front(), c.code);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.textAfter)) << c.code;
    }
}

// Code 8 deletes the character before the caret whichever key typed it;
// Ctrl+Backspace let through keeps its own effect, the word before it.
TEST_F(HookedField, BackspaceCodesPassThroughTheHookAndDelete) {
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; std::int16_t code; const char* textAfter; };
    const Case cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, 8, "12 3"},
        {Qt::Key_H, Qt::ControlModifier, 8, "12 3"},
        {Qt::Key_Backspace, Qt::ControlModifier, 127, "12 "},
    };
    for (const Case& c : cases) {
        // setText leaves the caret at the end, so Backspace removes the 4 and Ctrl+Backspace
        // removes the word 34.
        field.setText("12 34");
        codes.clear();
        QTest::keyClick(&field, c.key, c.modifiers);
        EXPECT_EQ(codes, std::vector<std::int16_t>{c.code}) << QTest::toString(c.key);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.textAfter)) << c.code;
    }
}

TEST_F(HookedField, ControlCharactersLeftAsTheyCameKeepTheirEffect) {
    QApplication::clipboard()->setText("pasted");
    field.setKeyHook([](std::int16_t&) {});
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "pasted");
}

TEST_F(HookedField, DroppedCtrlVPastesNothing) {
    QApplication::clipboard()->setText("pasted");
    field.setKeyHook([this](std::int16_t& code) { codes.push_back(code); code = 0; });
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(codes, std::vector<std::int16_t>{22});
    EXPECT_EQ(field.text(), "");
}

// Left, Home and Delete log no code but still act: Home puts the caret at 0, Delete removes the 1,
// and End then puts the caret at 2, the end of "23".
TEST_F(HookedField, KeysThatTypeNothingBypassTheHook) {
    field.setText("123");
    field.setCursorPosition(3);
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(field.text(), "23");
    QTest::keyClick(&field, Qt::Key_End);
    EXPECT_EQ(field.cursorPosition(), 2);
}

TEST_F(HookedField, CodesAreSigned16BitAndSeveralCharactersAreDropped) {
    // 0x20AC fits in int16_t; 0xFF10 is 65296, above 32767, and is expected as 65296 - 65536 =
    // -240.
    sendText(QString(QChar(0x20AC)));
    sendText(QString(QChar(0xFF10)));
    EXPECT_EQ(codes, (std::vector<std::int16_t>{0x20AC, -240}));
    EXPECT_EQ(field.text(), QString(QChar(0x20AC)) + QChar(0xFF10));

    codes.clear();
    // A key event carrying two characters is dropped before the hook, so the log stays empty and
    // the text is unchanged.
    sendText("12");
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(field.text(), QString(QChar(0x20AC)) + QChar(0xFF10));
}

TEST_F(HookedField, ChangeComesAfterEveryChangeOfTheText) {
    QSignalSpy changes(&field, &toolkit::TextField::changed);
    QTest::keyClicks(&field, "12x");  // the x is dropped: no change
    // Typing 1 and 2 gives 2 changes; Backspace and setText then raise the count to 3 and 4.
    EXPECT_EQ(changes.count(), 2);
    QTest::keyClick(&field, Qt::Key_Backspace);
    field.setText("set");
    EXPECT_EQ(changes.count(), 4);
}

// Built without setKeyHook, so letters, blanks, commas and digits all go in, and input-method
// input stays enabled.
TEST(TextField, WithoutAHookTakesEveryKey) {
    toolkit::TextField field;
    field.show();
    QTest::keyClicks(&field, "ab c,1e");
    EXPECT_EQ(field.text(), "ab c,1e");
    EXPECT_TRUE(field.testAttribute(Qt::WA_InputMethodEnabled));
}

}  // namespace
