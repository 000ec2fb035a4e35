#include "windows/form2.h"

#include "toolkit/text_field.h"
#include "toolkit/window.h"
#include "windows/form2_layout.h"
#include "windows/sum_run.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace windows {

// What a calculation sees of the window: the texts of its input fields and
// the result field. The result is held back and shown when the calculation
// has ended, so the field keeps its earlier text on screen meanwhile, as it
// would if the window were not redrawn.
class Form2::Fields : public engine::CalculationWindow {
public:
    explicit Fields(const toolkit::Window& window) : window_(window) {}

    std::string fieldText(engine::Field field) const override {
        return window_.control<toolkit::TextField>(name(field))->text().toStdString();
    }
    void setResultText(const std::string& text) override { result_ = text; }

    void showResult() const { window_.control<QLabel>("Label5")->setText(QString::fromStdString(result_)); }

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
    std::string result_;
};

// A calculation whose sum runs.
struct Form2::Running {
    explicit Running(const toolkit::Window& window) : fields(window) {}
    Fields fields;
    std::optional<engine::Calculation> calculation;
    std::optional<SumRun> sum;
};

void filterKey(std::int16_t& keyAscii) {
    static constexpr std::u16string_view accepted = u"-+.0123456789\b";
    if (keyAscii < 0 || accepted.find(static_cast<char16_t>(keyAscii)) == std::u16string_view::npos) keyAscii = 0;
}

Form2::Form2() = default;

// A sum still running is stopped before the window it uses goes.
Form2::~Form2() {
    running_.reset();
    delete window_;
}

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
    auto* window = new toolkit::Window(form2Layout);
    window_ = window;
    // Only the loaded window unloads: a late close of one already gone does nothing.
    QObject::connect(window, &toolkit::Window::closed, window, [this, window] {
        if (window_ == window) unload();
    });

    for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7", "Option8"})
        QObject::connect(window->control<QRadioButton>(name), &QRadioButton::toggled, window, [this](bool selected) {
            if (selected) optionClick();
        });
    for (const char* name : {"Text1", "Text2"})
        QObject::connect(window->control<toolkit::TextField>(name), &toolkit::TextField::changed, window,
                         [this] { limitChange(); });
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"})
        window->control<toolkit::TextField>(name)->setKeyHook(filterKey);
    QObject::connect(window->control<QPushButton>("Command1"), &QPushButton::clicked, window,
                     [this] { command1Click(); });
}

void Form2::unload() {
    // Deferred: the window may be in the middle of delivering the close.
    std::exchange(window_, nullptr)->deleteLater();
}

void Form2::optionClick() { window_->control<QLabel>("Label5")->setText(""); }

void Form2::limitChange() { window_->control<QLabel>("Label5")->setText("      "); }

void Form2::command1Click() {
    using Procedure = void (Form2::*)();
    static constexpr std::array<Procedure, 8> procedures{&Form2::prima,  &Form2::seconda, &Form2::terza,
                                                         &Form2::quarta, &Form2::quinta,  &Form2::sesta,
                                                         &Form2::settima, &Form2::ottava};
    static constexpr std::array<const char*, 8> options{"Option1", "Option2", "Option3", "Option4",
                                                        "Option5", "Option6", "Option7", "Option8"};
    for (std::size_t k = 0; k < procedures.size(); ++k)
        if (window_->control<QRadioButton>(options[k])->isChecked()) (this->*procedures[k])();
}

// The one place where a calculation starts: the fields are read here, the sum
// runs on a worker thread, and sumEnded() shows how it went.
void Form2::calculate(int formula) {
    if (running_ || !window_) return;
    auto running = std::make_unique<Running>(*window_);
    try {
        running->calculation.emplace(formula, running->fields, numbers_);
    } catch (const engine::CalculationFailure& failure) {
        running->fields.showResult();
        reportFailure(failure);
        return;
    }
    running_ = std::move(running);
    running_->sum.emplace(*running_->calculation, window_, &receiver_, [this] {
        if (running_) sumEnded();
    });
}

void Form2::sumEnded() {
    const std::unique_ptr<Running> running = std::move(running_);
    const SumRun::Ending ending = running->sum->ending();
    running->sum.reset();  // the worker is done; input is taken again
    // Stopped by the user, or failed: no result, the field shows the blanks.
    if (!ending.stopped && !ending.failure) running->calculation->finish();
    running->fields.showResult();
    if (!ending.failure) return;
    try {
        std::rethrow_exception(ending.failure);
    } catch (const engine::CalculationFailure& failure) {
        reportFailure(failure);
    }
}

// Shown without waiting for it: nothing runs under a nested event loop.
void Form2::reportFailure(const engine::CalculationFailure& failure) {
    auto* box = new QMessageBox(QMessageBox::Warning, "Calcolo non riuscito", QString::fromStdString(failure.what()),
                                QMessageBox::Ok, window_);
    box->button(QMessageBox::Ok)->setText("OK");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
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
