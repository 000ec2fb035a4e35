// A calculation under real use: close requests, Enter, and what the result
// field shows while the sum runs and after it ends.

#include "form_helpers.h"
#include "windows/fonts.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

namespace {

using namespace testing_windows;

// Both windows open, as the user has them after "Selezione e calcoli".
class BothWindows : public ::testing::Test {
protected:
    // Runs once before the suite's tests, so the font substitutes are registered before any window
    // is built.
    static void SetUpTestSuite() { windows::registerFontSubstitutes(); }
    void SetUp() override {
        form1.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1.window()));
        // This click creates Form2 into the shared form2 pointer, which is null until then.
        QTest::mouseClick(form1.window()->control("Command1"), Qt::LeftButton);
        ASSERT_NE(form2, nullptr);
        // Cached here; tests replace it whenever Form2 opens a new window, since a closed window
        // is not reused.
        window = form2->window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        form2.reset();  // stops a sum still running
        // Windows closed in the test are deleted now, before the next fixture builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void enter(int formula, const char* z1, const char* z2) {
        QTest::mouseClick(option(window, formula), Qt::LeftButton);
        text(window, "Text1")->setText(z1);
        text(window, "Text2")->setText(z2);
    }
    void startCalcolo() { QTest::mouseClick(window->control("Command1"), Qt::LeftButton); }
    static void postClose(QWidget* widget) { QCoreApplication::postEvent(widget, new QCloseEvent); }
    // The result the engine gives for the same formula and fields, computed through EngineRun for
    // comparison with the window's text.
    std::string expected(int formula, const char* z1, const char* z2) {
        EngineRun run{{{engine::Field::Text1, z1}, {engine::Field::Text2, z2}}};
        run.calculate(formula);
        return run.result;
    }
    static QProgressDialog* progressDialog() {
        // Null when no modal widget is active, or when the active one is not a progress dialog.
        return qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    }

    // Declared before form1, which is built with a reference to it, so it exists first and is
    // destroyed last.
    std::unique_ptr<windows::Form2> form2;
    windows::Form1 form1{form2};
    toolkit::Window* window = nullptr;
};

TEST_F(BothWindows, CloseRequestsWhileASumRunsAreDropped) {
    enter(1, "1", "100001");  // about 10^11 passes: runs until stopped
    startCalcolo();
    ASSERT_TRUE(form2->calculating());
    // Two close events are queued for each window; they are handled during the qWait below.
    for (int i = 0; i < 2; ++i) {
        postClose(window);
        postClose(form1.window());
    }
    // A direct close is refused too while the sum runs.
    EXPECT_FALSE(window->close());
    QTest::qWait(100);
    EXPECT_TRUE(form2->calculating());
    EXPECT_EQ(form2->window(), window);
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(form1.window(), nullptr);
    EXPECT_TRUE(form1.window()->isVisible());

    // Stopped with "Interrompi": the windows are still there and close as usual.
    ASSERT_TRUE(QTest::qWaitFor([] { return progressDialog() != nullptr; }, 10000));
    QTest::mouseClick(progressDialog()->findChild<QPushButton*>(), Qt::LeftButton);
    ASSERT_TRUE(waitForCalculation(*form2));
    // Seven blanks: the field's text after an interrupted sum.
    EXPECT_EQ(result(window), "       ");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(form2->window(), nullptr);
    EXPECT_TRUE(form1.window()->close());
    EXPECT_EQ(form1.window(), nullptr);
}

TEST_F(BothWindows, CloseRequestsRightAfterTheSumEndsCloseEachWindowOnce) {
    enter(1, "1", "1.001");
    startCalcolo();
    // The sum ends on its thread and its end waits in the queue, ahead of the closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The QPointer goes null when the window is deleted; that is checked once the deferred deletes
    // are flushed.
    QPointer<toolkit::Window> closing = window;
    for (int i = 0; i < 2; ++i) {
        postClose(window);
        postClose(form1.window());
    }
    // The four queued requests close each window; the wait ends when both window pointers are
    // null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form2->window() == nullptr && form1.window() == nullptr; }, 10000));
    EXPECT_FALSE(form2->calculating());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());

    // Form2 outlives its closed window and opens a new one, whose option 2 still responds to a
    // click.
    form2->show();
    window = form2->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(option(window, 2), Qt::LeftButton);
    EXPECT_TRUE(option(window, 2)->isChecked());
}

