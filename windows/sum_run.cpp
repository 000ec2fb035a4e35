#include "windows/sum_run.h"

#include <QProgressBar>
#include <QProgressDialog>

#include <algorithm>
#include <chrono>

namespace windows {

namespace {

// Qt's own progress dialogs wait this long before they show.
constexpr std::chrono::milliseconds kProgressDelay{400};
constexpr std::chrono::milliseconds kProgressTick{50};
constexpr int kBarSteps = 1000;

}  // namespace

SumRun::SumRun(engine::Calculation& calculation, QWidget* over, QObject* receiver, std::function<void()> ended)
    : calculation_(calculation), over_(over) {
    progressDelay_.setSingleShot(true);
    progressDelay_.setInterval(kProgressDelay);
    QObject::connect(&progressDelay_, &QTimer::timeout, [this] { showProgress(); });
    progressDelay_.start();

    worker_ = std::thread([this, receiver, ended = std::move(ended)] {
        engine::SumControl control;
        control.stop = &stop_;
        control.progress = [this](std::int64_t passes) { done_ = passes; };
        try {
            calculation_.sum(control);
        } catch (const engine::Stopped&) {
            ending_.stopped = true;
        } catch (...) {
            ending_.failure = std::current_exception();
        }
        // Queued to the receiver's thread; dropped if the receiver is gone.
        QMetaObject::invokeMethod(receiver, ended, Qt::QueuedConnection);
    });
}

SumRun::~SumRun() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    delete dialog_;
}

void SumRun::showProgress() {
    auto* dialog = new QProgressDialog(over_);
    dialog_ = dialog;
    dialog->setWindowTitle("Calcolo");
    dialog->setMinimumWidth(360);
    dialog->setLabelText("Calcolo in corso...");
    dialog->setCancelButtonText("Interrompi");
    // The bar is set directly: a modal dialog's own setValue() runs the event
    // loop, and the end of the sum must not come inside it.
    auto* bar = new QProgressBar;
    dialog->setBar(bar);
    dialog->setRange(0, kBarSteps);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    // Interrompi hides the dialog at once; the sum ends within moments.
    QObject::connect(dialog, &QProgressDialog::canceled, [this] { stop_ = true; });
    hold_.allow(dialog);

    const double total = static_cast<double>(std::max<std::int64_t>(1, calculation_.expectedPasses()));
    QObject::connect(&tick_, &QTimer::timeout, bar, [this, bar, total] {
        bar->setValue(static_cast<int>(std::min<double>(kBarSteps, kBarSteps * static_cast<double>(done_) / total)));
    });
    tick_.start(kProgressTick);
    bar->setValue(0);
    dialog->show();
}

}  // namespace windows
