#include "toolkit/LiveWork.h"

#include <atomic>
#include <exception>
#include <thread>

namespace kvb {

namespace {

// How often the end of the work is looked for while no input comes; input itself wakes the
// wait at once.
constexpr unsigned EndLookMilliseconds = 10;

} // namespace

void RunLive(Host& host, ToolView& view, RunState state, ToolOption operation,
             const std::function<void()>& work) {
    // A disabled button would leave the window without a focus, and the keyboard without use.
    const bool parked = view.ParkFocusOffStart();
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    {
        const BusyScope busy(view, state, operation);
        std::jthread worker([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        while (!done) {
            if (host.WaitForProcessOrInput(nullptr, EndLookMilliseconds) == WaitOutcome::Input) {
                view.ProcessMessages();
            }
        }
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
