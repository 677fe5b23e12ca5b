#pragma once
// The choices of the main window as a toolkit job, read when a button is pressed.
#include "host/Host.h"
#include "toolkit/ToolCommand.h"
#include "toolkit/ToolView.h"

#include <string>

namespace kvb {

// The job, or the one message that says why it cannot run: a folder that does not exist or
// has no name the toolkit can read, naming the step where it is chosen. An unset option
// (nothing chosen, or a run going on) gives the job with option None and no checks.
struct GatheredJob {
    ToolJob job;
    std::wstring refusal; // empty: the job can run
};

GatheredJob GatherToolJob(Host& host, ToolView& view);

// Creates the folder the work folder field stands for, one level, under the name it was
// chosen by; a failure (it exists, its parent is missing) changes nothing.
void MakeWorkFolder(Host& host, ToolView& view);

// Whether a folder exists, as command composition asks it.
FolderExists FolderProbe(Host& host);

} // namespace kvb
