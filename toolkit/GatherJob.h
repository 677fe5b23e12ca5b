#pragma once
// The choices of the main window as a toolkit job, read when a button is pressed.
#include "host/Host.h"
#include "toolkit/ToolCommand.h"
#include "toolkit/ToolView.h"

namespace kvb {

ToolJob GatherToolJob(Host& host, ToolView& view);

// Creates the folder the work folder field names, one level, as typed; a failure
// (it exists, its parent is missing) changes nothing.
void MakeWorkFolder(Host& host, ToolView& view);

// Whether a folder exists, as command composition asks it.
FolderExists FolderProbe(Host& host);

} // namespace kvb
