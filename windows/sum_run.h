#pragma once
// One calculation's sum, run on a worker thread so that the windows keep
// repainting. While it runs, the user's input to every window is dropped (a
// close request included), so nothing the sum uses can go under it; a sum
// still running after about 0.4 s, and by its pace so far not about to end,
// gets a modal progress dialog whose "Interrompi" stops it.

#include "engine/engine.h"
#include "toolkit/input_hold.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace windows {

class SumRun {
public:
    // The sum itself, as Calculation::sum: it may throw Stopped once the
    // control's stop flag is up, or anything else.
    using Sum = std::function<void(const engine::SumControl&)>;

    struct Ending {
        bool stopped = false;          // by the user
        std::exception_ptr failure;    // engine::CalculationFailure, or worse
    };

    // Starts sum, of about expectedPasses passes, at once. When it has ended,
    // `ended` is called on this thread from the event loop, through
    // `receiver`, which must outlive this object; ending() then tells how it
    // went.
    SumRun(Sum sum, std::int64_t expectedPasses, QWidget* over, QObject* receiver, std::function<void()> ended);
    // Stops the sum if it still runs and waits for the worker.
    ~SumRun();
    SumRun(const SumRun&) = delete;
    SumRun& operator=(const SumRun&) = delete;

    // Valid once `ended` has been called.
    const Ending& ending() const { return ending_; }

private:
    void tick();
    void showProgress();

    const std::int64_t expectedPasses_;
    QWidget* over_;
    toolkit::InputHold hold_;
    std::atomic<bool> stop_{false};
    std::atomic<std::int64_t> done_{0};
    Ending ending_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    QTimer progressDelay_;
    QTimer tick_;
    QPointer<QProgressDialog> dialog_;
    QPointer<QProgressBar> bar_;
    std::thread worker_;
};

// Whether a sum that has run for `elapsed` and done `done` of its `expected`
// passes is worth a progress dialog: as Qt's own progress dialogs judge it,
// when at its pace so far it has at least the dialog's delay still to run.
// With no pass reported yet there is nothing to judge by, and it is.
bool worthProgressDialog(std::chrono::nanoseconds elapsed, std::int64_t done, std::int64_t expected);

}  // namespace windows
