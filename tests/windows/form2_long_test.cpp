// A long calculation runs behind a progress dialog that can stop it.

#include "form_helpers.h"
#include "windows/fonts.h"
#include "windows/form2.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QProgressBar>
#include <QProgressDialog>
#include <QElapsedTimer>
#include <QTest>

namespace {

using namespace testing_windows;

using Form2Long = Form2Shown;

// Runs formula 6 on inputs large enough to take long, and checks the progress dialog shown
// meanwhile: its caption, its button, a bar that advances, and that Interrompi stops the run.
// While pressCalcolo blocks, a 20 ms timer polls the active modal widget. On first seeing the
// dialog it records the label, the button and the value; once the value has grown, or 20 seconds
// have passed, it clicks the button. A stopped run leaves seven blanks and shows no message box,
// and the window can then calculate again. The second test polls every millisecond to show that a
// short run never opens the dialog.
TEST_F(Form2Long, InterrompiStopsALongCalculationAndLeavesSevenBlanks) {
    QTest::mouseClick(option(window, 6), Qt::LeftButton);
    QTest::keyClicks(text(window, "Text1"), "1");
    QTest::keyClicks(text(window, "Text2"), "100001");  // about 10^11 passes

    QString label, button;
    int valueBefore = -1, valueAfter = -1;
    bool sawMessageBox = false;
    QTimer watcher;
    QElapsedTimer since;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) sawMessageBox = true;
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (!since.isValid()) {
            since.start();
            label = dialog->labelText();
            auto* cancel = dialog->findChild<QPushButton*>();
            button = cancel ? cancel->text() : QString();
            valueBefore = std::max(0, dialog->value());  // -1 until the first step
        } else if (valueAfter < 0 && (dialog->value() > valueBefore || since.elapsed() > 20000)) {
            // Stopped once the bar has moved (or given up on it).
            valueAfter = dialog->value();
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    watcher.start(20);
    pressCalcolo();
    watcher.stop();

    EXPECT_EQ(label, "Calcolo in corso...");
    EXPECT_EQ(button, "Interrompi");
    EXPECT_GT(valueAfter, valueBefore) << "the bar moves with the passes done";
    EXPECT_EQ(result(window), "       ");
    EXPECT_FALSE(sawMessageBox);
    // No modal widget may remain once the run has been stopped.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The window goes on working: a short calculation gives its result.
    text(window, "Text2")->clear();
    QTest::keyClicks(text(window, "Text2"), "2");
    pressCalcolo();
    // EngineRun gets the new texts, 1 and 2, and computes the result formula 6 must now show.
    EngineRun run{{{engine::Field::Text1, "1"}, {engine::Field::Text2, "2"}}};
    run.calculate(6);
    EXPECT_EQ(result(window).toStdString(), run.result);
}

TEST_F(Form2Long, ShortCalculationShowsNoDialog) {
    QTest::mouseClick(option(window, 1), Qt::LeftButton);
    QTest::keyClicks(text(window, "Text1"), "1");
    QTest::keyClicks(text(window, "Text2"), "2");
    bool sawDialog = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        sawDialog |= qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()) != nullptr;
    });
    watcher.start(1);
    pressCalcolo();
    EXPECT_FALSE(sawDialog);
    EXPECT_NE(result(window).trimmed(), "");
}

}  // namespace
