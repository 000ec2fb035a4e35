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
#include <new>
#include <optional>
#include <stdexcept>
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
    explicit Fields(const Form2Controls& controls) : controls_(controls) {}

    std::string fieldText(engine::Field field) const override { return input(field).text().toStdString(); }
    void setResultText(const std::string& text) override { result_ = text; }

    // Nothing to show when the calculation failed before it wrote anything.
    void showResult() const {
        if (result_) controls_.label5->setText(QString::fromStdString(*result_));
    }

private:
    const toolkit::TextField& input(engine::Field field) const {
        switch (field) {
        case engine::Field::Text1: return *controls_.text1;
        case engine::Field::Text2: return *controls_.text2;
        case engine::Field::Text3: return *controls_.text3;
        case engine::Field::Text5: return *controls_.text5;
        }
        throw std::invalid_argument("no such field");
    }

    const Form2Controls controls_;  // of the window the calculation started on
    std::optional<std::string> result_;
};

// A calculation whose sum runs.
struct Form2::Running {
    Running(int f, const Form2Controls& controls) : formula(f), fields(controls) {}
    int formula;
    Fields fields;
    std::optional<engine::Calculation> calculation;
    std::optional<SumRun> sum;
};

namespace {

// A name missing from the layout, or of another kind, fails here at load
// rather than at the first click that would use it.
Form2Controls bindControls(const toolkit::Window& window) {
    static constexpr std::array optionNames{"Option1", "Option2", "Option3", "Option4",
                                            "Option5", "Option6", "Option7", "Option8"};
    Form2Controls controls;
    for (std::size_t k = 0; k < optionNames.size(); ++k)
        controls.options[k] = &window.bind<QRadioButton>(optionNames[k]);
    controls.text1 = &window.bind<toolkit::TextField>("Text1");
    controls.text2 = &window.bind<toolkit::TextField>("Text2");
    controls.text3 = &window.bind<toolkit::TextField>("Text3");
    controls.text4 = &window.bind<toolkit::TextField>("Text4");
    controls.text5 = &window.bind<toolkit::TextField>("Text5");
    controls.command1 = &window.bind<QPushButton>("Command1");
    controls.label5 = &window.bind<QLabel>("Label5");
    return controls;
}

}  // namespace

void filterKey(std::int16_t& keyAscii) {
    static constexpr std::u16string_view accepted = u"-+.0123456789\b";
    if (keyAscii < 0 || accepted.find(static_cast<char16_t>(keyAscii)) == std::u16string_view::npos) keyAscii = 0;
}

std::string failureText(int formula, std::exception_ptr failure) {
    const std::string prefix = "Formula " + std::to_string(formula) + ": ";
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const engine::CalculationFailure& calculation) {
        return calculation.what();
    } catch (const std::bad_alloc&) {
        return prefix + "memoria insufficiente per il calcolo.";
    } catch (...) {
        return prefix + "errore imprevisto durante il calcolo.";
    }
}

Form2::Form2() : Form2(Sum()) {}

Form2::Form2(Sum sum) : sum_(std::move(sum)) {
    if (!sum_) sum_ = [](engine::Calculation& calculation, const engine::SumControl& control) {
        calculation.sum(control);
    };
}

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
    auto built = std::make_unique<toolkit::Window>(form2Layout);
    controls_ = bindControls(*built);
    window_ = built.release();
    // Every handler acts for this window alone: its connections go when it closes.
    QObject* const handlers = window_->handlers();
    QObject::connect(window_, &toolkit::Window::closed, handlers, [this] { unload(); });
    for (QRadioButton* option : controls_.options)
        QObject::connect(option, &QRadioButton::toggled, handlers, [this](bool selected) {
            if (selected) optionClick();
        });
    for (toolkit::TextField* limit : {controls_.text1, controls_.text2})
        QObject::connect(limit, &toolkit::TextField::changed, handlers, [this] { limitChange(); });
    for (toolkit::TextField* field : {controls_.text1, controls_.text2, controls_.text3, controls_.text4})
        field->setKeyHook(filterKey);
    QObject::connect(controls_.command1, &QPushButton::clicked, handlers, [this] { command1Click(); });
}

void Form2::unload() {
    controls_ = {};
    // Deferred: the window may be in the middle of delivering the close.
    std::exchange(window_, nullptr)->deleteLater();
}

void Form2::optionClick() { controls_.label5->setText(""); }

void Form2::limitChange() { controls_.label5->setText("      "); }

void Form2::command1Click() {
    using Procedure = void (Form2::*)();
    static constexpr std::array<Procedure, 8> procedures{&Form2::prima,  &Form2::seconda, &Form2::terza,
                                                         &Form2::quarta, &Form2::quinta,  &Form2::sesta,
                                                         &Form2::settima, &Form2::ottava};
    for (std::size_t k = 0; k < procedures.size(); ++k)
        if (controls_.options[k]->isChecked()) (this->*procedures[k])();
}

// The one place where a calculation starts: the fields are read here, the sum
// runs on a worker thread, and sumEnded() shows how it went.
void Form2::calculate(int formula) {
    if (running_ || !window_) return;
    auto running = std::make_unique<Running>(formula, controls_);
    try {
        running->calculation.emplace(formula, running->fields, numbers_);
    } catch (...) {
        running->fields.showResult();
        reportFailure(formula, std::current_exception());
        return;
    }
    running_ = std::move(running);
    engine::Calculation& calculation = *running_->calculation;
    auto sum = [this, &calculation](const engine::SumControl& control) { sum_(calculation, control); };
    running_->sum.emplace(sum, calculation.expectedPasses(), window_, &receiver_, [this] {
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
    if (ending.failure) reportFailure(running->formula, ending.failure);
}

// Shown without waiting for it: nothing runs under a nested event loop.
void Form2::reportFailure(int formula, std::exception_ptr failure) {
    auto* box = new QMessageBox(QMessageBox::Warning, "Calcolo non riuscito",
                                QString::fromStdString(failureText(formula, std::move(failure))), QMessageBox::Ok,
                                window_);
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
