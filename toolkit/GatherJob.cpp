#include "toolkit/GatherJob.h"

#include "paths/PathHelpers.h"
#include "toolkit/Messages.h"

namespace kvb {

namespace {

// The form of a chosen folder the toolkit can read, or why there is none.
struct FolderAnswer {
    std::wstring text;
    std::wstring refusal;
};

// The field's text goes to the toolkit as it stands where it names the folder; where the
// folder it stands for was made again, under its name as chosen, that folder's short form.
FolderAnswer CheckFolder(Host& host, const messages::FolderStep& step, const std::wstring& text,
                         const std::wstring& name) {
    const std::wstring folder = host.FolderExists(text) ? text : ShortPath(host, name);
    if (folder.empty() || !host.FolderExists(folder)) {
        return {{}, messages::FolderMissing(step, name)};
    }
    if (auto fitting = FittingFormOf(host, folder)) {
        return {*fitting, {}};
    }
    return {{}, messages::FolderWithoutAnsiName(step, name)};
}

} // namespace

GatheredJob GatherToolJob(Host& host, ToolView& view) {
    const std::string actionState = view.ActionState();
    const auto jobWith = [&](std::wstring toolFolder, std::wstring game, std::wstring work) {
        return MakeToolJob(std::move(toolFolder), std::move(game), std::move(work), actionState,
                           view.SfxChecked(), view.SelectedBank().value_or(L""));
    };
    GatheredJob gathered{jobWith({}, {}, {}), {}};
    if (gathered.job.option == ToolOption::None) {
        return gathered;
    }
    const FolderAnswer game = CheckFolder(host, messages::GameFolderStep, view.GameFolderText(),
                                          view.GameFolderName());
    const FolderAnswer work = CheckFolder(host, messages::WorkFolderStep, view.WorkFolderText(),
                                          view.WorkFolderName());
    const std::optional<std::wstring> toolFolder = ToolFolder(host);
    if (!game.refusal.empty()) {
        gathered.refusal = game.refusal;
    } else if (!work.refusal.empty()) {
        gathered.refusal = work.refusal;
    } else if (!toolFolder) {
        // Never the bare program name: the shell would look for it in other folders.
        gathered.refusal = messages::ToolFolderWithoutAnsiName(DirectoryOf(host.ExecutablePath()));
    }
    gathered.job = jobWith(toolFolder.value_or(L""), game.text, work.text);
    return gathered;
}

void MakeWorkFolder(Host& host, ToolView& view) {
    host.MakeFolder(view.WorkFolderName());
}

// The probe holds a reference to host and must not outlive it.
FolderExists FolderProbe(Host& host) {
    return [&host](const std::wstring& path) { return host.FolderExists(path); };
}

} // namespace kvb
