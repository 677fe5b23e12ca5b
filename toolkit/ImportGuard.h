#pragma once
// What an import does around the toolkit's run so that it never costs the game's files:
// keep them first, and offer them back when the import failed.
#include "host/Host.h"
#include "toolkit/ToolCommand.h"
#include "toolkit/ToolView.h"

#include <string>

namespace kvb {

// Keeps the game files the import will rewrite, with the window live meanwhile. False after
// the one message that says which file could not be kept and why: the import must not start.
bool KeepBeforeImport(Host& host, ToolView& view, const ToolJob& job);

// Says that the import failed; where originals are kept, asks too whether to put them back,
// and after Yes puts them all back with the window live and says what came back.
void ReportFailedImport(Host& host, ToolView& view, const ToolJob& job,
                        const std::wstring& failure);

} // namespace kvb
