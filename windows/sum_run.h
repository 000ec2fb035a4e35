#pragma once
// One calculation's sum, run on a worker thread so that the windows keep
// repainting. While it runs, the user's input to every window is dropped (a
// close request included), so nothing the sum uses can go under it; a sum
// still running after about 0.4 s gets a modal progress dialog whose
// "Interrompi" stops it.

#include "engine/engine.h"
#include "toolkit/input_hold.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

class QProgressDialog;
class QWidget;

namespace windows {

class SumRun {
public:
    struct Ending {
        bool stopped = false;          // by the user
        std::exception_ptr failure;    // engine::CalculationFailure, or worse
    };

    // Starts calculation.sum() at once. When it has ended, `ended` is called
    // on this thread from the event loop, through `receiver`, which must
    // outlive this object; ending() then tells how it went.
    SumRun(engine::Calculation& calculation, QWidget* over, QObject* receiver, std::function<void()> ended);
    // Stops the sum if it still runs and waits for the worker.
    ~SumRun();
    SumRun(const SumRun&) = delete;
    SumRun& operator=(const SumRun&) = delete;

    // Valid once `ended` has been called.
    const Ending& ending() const { return ending_; }

private:
    void showProgress();

    engine::Calculation& calculation_;
    QWidget* over_;
    toolkit::InputHold hold_;
    std::atomic<bool> stop_{false};
    std::atomic<std::int64_t> done_{0};
    Ending ending_;
    QTimer progressDelay_;
    QTimer tick_;
    QPointer<QProgressDialog> dialog_;
    std::thread worker_;
};

}  // namespace windows
