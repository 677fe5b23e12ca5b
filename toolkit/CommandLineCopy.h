#pragma once
// The debug button: the chosen operation as one command line on the clipboard, and a
// command prompt to paste it into.
#include "host/Host.h"
#include "toolkit/ToolView.h"

namespace kvb {

void CopyCommandLine(Host& host, ToolView& view);

} // namespace kvb
