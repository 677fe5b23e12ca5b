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

void RunLive(Host& host, ToolView& view, const std::string& busy, const std::string& ready,
             const std::function<void()>& work) {
    // A disabled button would leave the window without a focus, and the keyboard without use.
    view.MoveFocusOffStart();
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    {
        std::jthread worker([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        while (!done) {
            // Every pass sets the busy caption again: a handler run meanwhile may have changed
            // it.
            view.SetActionState(busy);
            view.SetStartEnabled(false);
            if (host.WaitForProcessOrInput(nullptr, EndLookMilliseconds) == WaitOutcome::Input) {
                view.ProcessMessages();
            }
        }
    }
    view.SetActionState(ready);
    view.SetStartEnabled(true);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace kvb
