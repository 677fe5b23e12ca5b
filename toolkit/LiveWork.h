#pragma once
// Long file work (copying a bank of hundreds of megabytes) off the window's thread, with the
// window live and busy meanwhile, as during a toolkit run.
#include "host/Host.h"
#include "toolkit/ToolView.h"

#include <functional>
#include <string>

namespace kvb {

// Runs work on a thread of its own and returns when it has ended. Meanwhile this thread
// handles the window's messages, the start button reads `busy` and is disabled, so Quit and
// the close box are refused; then it reads `ready` again. An exception of the work is thrown
// here. The work must not touch the window.
void RunLive(Host& host, ToolView& view, const std::string& busy, const std::string& ready,
             const std::function<void()>& work);

} // namespace kvb
