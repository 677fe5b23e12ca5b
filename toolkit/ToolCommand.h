#pragma once
// Turns the user's choices into the toolkit's launch command and its copyable command line.
// Pure wide text: the only outside question is whether the import bank folder exists. The
// code page comes in only where the command leaves (the launch, the clipboard).
#include <functional>
#include <optional>
#include <string>

namespace kvb {

enum class ToolOption { None, Extract, Import };
enum class ToolMethod { Sfx, Stream };

struct ToolJob {
    std::wstring toolFolder; // T, ends in '\' (empty if the short form cannot be had)
    std::wstring gameText;   // game folder text exactly as typed
    std::wstring game;       // G = TrimTrailingSeparator(gameText)
    std::wstring workText;   // work folder text exactly as typed
    std::wstring work;       // W = TrimTrailingSeparator(workText)
    ToolOption option = ToolOption::None;
    ToolMethod method = ToolMethod::Stream;
    std::wstring bank; // B
};

// Game and work texts trimmed; option Extract for actionState "Extract", Import for "Import",
// None for anything else (the unset caption and the busy captions alike); Sfx when sfxChecked.
ToolJob MakeToolJob(std::wstring toolFolder, std::wstring gameText, std::wstring workText,
                    const std::string& actionState, bool sfxChecked, std::wstring bank);

struct ToolCommand {
    std::wstring program; // handed to the shell on its own, never quoted
    std::wstring arguments;
    std::wstring exeName; // "dunq_sfx.exe" or "dunq_stream.exe", for the process lookup
};

using FolderExists = std::function<bool(const std::wstring&)>;

// Exactly one of: a command, an error text for the user, or neither (option None).
struct ToolCommandResult {
    std::optional<ToolCommand> command;
    std::wstring error;
};

struct DebugLineResult {
    std::optional<std::wstring> line;
    std::wstring error;
};

// folderExists is asked only for an import, about the bank's folder in the work folder.
ToolCommandResult BuildToolCommand(const ToolJob& job, const FolderExists& folderExists);
DebugLineResult BuildDebugCommandLine(const ToolJob& job, const FolderExists& folderExists);

} // namespace kvb
