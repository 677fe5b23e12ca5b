#pragma once
// A host that touches nothing and answers "no" to everything; tests override what they need.
#include "host/Host.h"

namespace kvb::test {

class InertHost : public Host {
public:
    void RunShell(WindowRef, const std::string&, const std::string&, const std::string&,
                  ShowCommand) override {}
    LaunchResult Launch(WindowRef, const std::string&, const std::string&) override { return {}; }
    WaitOutcome WaitForProcessOrInput(const StartedProcess*, unsigned) override {
        return WaitOutcome::TimedOut;
    }
    ShortPathAnswer QueryShortPath(const std::string&) override { return {}; }
    bool FolderExists(const std::string&) override { return false; }
    bool MakeFolder(const std::string&) override { return false; }
    std::string ExecutablePath() override { return {}; }
    bool FolderIsWritable(const std::string&) override { return false; }
    std::string UserAppDataFolder() override { return {}; }
    std::optional<std::string> BrowseForFolder(WindowRef, const std::string&,
                                               const std::string&) override {
        return std::nullopt;
    }
    std::vector<ProcessEntry> Processes() override { return {}; }
    std::string ReadProfileValue(const std::string&, const std::string&, const std::string&,
                                 const std::string& fallback) override {
        return fallback;
    }
    bool WriteProfileValue(const std::string&, const std::string&, const std::string&,
                           const std::string&) override {
        return false;
    }
    bool FlushProfile(const std::string&) override { return false; }
    bool SetClipboardText(WindowRef, const std::string&) override { return false; }
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
    void ShowMessage(WindowRef, const std::string&, const std::string&) override {}
    bool CaptureScreen(int, int, int, int, Pixels24&) override { return false; }
    void Sleep(unsigned) override {}
};

} // namespace kvb::test
