#include "toolkit/GatherJob.h"

#include "toolkit/PathHelpers.h"

namespace kvb {

ToolJob GatherToolJob(Host& host, ToolView& view) {
    return MakeToolJob(ToolFolder(host), view.GameFolderText(), view.WorkFolderText(),
                       view.ActionState(), view.SfxChecked(), view.SelectedBank().value_or(""));
}

void MakeWorkFolder(Host& host, ToolView& view) {
    host.MakeFolder(view.WorkFolderText());
}

FolderExists FolderProbe(Host& host) {
    return [&host](const std::string& path) { return host.FolderExists(path); };
}

} // namespace kvb
