// The sum of a calculation as the window runs it: what is held off while it
// runs, when its progress dialog is worth showing, and an end that is neither
// a result, a calculation failure nor a stop.

#include "form_helpers.h"
#include "windows/fonts.h"
#include "windows/form2.h"
#include "windows/sum_run.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

using namespace testing_windows;
using namespace std::chrono_literals;

TEST(ProgressDialog, IsWorthShowingWhenTheSumHasAtLeastItsDelayStillToRun) {
    struct Case { std::chrono::milliseconds elapsed; std::int64_t done, expected; bool worth; };
    const Case cases[] = {
        {400ms, 0, 1'000'000, true},            // nothing reported yet: no estimate
        {400ms, 500'000, 1'000'000, true},      // 400 ms still to run
        {400ms, 500'001, 1'000'000, false},     // a little less
        {400ms, 950'000, 1'000'000, false},     // about to end: 21 ms more would be a flash
        {400ms, 1'000'000, 1'000'000, false},   // done
        {400ms, 1'200'000, 1'000'000, false},   // beyond the estimate of its passes
        {800ms, 700'000, 1'000'000, false},     // judged again later, still short
        {800ms, 100'000, 1'000'000'000, true},  // a long one
    };
    for (const Case& c : cases)
        EXPECT_EQ(windows::worthProgressDialog(c.elapsed, c.done, c.expected), c.worth)
            << c.elapsed.count() << " ms, " << c.done << " of " << c.expected;
}

// A sum that runs until it is stopped.
void untilStopped(engine::Calculation&, const engine::SumControl& control) {
    while (!control.stop->load()) std::this_thread::sleep_for(1ms);
    throw engine::Stopped();
}

class SumOfItsOwn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { windows::registerFontSubstitutes(); }
    void show(windows::Form2::Sum sum) {
        form2 = std::make_unique<windows::Form2>(std::move(sum));
        form2->show();
        window = form2->window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::mouseClick(option(window, 1), Qt::LeftButton);
        text(window, "Text1")->setText("1");
        text(window, "Text2")->setText("2");
    }
    void TearDown() override {
        form2.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void startCalcolo() { QTest::mouseClick(window->control("Command1"), Qt::LeftButton); }

    std::unique_ptr<windows::Form2> form2;
    toolkit::Window* window = nullptr;
};

void drop(QWidget* field, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at(field->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &dropped);
}

void commit(QWidget* field, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

TEST_F(SumOfItsOwn, DropsAndInputMethodTextAreHeldOffWhileItRuns) {
    show(untilStopped);
    // Outside a sum both put their text in.
    drop(text(window, "Text2"), "5");
    commit(text(window, "Text5"), "7");
    ASSERT_EQ(text(window, "Text2")->text(), "25");
    ASSERT_EQ(text(window, "Text5")->text(), "7");
    window->control<QLabel>("Label5")->setText("shown");

    startCalcolo();
    ASSERT_TRUE(form2->calculating());
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5"}) {
        drop(text(window, name), "9");
        commit(text(window, name), "9");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(text(window, "Text1")->text(), "1");
    EXPECT_EQ(text(window, "Text2")->text(), "25");
    EXPECT_EQ(text(window, "Text3")->text(), "");
    EXPECT_EQ(text(window, "Text4")->text(), "  n");
    EXPECT_EQ(text(window, "Text5")->text(), "7");
    EXPECT_TRUE(form2->calculating());
}

// Out of memory, or anything else the engine did not mean to throw: the box
// says so in Italian, the field keeps its blanks and the window goes on.
TEST_F(SumOfItsOwn, AnyOtherExceptionIsReportedAndTheWindowGoesOn) {
    int calls = 0;
    show([&calls](engine::Calculation&, const engine::SumControl&) {
        if (++calls == 1) throw std::bad_alloc();
        throw std::logic_error("not for the user");
    });
    const char* expected[] = {"Formula 1: memoria insufficiente per il calcolo.",
                              "Formula 1: errore imprevisto durante il calcolo."};
    for (const char* message : expected) {
        MessageBoxCloser closer;
        startCalcolo();
        ASSERT_TRUE(waitForCalculation(*form2));
        ASSERT_TRUE(closer.waitUntilClosed());
        EXPECT_EQ(closer.text.toStdString(), message);
        EXPECT_EQ(closer.title, "Calcolo non riuscito");
        EXPECT_EQ(result(window), "       ");
    }
    EXPECT_EQ(calls, 2);
    QTest::mouseClick(option(window, 2), Qt::LeftButton);
    EXPECT_EQ(result(window), "");
}

}  // namespace
