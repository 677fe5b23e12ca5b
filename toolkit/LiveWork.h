#pragma once
// Long file work (copying a bank of hundreds of megabytes) off the window's thread, with the
// window live and busy meanwhile, as during a toolkit run.
#include "host/Host.h"
#include "toolkit/ToolView.h"

#include <functional>

namespace kvb {

// KVB is in `state` of a run of `operation` from construction until destruction, then idle.
class BusyScope {
public:
    BusyScope(ToolView& view, RunState state, ToolOption operation)
        : view_(view), operation_(operation) {
        view_.SetRunState(state, operation_);
    }
    ~BusyScope() { view_.SetRunState(RunState::Idle, operation_); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ToolView& view_;
    ToolOption operation_;
};

// Runs work on a thread of its own and returns when it has ended. Meanwhile this thread
// handles the window's messages, and KVB is busy in `state` of a run of `operation`, so Quit
// and the close box are refused. An exception of the work is thrown here. The work must not
// touch the window.
void RunLive(Host& host, ToolView& view, RunState state, ToolOption operation,
             const std::function<void()>& work);

} // namespace kvb
