#include "toolkit/CommandLineCopy.h"

#include "toolkit/ActionState.h"
#include "toolkit/GatherJob.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolCommand.h"

namespace kvb {

namespace {

// The one message the user sees before the prompt: the confirmation once the text is on
// the clipboard, or why nothing was copied.
std::wstring CopyAndSay(Host& host, ToolView& view, const GatheredJob& gathered) {
    if (gathered.job.option == ToolOption::None) {
        return action_state::IsBusy(view.ActionState()) ? messages::ToolkitRunning
                                                        : messages::NothingChosen;
    }
    if (!gathered.refusal.empty()) {
        return gathered.refusal;
    }
    if (!view.SelectedBank()) {
        return messages::ChooseBank;
    }
    const DebugLineResult composed = BuildDebugCommandLine(gathered.job, FolderProbe(host));
    if (!composed.line) {
        return composed.error;
    }
    return host.SetClipboardText(view.Owner(), *composed.line) ? messages::Copied
                                                               : messages::ClipboardFailed;
}

} // namespace

void CopyCommandLine(Host& host, ToolView& view) {
    view.ShowMessage(CopyAndSay(host, view, GatherToolJob(host, view)));
    // The system's own command prompt: the host takes the bare name from the system folder.
    host.RunShell(view.Owner(), "", L"CMD", "", ShowCommand::Normal);
}

} // namespace kvb
