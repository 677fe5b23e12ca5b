#include "toolkit/CommandLineCopy.h"

#include "toolkit/ActionState.h"
#include "toolkit/GatherJob.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolCommand.h"

namespace kvb {

namespace {

// The one message the user sees before the prompt: the confirmation once the text is on
// the clipboard, or why nothing was copied.
std::string CopyAndSay(Host& host, ToolView& view, const ToolJob& job) {
    if (job.option == ToolOption::None) {
        return action_state::IsBusy(view.ActionState()) ? messages::ToolkitRunning
                                                        : messages::NothingChosen;
    }
    if (!view.SelectedBank()) {
        return messages::ChooseBank;
    }
    const DebugLineResult composed = BuildDebugCommandLine(job, FolderProbe(host));
    if (!composed.line) {
        return composed.error;
    }
    return host.SetClipboardText(view.Owner(), *composed.line) ? messages::Copied
                                                               : messages::ClipboardFailed;
}

} // namespace

void CopyCommandLine(Host& host, ToolView& view) {
    const ToolJob job = GatherToolJob(host, view);
    MakeWorkFolder(host, view);
    view.ShowMessage(CopyAndSay(host, view, job));
    host.RunShell(view.Owner(), "", "CMD", "", ShowCommand::Normal);
}

} // namespace kvb
