#pragma once
// A host that touches nothing and answers "no" to everything; tests override what they need.
#include "host/Host.h"

namespace kvb::test {

class InertHost : public Host {
public:
    void RunShell(WindowRef, const std::string&, const std::wstring&, const std::string&,
                  ShowCommand) override {}
    LaunchResult Launch(WindowRef, const std::string&, const std::string&) override { return {}; }
    WaitOutcome WaitForProcessOrInput(const StartedProcess*, unsigned) override {
        return WaitOutcome::TimedOut;
    }
    WaitOutcome WaitForWorkerOrInput(const WorkerThread&, unsigned) override {
        return WaitOutcome::TimedOut;
    }
    void HoldOffSessionEnd(WindowRef, const std::wstring&) override {}
    void AllowSessionEnd(WindowRef) override {}
    ShortPathAnswer QueryShortPath(const std::wstring&) override { return {}; }
    std::wstring LongPath(const std::wstring&) override { return {}; }
    bool FolderExists(const std::wstring&) override { return false; }
    bool FileExists(const std::wstring&) override { return false; }
    bool MakeFolder(const std::wstring&) override { return false; }
    std::wstring ExecutablePath() override { return {}; }
    WriteAccess OpenForWriting(const std::wstring&) override { return WriteAccess::Refused; }
    std::wstring UserAppDataFolder() override { return {}; }
    FileCopyResult CopyFileChecked(const std::wstring&, const std::wstring&) override { return {}; }
    std::optional<std::uint64_t> FileSize(const std::wstring&) override { return std::nullopt; }
    std::optional<std::uint64_t> FreeSpace(const std::wstring&) override { return std::nullopt; }
    std::vector<std::wstring> FilesUnder(const std::wstring&) override { return {}; }
    std::optional<std::wstring> BrowseForFolder(WindowRef, const std::string&,
                                                const std::wstring&) override {
        return std::nullopt;
    }
    std::optional<std::wstring> ShortcutTarget(const std::wstring&) override {
        return std::nullopt;
    }
    std::vector<ProcessEntry> Processes() override { return {}; }
    std::wstring ReadProfileValue(const std::wstring&, const std::string&, const std::string&,
                                  const std::wstring& fallback) override {
        return fallback;
    }
    ProfileWrite WriteProfileValue(const std::wstring&, const std::string&, const std::string&,
                                   const std::wstring&) override {
        return {};
    }
    void FlushProfile(const std::wstring&) override {}
    bool SetClipboardText(WindowRef, const std::wstring&) override { return false; }
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
    void ShowMessage(WindowRef, const std::string&, const std::wstring&) override {}
    bool AskYesNo(WindowRef, const std::string&, const std::wstring&) override { return false; }
    bool CaptureScreen(int, int, int, int, Pixels24&) override { return false; }
    void Sleep(unsigned) override {}
};

} // namespace kvb::test
