/*
 * Gives the code under test fixed answers without asking the system: paths come back empty,
 * questions are refused and pickers are cancelled. Nothing a caller passes in is kept, so a value
 * written to the profile is not found by a later read. The file store is the exception, being a
 * real one owned by the host.
 */
#pragma once
// A host that touches nothing and answers "no" to everything; tests override what they need.
#include "host/Host.h"
#include "host/Win32FileStore.h"

namespace kvb::test {

class InertHost : public Host {
public:
    void RunShell(WindowRef, const std::string&, const std::wstring&, const std::string&,
                  ShowCommand) override {}
    LaunchResult Launch(WindowRef, const std::string&, const std::string&) override { return {}; }
    // Returns at once, whatever time was asked for. A loop that goes on until it sees another
    // outcome never ends on this host, so a test of such a loop must override this.
    WaitOutcome WaitForProcessOrInput(const StartedProcess*, unsigned) override {
        return WaitOutcome::TimedOut;
    }
    WaitOutcome WaitForWorkerOrInput(const WorkerThread&, unsigned) override {
        return WaitOutcome::TimedOut;
    }
    void HoldOffSessionEnd(WindowRef, const std::wstring&) override {}
    void AllowSessionEnd(WindowRef) override {}
    ShortPathAnswer QueryShortPath(const std::wstring&) override { return {}; }
    // The answer is empty even for a path that is long already, so a caller can't count on getting
    // its own text back.
    std::wstring LongPath(const std::wstring&) override { return {}; }
    bool FolderExists(const std::wstring&) override { return false; }
    bool FileExists(const std::wstring&) override { return false; }
    bool MakeFolder(const std::wstring&) override { return false; }
    std::wstring ExecutablePath() override { return {}; }
    WriteAccess OpenForWriting(const std::wstring&) override { return WriteAccess::Refused; }
    std::wstring UserAppDataFolder() override { return {}; }
    FileStore& Files() override { return files_; }
    std::optional<std::wstring> BrowseForFolder(WindowRef, const std::string&,
                                                const std::wstring&) override {
        return std::nullopt;
    }
    std::optional<std::wstring> ShortcutTarget(const std::wstring&) override {
        return std::nullopt;
    }
    std::vector<ProcessEntry> Processes() override { return {}; }
    // Each key reads as missing, so the caller works with its own defaults.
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
    // The picture stays as the caller passed it in.
    bool CaptureScreen(int, int, int, int, Pixels24&) override { return false; }
    void Sleep(unsigned) override {}

private:
    // No test that uses this host reaches a file; the real store keeps it honest if one does.
    Win32FileStore files_;
};

} // namespace kvb::test
