#include "toolkit/ToolCommand.h"

#include "originals/GameLayout.h"
#include "toolkit/ActionState.h"
#include "toolkit/CommandQuoting.h"
#include "toolkit/Messages.h"
#include "paths/PathHelpers.h"

#include <utility>
#include <vector>

namespace kvb {

namespace {

// What tells the two toolkit executables' commands apart.
struct MethodPieces {
    const wchar_t* exeName;
    const wchar_t* audioFolder; // below the game's audio folder and below the work folder
    const wchar_t* importList;  // inside the bank's folder in the work folder
    const wchar_t* lookupTable; // in the game's audio\CONFIG
    bool lookupOnExtract;       // the extract command names the lookup table too
    bool launchLookupAsTyped;   // the launched lookup path starts from the untrimmed game text
};

constexpr MethodPieces sfxPieces{.exeName = L"dunq_sfx.exe",
                                 .audioFolder = SfxLayout.audioFolder,
                                 .importList = L"sfx_import.ini",
                                 .lookupTable = SfxLayout.lookupTable,
                                 .lookupOnExtract = true,
                                 .launchLookupAsTyped = true};
constexpr MethodPieces streamPieces{.exeName = L"dunq_stream.exe",
                                    .audioFolder = StreamLayout.audioFolder,
                                    .importList = L"stream_import.ini",
                                    .lookupTable = StreamLayout.lookupTable,
                                    .lookupOnExtract = false,
                                    .launchLookupAsTyped = false};

const MethodPieces& PiecesOf(ToolMethod method) {
    return method == ToolMethod::Sfx ? sfxPieces : streamPieces;
}

// The launch arguments and the copyable line differ in where the SFX lookup path starts.
enum class Use { Launch, Debug };

std::wstring BankWorkFolder(const ToolJob& job) {
    return job.work + L"\\" + PiecesOf(job.method).audioFolder + L"\\" + job.bank;
}

// The bank in the game, its place in the work folder, then the lookup table where named.
std::vector<std::wstring> PathArguments(const ToolJob& job, Use use) {
    const MethodPieces& pieces = PiecesOf(job.method);
    const bool extract = job.option == ToolOption::Extract;
    std::vector<std::wstring> paths;
    paths.push_back(job.game + L"\\" + AudioFolder + L"\\" + pieces.audioFolder + L"\\" + job.bank);
    paths.push_back(extract ? job.work + L"\\" + pieces.audioFolder
                            : BankWorkFolder(job) + L"\\" + pieces.importList);
    if (!extract || pieces.lookupOnExtract) {
        const std::wstring& gameBase =
            use == Use::Launch && pieces.launchLookupAsTyped ? job.gameText : job.game;
        paths.push_back(gameBase + L"\\" + ConfigFolder + L"\\" + pieces.lookupTable);
    }
    return paths;
}

std::wstring SwitchAndPaths(const ToolJob& job, Use use) {
    std::wstring text = job.option == ToolOption::Extract ? L"-e" : L"-i";
    for (const std::wstring& path : PathArguments(job, use)) {
        text += L' ';
        text += QuoteArgumentIfNeeded(path);
    }
    return text;
}

// The text to show when an import names a bank folder that is not there; "" otherwise.
std::wstring ImportFolderError(const ToolJob& job, const FolderExists& folderExists) {
    if (job.option != ToolOption::Import) {
        return {};
    }
    const std::wstring folder = BankWorkFolder(job);
    if (folderExists(folder)) {
        return {};
    }
    return messages::ImportFolderMissing(folder);
}

ToolOption OptionOf(const std::string& actionState) {
    if (actionState == action_state::Extract) {
        return ToolOption::Extract;
    }
    if (actionState == action_state::Import) {
        return ToolOption::Import;
    }
    return ToolOption::None;
}

// Nothing without an option, the import-folder error when there is one, else what fill makes.
template <typename Result, typename Fill>
Result Compose(const ToolJob& job, const FolderExists& folderExists, const Fill& fill) {
    Result result;
    if (job.option == ToolOption::None) {
        return result;
    }
    result.error = ImportFolderError(job, folderExists);
    if (result.error.empty()) {
        fill(result);
    }
    return result;
}

} // namespace

ToolJob MakeToolJob(std::wstring toolFolder, std::wstring gameText, std::wstring workText,
                    const std::string& actionState, bool sfxChecked, std::wstring bank) {
    ToolJob job;
    job.toolFolder = std::move(toolFolder);
    job.game = TrimTrailingSeparator(gameText);
    job.gameText = std::move(gameText);
    job.work = TrimTrailingSeparator(workText);
    job.workText = std::move(workText);
    job.option = OptionOf(actionState);
    job.method = sfxChecked ? ToolMethod::Sfx : ToolMethod::Stream;
    job.bank = std::move(bank);
    return job;
}

ToolCommandResult BuildToolCommand(const ToolJob& job, const FolderExists& folderExists) {
    return Compose<ToolCommandResult>(job, folderExists, [&](ToolCommandResult& result) {
        const MethodPieces& pieces = PiecesOf(job.method);
        // The toolkit has always been handed extract arguments with a leading space.
        const std::wstring lead = job.option == ToolOption::Extract ? L" " : L"";
        result.command = ToolCommand{job.toolFolder + pieces.exeName,
                                     lead + SwitchAndPaths(job, Use::Launch), pieces.exeName};
    });
}

DebugLineResult BuildDebugCommandLine(const ToolJob& job, const FolderExists& folderExists) {
    return Compose<DebugLineResult>(job, folderExists, [&](DebugLineResult& result) {
        const std::wstring program = job.toolFolder + PiecesOf(job.method).exeName;
        result.line = QuoteArgumentIfNeeded(program) + L" " + SwitchAndPaths(job, Use::Debug);
    });
}

} // namespace kvb
