#pragma once
// The real host, except for what would block or leave the test process: shell execution,
// message boxes and the folder picker are recorded and answered from a script.
#include "host/Win32Host.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kvb::test {

struct ShellCall {
    WindowRef owner;
    std::string verb;
    std::string file;
    std::string parameters;
    ShowCommand show;
};

struct PickerCall {
    WindowRef owner;
    std::string title;
    std::string initialFolder;
};

class RecordingHost : public Win32Host {
public:
    void RunShell(WindowRef owner, const std::string& verb, const std::string& file,
                  const std::string& parameters, ShowCommand show) override;
    std::optional<std::string> BrowseForFolder(WindowRef owner, const std::string& title,
                                               const std::string& initialFolder) override;
    void ShowMessage(WindowRef owner, const std::string& title, const std::string& text) override;
    std::string ExecutablePath() override;

    // The program seems to run from here, so config.ini lands beside it.
    std::optional<std::string> executablePath;
    // Answers for the next pickers, in order; nothing left means cancel.
    std::deque<std::optional<std::string>> pickerAnswers;

    std::vector<ShellCall> shellCalls;
    std::vector<PickerCall> pickerCalls;
    std::vector<std::string> messages; // "title|text"
};

} // namespace kvb::test