TEST_F(BothWindows, ALateCloseOfTheOldWindowLeavesTheReopenedOneAlone) {
    QPointer<toolkit::Window> old = window;
    EXPECT_TRUE(window->close());
    form2->show();  // the old window is still waiting to be deleted
    window = form2->window();
    ASSERT_NE(window, old.data());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The old window's close arrives after the new window exists. form2 must still point to the
    // new window, which stays visible with an empty result.
    postClose(old);
    QCoreApplication::processEvents();
    EXPECT_EQ(form2->window(), window);
    EXPECT_TRUE(window->isVisible());
    QTest::mouseClick(option(window, 4), Qt::LeftButton);
    EXPECT_TRUE(option(window, 4)->isChecked());
    EXPECT_EQ(result(window), "");
}

TEST_F(BothWindows, ReturnAndEnterPressTheFocusedButtons) {
    // Runs once with Return and once with the keypad's Enter plus KeypadModifier, the pairing the
    // push button test also uses.
    for (auto [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}}) {
        enter(2, "1", "2");
        window->control("Command1")->setFocus();
        QTest::keyClick(window->control("Command1"), key, modifiers);
        ASSERT_TRUE(waitForCalculation(*form2));
        EXPECT_EQ(result(window).toStdString(), expected(2, "1", "2")) << "key " << key;

        // On the start window it opens the calculation window again after a close.
        EXPECT_TRUE(window->close());
        // Activated so the key reaches Form1's focused button; the ASSERT checks that Command1
        // still holds the focus.
        form1.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1.window()));
        ASSERT_EQ(QApplication::focusWidget(), form1.window()->control("Command1"));
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // The key opened a new calculation window, which the next round uses.
        window = form2->window();
        ASSERT_NE(window, nullptr) << "key " << key;
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
}

// The field keeps the text it had until the calculation has ended; then it
// shows the result, or seven blanks when there is none.
TEST_F(BothWindows, TheResultFieldKeepsItsTextUntilTheCalculationEnds) {
    struct Case { const char* what; int formula; const char* z1; const char* z2; bool stop; };
    const Case cases[] = {
        {"a normal end", 1, "1", "100", false},
        {"a failure", 3, "1", "20", false},  // z^300 leaves the doubles past z = 10.7
        {"Interrompi", 6, "1", "100001", true},
    };
    for (const Case& c : cases) {
        enter(c.formula, c.z1, c.z2);
        text(window, "Text3")->setText("300");
        // A marker in Label5: seen must hold only this marker, so no other text may appear in the
        // result while the sum runs.
        window->control<QLabel>("Label5")->setText("shown");
        std::set<QString> seen;
        // Every 1 ms while the sum runs, records the result field's text. In the Interrompi case,
        // it also clicks the progress dialog's button once the dialog shows.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (form2->calculating()) seen.insert(result(window));
            if (c.stop && progressDialog() && progressDialog()->isVisible())
                QTest::mouseClick(progressDialog()->findChild<QPushButton*>(), Qt::LeftButton);
        });
        watcher.start(1);
        MessageBoxCloser closer;
        startCalcolo();
        ASSERT_TRUE(waitForCalculation(*form2)) << c.what;
        watcher.stop();
        EXPECT_EQ(seen, std::set<QString>{"shown"}) << c.what;
        if (c.stop) {
            EXPECT_EQ(result(window), "       ") << c.what;
        } else if (c.formula == 3) {
            // Only the failure case waits on closer before the field is read.
            ASSERT_TRUE(closer.waitUntilClosed());
            EXPECT_EQ(result(window), "       ") << c.what;
        } else {
            EXPECT_EQ(result(window).toStdString(), expected(c.formula, c.z1, c.z2)) << c.what;
        }
    }
}

}  // namespace
