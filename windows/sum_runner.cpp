#include "windows/sum_runner.h"

#include "toolkit/input_discard.h"

#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <thread>

namespace windows {

namespace {

// Cost of a pass on the parallel engine with 8 cores, in nanoseconds, by
// formula (measured by the benchmark): enough to tell a sum of well under
// half a second from a longer one.
constexpr std::array<double, 9> kNanosecondsPerPass{0, 0.13, 0.9, 2.4, 2.7, 0.9, 1.2, 0.8, 0.8};

bool isLong(const engine::Calculation& calculation, int formula) {
    const double cores = std::max(1u, std::thread::hardware_concurrency());
    const double seconds = calculation.expectedPasses() * kNanosecondsPerPass[formula] * 8 / cores * 1e-9;
    return seconds > 0.5;
}

}  // namespace

bool runSum(engine::Calculation& calculation, int formula, QWidget* over) {
    if (!isLong(calculation, formula)) {
        calculation.sum();
        return true;
    }

    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> done{0};
    std::exception_ptr failure;
    bool stopped = false;

    QProgressDialog dialog(over);
    dialog.setWindowTitle("Calcolo");
    dialog.setMinimumWidth(360);
    dialog.setLabelText("Calcolo in corso...");
    dialog.setCancelButtonText("Interrompi");
    dialog.setRange(0, 1000);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);

    const double total = static_cast<double>(std::max<std::int64_t>(1, calculation.expectedPasses()));
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
        dialog.setValue(static_cast<int>(std::min(1000.0, 1000.0 * done.load() / total)));
    });
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] { stop = true; });

    engine::SumControl control;
    control.stop = &stop;
    control.progress = [&done](std::int64_t passes) { done = passes; };

    std::thread worker([&] {
        try {
            calculation.sum(control);
        } catch (const engine::Stopped&) {
            stopped = true;
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&dialog, [&dialog] { dialog.done(0); }, Qt::QueuedConnection);
    });

    tick.start(50);
    dialog.exec();
    // Interrompi closes the dialog at once; the sum ends within moments.
    worker.join();
    tick.stop();
    toolkit::discardPendingInput();

    if (failure) std::rethrow_exception(failure);
    return !stopped;
}

}  // namespace windows
