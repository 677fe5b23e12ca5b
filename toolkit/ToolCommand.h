#pragma once
// Turns the user's choices into the toolkit's launch command and its copyable command line.
// Pure text: the only outside question is whether the import bank folder exists.
#include <functional>
#include <optional>
#include <string>

namespace kvb {

enum class ToolOption { None, Extract, Import };
enum class ToolMethod { Sfx, Stream };

struct ToolJob {
    std::string toolFolder; // T, ends in '\' (empty if the short form cannot be had)
    std::string gameText;   // game folder text exactly as typed
    std::string game;       // G = TrimTrailingSeparator(gameText)
    std::string workText;   // work folder text exactly as typed
    std::string work;       // W = TrimTrailingSeparator(workText)
    ToolOption option = ToolOption::None;
    ToolMethod method = ToolMethod::Stream;
    std::string bank; // B
};

// Game and work texts trimmed; option Extract for actionState "Extract", Import for "Import",
// None for anything else (the unset caption and the busy captions alike); Sfx when sfxChecked.
ToolJob MakeToolJob(std::string toolFolder, std::string gameText, std::string workText,
                    const std::string& actionState, bool sfxChecked, std::string bank);

struct ToolCommand {
    std::string program; // handed to the shell on its own, never quoted
    std::string arguments;
    std::string exeName; // "dunq_sfx.exe" or "dunq_stream.exe", for the process lookup
};

using FolderExists = std::function<bool(const std::string&)>;

// Exactly one of: a command, an error text for the user, or neither (option None).
struct ToolCommandResult {
    std::optional<ToolCommand> command;
    std::string error;
};

struct DebugLineResult {
    std::optional<std::string> line;
    std::string error;
};

// folderExists is asked only for an import, about the bank's folder in the work folder.
ToolCommandResult BuildToolCommand(const ToolJob& job, const FolderExists& folderExists);
DebugLineResult BuildDebugCommandLine(const ToolJob& job, const FolderExists& folderExists);

} // namespace kvb
