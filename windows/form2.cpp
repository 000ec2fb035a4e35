#include "windows/form2.h"

#include "toolkit/input_discard.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"
#include "windows/form2_layout.h"
#include "windows/sum_runner.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <string_view>
#include <utility>

namespace windows {

// What a calculation sees of the window: the texts of its input fields and
// the result field.
class Form2::Fields : public engine::CalculationWindow {
public:
    explicit Fields(const toolkit::Window& window) : window_(window) {}

    std::string fieldText(engine::Field field) const override {
        return window_.control<toolkit::TextField>(name(field))->text().toStdString();
    }
    void setResultText(const std::string& text) override {
        window_.control<QLabel>("Label5")->setText(QString::fromStdString(text));
    }

private:
    static const char* name(engine::Field field) {
        switch (field) {
        case engine::Field::Text1: return "Text1";
        case engine::Field::Text2: return "Text2";
        case engine::Field::Text3: return "Text3";
        case engine::Field::Text5: return "Text5";
        }
        return "";
    }

    const toolkit::Window& window_;
};

void filterKey(std::int16_t& keyAscii) {
    static constexpr std::u16string_view accepted = u"-+.0123456789\b";
    if (keyAscii < 0 || accepted.find(static_cast<char16_t>(keyAscii)) == std::u16string_view::npos) keyAscii = 0;
}

Form2::~Form2() { delete window_; }

void Form2::show() {
    if (!window_) {
        load();
        window_->open();
        return;
    }
    if (window_->isMinimized()) window_->showMaximized();
    window_->raise();
    window_->activateWindow();
}

void Form2::load() {
    window_ = new toolkit::Window(form2Layout);
    QObject::connect(window_, &toolkit::Window::closed, window_, [this] { unload(); });

    for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7", "Option8"})
        QObject::connect(window_->control<QRadioButton>(name), &QRadioButton::toggled, window_, [this](bool selected) {
            if (selected) optionClick();
        });
    for (const char* name : {"Text1", "Text2"})
        QObject::connect(window_->control<toolkit::TextField>(name), &toolkit::TextField::changed, window_,
                         [this] { limitChange(); });
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"})
        window_->control<toolkit::TextField>(name)->setKeyHook(filterKey);
    QObject::connect(window_->control<QPushButton>("Command1"), &QPushButton::clicked, window_,
                     [this] { command1Click(); });
}

void Form2::unload() {
    // Deferred: the window may be in the middle of delivering the close.
    std::exchange(window_, nullptr)->deleteLater();
}

void Form2::optionClick() { window_->control<QLabel>("Label5")->setText(""); }

void Form2::limitChange() { window_->control<QLabel>("Label5")->setText("      "); }

void Form2::command1Click() { runSelectedFormula(); }

// The one place where a calculation is started. A short one runs to its end
// on this thread, a long one behind a progress dialog; what the user clicked
// or typed meanwhile is dropped.
void Form2::runSelectedFormula() {
    using Procedure = void (Form2::*)();
    static constexpr std::array<Procedure, 8> procedures{&Form2::prima,  &Form2::seconda, &Form2::terza,
                                                         &Form2::quarta, &Form2::quinta,  &Form2::sesta,
                                                         &Form2::settima, &Form2::ottava};
    static constexpr std::array<const char*, 8> options{"Option1", "Option2", "Option3", "Option4",
                                                        "Option5", "Option6", "Option7", "Option8"};
    try {
        for (std::size_t k = 0; k < procedures.size(); ++k)
            if (window_->control<QRadioButton>(options[k])->isChecked()) (this->*procedures[k])();
    } catch (const engine::CalculationFailure& failure) {
        toolkit::discardPendingInput();
        reportFailure(failure);
        return;
    }
    toolkit::discardPendingInput();
}

void Form2::reportFailure(const engine::CalculationFailure& failure) {
    QMessageBox box(QMessageBox::Warning, "Calcolo non riuscito", QString::fromStdString(failure.what()),
                    QMessageBox::Ok, window_);
    box.button(QMessageBox::Ok)->setText("OK");
    box.exec();
}

void Form2::calculate(int formula) {
    Fields fields(*window_);
    engine::Calculation calculation(formula, fields, numbers_);
    // Stopped by the user: no result, the field keeps its blanks.
    if (runSum(calculation, formula, window_)) calculation.finish();
}

void Form2::prima() { calculate(1); }
void Form2::seconda() { calculate(2); }
void Form2::terza() { calculate(3); }
void Form2::quarta() { calculate(4); }
void Form2::quinta() { calculate(5); }
void Form2::sesta() { calculate(6); }
void Form2::settima() { calculate(7); }
void Form2::ottava() { calculate(8); }

}  // namespace windows
