#include "toolkit/ToolRun.h"

#include "toolkit/ActionState.h"
#include "toolkit/GatherJob.h"
#include "toolkit/ImportGuard.h"
#include "toolkit/Messages.h"
#include "toolkit/ProcessLookup.h"
#include "toolkit/ToolCommand.h"

#include <chrono>
#include <climits>

namespace kvb {

namespace {

// A process of the same name that this program did not start is looked for at this pace:
// one snapshot costs tens of milliseconds on some systems.
constexpr auto ProcessListPace = std::chrono::milliseconds(500);
constexpr unsigned Forever = UINT_MAX;

struct Operation {
    ToolOption option;
    const char* busy;
    const char* ready;
    const char* success;
};

constexpr Operation ExtractOperation{ToolOption::Extract, action_state::Extracting,
                                     action_state::Extract, messages::Extracted};
constexpr Operation ImportOperation{ToolOption::Import, action_state::Importing,
                                    action_state::Import, messages::Imported};

void Say(Host& host, ToolView& view, const std::string& text) {
    view.ShowMessage(host.FromCodePage(text));
}

void Run(Host& host, ToolView& view, ToolJob job, const Operation& operation) {
    job.option = operation.option;
    const ToolCommandResult composed = BuildToolCommand(job, FolderProbe(host));
    if (!composed.command) {
        if (!composed.error.empty()) {
            Say(host, view, composed.error);
        }
        return;
    }
    const ToolCommand& command = *composed.command;
    const bool import = operation.option == ToolOption::Import;
    if (import && !KeepBeforeImport(host, view, job)) {
        return;
    }
    LaunchResult launch = host.Launch(view.Owner(), command.program, command.arguments);
    if (!launch.started) {
        Say(host, view, messages::CannotStart(command.program, launch.error));
        return;
    }
    WaitForTool(host, view, command.exeName, launch.process, operation.busy, operation.ready);
    // Focused before the end message opens, so closing the message gives the focus back to
    // it, as the system does for the control that had it.
    view.FocusStart();
    const auto exitCode = launch.process.ExitCode();
    if (exitCode && *exitCode != 0) {
        const std::wstring failure =
            host.FromCodePage(messages::Failed(!import, command.exeName, *exitCode));
        if (import) {
            ReportFailedImport(host, view, job, failure);
        } else {
            view.ShowMessage(failure);
        }
    } else {
        Say(host, view, operation.success);
    }
}

} // namespace

void WaitForTool(Host& host, ToolView& view, const std::string& exeName,
                 const StartedProcess& started, const std::string& busy, const std::string& ready) {
    // A disabled button would leave the window without a focus, and the keyboard without use.
    view.MoveFocusOffStart();
    // Every pass sets the busy caption again: a handler run meanwhile may have changed it.
    const auto busyPass = [&] {
        view.SetActionState(busy);
        view.SetStartEnabled(false);
    };
    while (started.Running()) {
        busyPass();
        if (host.WaitForProcessOrInput(&started, Forever) == WaitOutcome::Input) {
            view.ProcessMessages();
        }
    }
    while (GetProcessId(host, exeName) != 0) {
        busyPass();
        const auto nextLook = std::chrono::steady_clock::now() + ProcessListPace;
        for (auto now = std::chrono::steady_clock::now(); now < nextLook;
             now = std::chrono::steady_clock::now()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextLook - now).count();
            if (host.WaitForProcessOrInput(nullptr, static_cast<unsigned>(left) + 1) ==
                WaitOutcome::Input) {
                view.ProcessMessages();
                busyPass();
            }
        }
    }
    view.SetActionState(ready);
    view.SetStartEnabled(true);
}

void RunSelectedOperation(Host& host, ToolView& view) {
    MakeWorkFolder(host, view);
    const GatheredJob gathered = GatherToolJob(host, view);
    const ToolJob& job = gathered.job;
    if (job.option == ToolOption::None) {
        return;
    }
    if (!gathered.refusal.empty()) {
        view.ShowMessage(gathered.refusal);
        return;
    }
    if (!view.SelectedBank()) {
        Say(host, view, messages::ChooseBank);
        return;
    }
    if (view.ActionState() == action_state::Extract) {
        Run(host, view, job, ExtractOperation);
    }
    // After an extract the caption reads "Extract" again, so one press runs one operation.
    if (view.ActionState() == action_state::Import) {
        Run(host, view, job, ImportOperation);
    }
}

} // namespace kvb
