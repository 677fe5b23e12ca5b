#include "toolkit/LiveWork.h"

#include "host/WorkerThread.h"

#include <climits>
#include <exception>

namespace kvb {

namespace {

// The wait ends when the work does or input comes, so it needs no time limit of its own.
constexpr unsigned Forever = UINT_MAX;

} // namespace

void RunLive(Host& host, ToolView& view, RunState state, ToolOption operation,
             const std::function<void()>& work) {
    // A disabled button would leave the window without a focus, and the keyboard without use.
    const bool parked = view.ParkFocusOffStart();
    std::exception_ptr failure;
    {
        const BusyScope busy(view, state, operation);
        const WorkerThread worker(work);
        while (!worker.Ended()) {
            if (host.WaitForWorkerOrInput(worker, Forever) == WaitOutcome::Input) {
                view.ProcessMessages();
            }
        }
        failure = worker.Failure();
    }
    // Before any message that follows opens, so closing it gives the focus back to the button.
    if (parked) {
        view.ReturnParkedFocus();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace kvb
