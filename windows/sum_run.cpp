#include "windows/sum_run.h"

#include <QProgressBar>
#include <QProgressDialog>

#include <algorithm>
#include <utility>

namespace windows {

namespace {

// Qt's own progress dialogs wait this long before they show.
constexpr std::chrono::milliseconds kProgressDelay{400};
constexpr std::chrono::milliseconds kProgressTick{50};
constexpr int kBarSteps = 1000;

}  // namespace

bool worthProgressDialog(std::chrono::nanoseconds elapsed, std::int64_t done, std::int64_t expected) {
    if (done <= 0) return true;
    const double left = static_cast<double>(std::max<std::int64_t>(0, expected - done));
    const double remaining = static_cast<double>(elapsed.count()) * left / static_cast<double>(done);
    return remaining >= static_cast<double>(std::chrono::nanoseconds(kProgressDelay).count());
}

SumRun::SumRun(Sum sum, std::int64_t expectedPasses, QWidget* over, QObject* receiver,
               std::function<void()> ended)
    : expectedPasses_(expectedPasses), over_(over) {
    // From the delay on, each tick either shows the dialog, once the sum
    // looks long enough, or moves its bar.
    progressDelay_.setSingleShot(true);
    progressDelay_.setInterval(kProgressDelay);
    QObject::connect(&progressDelay_, &QTimer::timeout, [this] {
        tick_.start(kProgressTick);
        tick();
    });
    QObject::connect(&tick_, &QTimer::timeout, [this] { tick(); });
    progressDelay_.start();

    worker_ = std::thread([this, sum = std::move(sum), receiver, ended = std::move(ended)] {
        engine::SumControl control;
        control.stop = &stop_;
        control.progress = [this](std::int64_t passes) { done_ = passes; };
        try {
            sum(control);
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

void SumRun::tick() {
    if (!dialog_) {
        if (worthProgressDialog(std::chrono::steady_clock::now() - started_, done_, expectedPasses_)) showProgress();
        return;
    }
    if (!bar_) return;
    const double total = static_cast<double>(std::max<std::int64_t>(1, expectedPasses_));
    bar_->setValue(static_cast<int>(std::min<double>(kBarSteps, kBarSteps * static_cast<double>(done_) / total)));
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
    bar_ = bar;
    dialog->setBar(bar);
    dialog->setRange(0, kBarSteps);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    // Interrompi hides the dialog at once; the sum ends within moments.
    QObject::connect(dialog, &QProgressDialog::canceled, [this] { stop_ = true; });
    hold_.allow(dialog);
    tick();
    dialog->show();
}

}  // namespace windows
