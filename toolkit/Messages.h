#pragma once
// The texts the toolkit driver shows in message boxes.
#include <string>

namespace kvb::messages {

inline constexpr char Extracted[] = "File has been sucessfully extracted";
inline constexpr char Imported[] = "File has been sucessfully imported";
inline constexpr char Copied[] =
    "Command Line Execution has been copied in memory. Just paste it ;)";
inline constexpr char ChooseBank[] = "Choose a file in step 5 first.";
inline constexpr char NothingChosen[] =
    "Choose your option, method and file first: there is no command line to copy yet.";
inline constexpr char ToolkitRunning[] =
    "The toolkit is running: there is no command line to copy until it has finished.";
inline constexpr char ClipboardFailed[] = "The command line could not be copied to the clipboard.";

inline std::string CannotStart(const std::string& program, const std::string& reason) {
    return "Cannot start " + program + ": " + reason;
}

inline std::string Failed(bool extract, const std::string& exeName, unsigned long exitCode) {
    return std::string("File has not been ") + (extract ? "extracted" : "imported") + ": " +
           exeName + " ended with exit code " + std::to_string(exitCode);
}

} // namespace kvb::messages
