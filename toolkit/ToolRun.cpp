#include "toolkit/ToolRun.h"

#include "host/CodePage.h"
#include "paths/PathHelpers.h"
#include "toolkit/ActionState.h"
#include "toolkit/GatherJob.h"
#include "toolkit/ImportGuard.h"
#include "toolkit/LiveWork.h"
#include "toolkit/Messages.h"
#include "toolkit/ProcessLookup.h"
#include "toolkit/ToolCommand.h"

#include <chrono>
#include <climits>
#include <utility>

namespace kvb {

namespace {

// A process of the same name that this program did not start is looked for at this pace:
// one snapshot costs tens of milliseconds on some systems.
constexpr auto ProcessListPace = std::chrono::milliseconds(500);
constexpr unsigned Forever = UINT_MAX;

struct Operation {
    ToolOption option;
    const wchar_t* success;
};

constexpr Operation ExtractOperation{ToolOption::Extract, messages::Extracted};
constexpr Operation ImportOperation{ToolOption::Import, messages::Imported};

// The command as the toolkit reads it, bytes of the code page, each text converted whole; or
// the message naming the folder that keeps it from fitting there. The folders of a gathered
// job fit the code page, so this guards the edge itself.
struct CommandBytes {
    std::string program;
    std::string arguments;
    std::wstring refusal;
};

CommandBytes CommandAsBytes(Host& host, const ToolJob& job, const ToolCommand& command) {
    const unsigned codePage = code_page::Ansi();
    auto program = code_page::ToBytes(command.program, codePage);
    auto arguments = code_page::ToBytes(command.arguments, codePage);
    if (!program) {
        return {{}, {}, messages::ToolFolderWithoutAnsiName(DirectoryOf(host.ExecutablePath()))};
    }
    if (!arguments) {
        return {{},
                {},
                FitsCodePage(job.gameText)
                    ? messages::FolderWithoutAnsiName(messages::WorkFolderStep, job.workText)
                    : messages::FolderWithoutAnsiName(messages::GameFolderStep, job.gameText)};
    }
    return {std::move(*program), std::move(*arguments), {}};
}

void Run(Host& host, ToolView& view, ToolJob job, const Operation& operation) {
    job.option = operation.option;
    const ToolCommandResult composed = BuildToolCommand(job, FolderProbe(host));
    if (!composed.command) {
        if (!composed.error.empty()) {
            view.ShowMessage(composed.error);
        }
        return;
    }
    const ToolCommand& command = *composed.command;
    const CommandBytes bytes = CommandAsBytes(host, job, command);
    if (!bytes.refusal.empty()) {
        view.ShowMessage(bytes.refusal);
        return;
    }
    const bool import = operation.option == ToolOption::Import;
    std::optional<GuardedImport> guarded;
    if (import) {
        guarded = KeepBeforeImport(host, view, job);
        if (!guarded) {
            return;
        }
    }
    LaunchResult launch = host.Launch(view.Owner(), bytes.program, bytes.arguments);
    if (!launch.started) {
        view.ShowMessage(messages::CannotStart(command.program, launch.error));
        return;
    }
    // A disabled button would leave the window without a focus, and the keyboard without use.
    const bool parked = view.ParkFocusOffStart();
    WaitForTool(host, view, command.exeName, launch.process, operation.option);
    // Before the end message opens, so closing the message gives the focus back to the button,
    // as the system does for the control that had it.
    if (parked) {
        view.ReturnParkedFocus();
    }
    const auto exitCode = launch.process.ExitCode();
    const std::wstring failure = exitCode && *exitCode != 0
                                     ? messages::Failed(!import, command.exeName, *exitCode)
                                     : std::wstring();
    if (guarded) {
        ReportImport(host, view, *guarded, failure);
    } else {
        view.ShowMessage(failure.empty() ? std::wstring(operation.success) : failure);
    }
}

} // namespace

void WaitForTool(Host& host, ToolView& view, const std::wstring& exeName,
                 const StartedProcess& started, ToolOption operation) {
    const BusyScope busy(view, RunState::RunningToolkit, operation);
    while (started.Running()) {
        if (host.WaitForProcessOrInput(&started, Forever) == WaitOutcome::Input) {
            view.ProcessMessages();
        }
    }
    while (GetProcessId(host, exeName) != 0) {
        const auto nextLook = std::chrono::steady_clock::now() + ProcessListPace;
        for (auto now = std::chrono::steady_clock::now(); now < nextLook;
             now = std::chrono::steady_clock::now()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextLook - now).count();
            if (host.WaitForProcessOrInput(nullptr, static_cast<unsigned>(left) + 1) ==
                WaitOutcome::Input) {
                view.ProcessMessages();
            }
        }
    }
}

void RunSelectedOperation(Host& host, ToolView& view) {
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
        view.ShowMessage(messages::ChooseBank);
        return;
    }
    // The operation the button showed when it was pressed: one press runs one operation,
    // whatever is checked while it runs.
    Run(host, view, job, job.option == ToolOption::Extract ? ExtractOperation : ImportOperation);
}

} // namespace kvb
