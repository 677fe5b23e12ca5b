#pragma once
// The real host, except for what would block or leave the test process: shell execution,
// message boxes and the folder picker are recorded and answered from a script.
#include "host/Win32Host.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvb::test {

struct ShellCall {
    WindowRef owner;
    std::string verb;
    std::wstring file;
    std::string parameters;
    ShowCommand show;
};

struct PickerCall {
    WindowRef owner;
    std::string title;
    std::wstring initialFolder;
};

class RecordingHost : public Win32Host {
public:
    void RunShell(WindowRef owner, const std::string& verb, const std::wstring& file,
                  const std::string& parameters, ShowCommand show) override;
    std::optional<std::wstring> BrowseForFolder(WindowRef owner, const std::string& title,
                                                const std::wstring& initialFolder) override;
    void ShowMessage(WindowRef owner, const std::string& title, const std::wstring& text) override;
    bool AskYesNo(WindowRef owner, const std::string& title, const std::wstring& text) override;
    std::wstring ExecutablePath() override;
    std::optional<std::uint64_t> FreeSpace(const std::wstring& folder) override;
    void HoldOffSessionEnd(WindowRef owner, const std::wstring& reason) override;
    void AllowSessionEnd(WindowRef owner) override;

    // The program seems to run from here, so config.ini lands beside it.
    std::optional<std::wstring> executablePath;
    // Answers for the next pickers, in order; nothing left means cancel.
    std::deque<std::optional<std::wstring>> pickerAnswers;
    // Runs inside each picker and message box, while the user would be looking at it.
    std::function<void()> whileOpen;
    // Answers for the next Yes/No questions, in order; nothing left means No.
    std::deque<bool> yesNoAnswers;
    // The drive seems to have this much room left.
    std::optional<std::uint64_t> freeSpace;
    // Checked copies meet a full disk once this many bytes of them are written, all copies
    // counted together.
    std::optional<std::uint64_t> diskFullAfterBytes;
    // Each piece of a checked copy takes this much longer, as on a slow drive.
    unsigned copyPieceDelayMs = 0;
    // Runs in the copying thread before each piece of a checked copy is written.
    std::function<void()> beforeCopyPiece;

    // Why a logoff is held off for now, as the system would show it; none while one may go
    // ahead. Some systems (Wine) keep no reasons to ask back.
    std::optional<std::wstring> sessionEndHeldOff;

    std::vector<ShellCall> shellCalls;
    std::vector<PickerCall> pickerCalls;
    std::vector<std::string> messages; // "title|text", the text in UTF-8; questions too

protected:
    unsigned long WriteCopyPiece(void* file, const void* bytes, unsigned long size) override;

private:
    std::uint64_t copiedBytes_ = 0;
};

} // namespace kvb::test
