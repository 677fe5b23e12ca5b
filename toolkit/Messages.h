#pragma once
// The texts KVB shows in message boxes and balloons.
#include <string>

namespace kvb::messages {

inline constexpr wchar_t Extracted[] = L"File has been sucessfully extracted";
inline constexpr wchar_t Imported[] = L"File has been sucessfully imported";
inline constexpr wchar_t Copied[] =
    L"Command Line Execution has been copied in memory. Just paste it ;)";
inline constexpr wchar_t ChooseBank[] = L"Choose a file in step 5 first.";
inline constexpr wchar_t NothingChosen[] =
    L"Choose your option, method and file first: there is no command line to copy yet.";
inline constexpr wchar_t ToolkitRunning[] =
    L"The toolkit is running: there is no command line to copy until it has finished.";
inline constexpr wchar_t ClipboardFailed[] =
    L"The command line could not be copied to the clipboard.";

inline std::wstring CannotStart(const std::wstring& program, const std::wstring& reason) {
    return L"Cannot start " + program + L": " + reason;
}

inline std::wstring Failed(bool extract, const std::wstring& exeName, unsigned long exitCode) {
    return std::wstring(L"File has not been ") + (extract ? L"extracted" : L"imported") + L": " +
           exeName + L" ended with exit code " + std::to_wstring(exitCode);
}

// An import names a bank folder that is not in the work folder.
inline std::wstring ImportFolderMissing(const std::wstring& folder) {
    return L"ERROR! Directory " + folder + L" must exist";
}

// A folder the user chose, by the step where it is chosen.
struct FolderStep {
    const wchar_t* name; // "game folder", "work folder"
    int step;
};
inline constexpr FolderStep GameFolderStep{L"game folder", 1};
inline constexpr FolderStep WorkFolderStep{L"work folder", 3};

inline std::wstring FolderMissing(const FolderStep& folder, const std::wstring& text) {
    const std::wstring step = L"choose it in step " + std::to_wstring(folder.step) + L".";
    if (text.empty()) {
        return std::wstring(L"No ") + folder.name + L" is chosen: " + step;
    }
    return std::wstring(L"The ") + folder.name + L" " + text + L" does not exist: " + step;
}

// The toolkit reads ANSI paths only; a name outside the code page on a drive without short
// names has none.
inline constexpr wchar_t NoAnsiNameReason[] =
    L" cannot be handed to the toolkit: its name has letters outside this system's code page "
    L"and its drive keeps no short (8.3) names.";

inline std::wstring FolderWithoutAnsiName(const FolderStep& folder, const std::wstring& path) {
    return std::wstring(L"The ") + folder.name + L" " + path + NoAnsiNameReason +
           L" Rename the folder, or move it to a drive with short names, then choose it in step " +
           std::to_wstring(folder.step) + L".";
}

inline std::wstring ToolFolderWithoutAnsiName(const std::wstring& path) {
    return L"KVB's folder " + path + NoAnsiNameReason +
           L" Rename the folder, or move KVB and the toolkit to a drive with short names.";
}

// config.ini could not be written; said once a session.
inline std::wstring StoreFailed(const std::wstring& file, const std::wstring& reason) {
    return L"Your choices could not be saved in " + file + L": " + reason +
           L". KVB tries again at your next choice; until then, what you choose now is not "
           L"remembered for the next start.";
}

// The balloon under a folder field. A game folder that holds none of the game's lookup tables:
inline constexpr wchar_t GameFolderHintTitle[] = L"Is this the game's folder?";
inline constexpr wchar_t GameFolderHintText[] =
    L"This folder holds no audio\\CONFIG\\BankLkup.dat. Choose the folder where ZRK Velmora is "
    L"installed: the one that holds the audio folder.";
// A field left with a text that names no folder, which leaving it has emptied:
inline constexpr wchar_t NoSuchFolderTitle[] = L"There is no such folder";

inline std::wstring NoSuchFolder(const std::wstring& typed) {
    return L"No folder " + typed +
           L" exists, so the field is empty again. Type the name of an existing folder, or "
           L"choose one with the button beside the field.";
}
} // namespace kvb::messages
