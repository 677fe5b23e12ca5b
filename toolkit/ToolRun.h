#pragma once
// The start button: runs the chosen toolkit operation and waits for it with the window live.
#include "host/Host.h"
#include "toolkit/ToolView.h"

#include <string>

namespace kvb {

// Creates the work folder, then runs at most one operation and reports how it ended.
void RunSelectedOperation(Host& host, ToolView& view);

// Shows the busy caption while the started process, or any other process named exeName,
// runs; the window handles its messages meanwhile. Then shows the ready caption.
void WaitForTool(Host& host, ToolView& view, const std::wstring& exeName,
                 const StartedProcess& started, const std::string& busy, const std::string& ready);

} // namespace kvb
