#pragma once
// Reaching the controls of the real windows in tests.

#include "qt_printers.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

#include "windows/fonts.h"
#include "windows/form2.h"

#include <engine/engine.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <string>

namespace testing_windows {

inline toolkit::TextField* text(toolkit::Window* window, const char* name) {
    return window->control<toolkit::TextField>(name);
}

inline QRadioButton* option(toolkit::Window* window, int k) {
    return window->control<QRadioButton>(("Option" + std::to_string(k)).c_str());
}

inline QString result(toolkit::Window* window) { return window->control<QLabel>("Label5")->text(); }

// Every visible top-level window of that caption.
inline int openWindows(const QString& caption) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() && widget->windowTitle() == caption;
    return count;
}

// The engine run on given field texts, away from any window.
struct EngineRun {
    std::map<engine::Field, std::string> fields = {};
    std::string result = {};
    engine::Numbers numbers = {};

    struct Window : engine::CalculationWindow {
        EngineRun& run;
        explicit Window(EngineRun& r) : run(r) {}
        std::string fieldText(engine::Field field) const override { return run.fields[field]; }
        void setResultText(const std::string& text) override { run.result = text; }
    };
    void calculate(int formula) {
        Window window(*this);
        engine::calculate(formula, window, numbers);
    }
};

// Waits until the calculation under way has shown its result, or its blanks.
inline bool waitForCalculation(const windows::Form2& form2) {
    return QTest::qWaitFor([&] { return !form2.calculating(); }, 60000);
}

// Closes the next modal message box with its OK button, remembering its text.
class MessageBoxCloser : public QObject {
public:
    MessageBoxCloser() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            timer_.stop();
            closed = true;
            text = box->text();
            title = box->windowTitle();
            buttons = box->buttons().size();
            okText = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->text() : QString();
            parent = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(10);
    }
    // The box is shown without waiting for it: give it time to come and go.
    bool waitUntilClosed() { return QTest::qWaitFor([this] { return closed; }, 10000); }

    bool closed = false;
    QString text, title, okText;
    qsizetype buttons = 0;
    QWidget* parent = nullptr;

private:
    QTimer timer_;
};

// The calculation window, shown and active.
class Form2Shown : public ::testing::Test {
protected:
    static void SetUpTestSuite() { windows::registerFontSubstitutes(); }
    void SetUp() override {
        form2.show();
        window = form2.window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Presses "Calcolo" and waits for the calculation, if one started, to end.
    void pressCalcolo() {
        QTest::mouseClick(window->control("Command1"), Qt::LeftButton);
        ASSERT_TRUE(waitForCalculation(form2));
    }

    windows::Form2 form2;
    toolkit::Window* window = nullptr;
};

}  // namespace testing_windows
