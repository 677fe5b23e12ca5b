#pragma once
// The real host, except for what would block or leave the test process: shell execution,
// message boxes and the folder picker are recorded and answered from a script.
#include "host/Win32Host.h"
#include "tests/support/FakeFileStore.h"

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
    FileStore& Files() override { return files; }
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
    // The real file store, with the faults a test sets.
    FakeFileStore files;

    // Why a logoff is held off for now, as the system would show it; none while one may go
    // ahead. Some systems (Wine) keep no reasons to ask back.
    std::optional<std::wstring> sessionEndHeldOff;

    std::vector<ShellCall> shellCalls;
    std::vector<PickerCall> pickerCalls;
    std::vector<std::string> messages; // "title|text", the text in UTF-8; questions too
};

} // namespace kvb::test
