#pragma once
// The start button: runs the chosen toolkit operation and waits for it with the window live.
#include "host/Host.h"
#include "toolkit/ToolView.h"


namespace kvb {

// Runs at most one operation and reports how it ended; the work folder is made before.
void RunSelectedOperation(Host& host, ToolView& view);

// KVB is busy running the toolkit's `operation` while the started process, or any other
// process named exeName, runs; the window handles its messages meanwhile. Then it is idle.
void WaitForTool(Host& host, ToolView& view, const std::wstring& exeName,
                 const StartedProcess& started, ToolOption operation);

} // namespace kvb
