#pragma once
// The real host: Win32 calls, each checked and turned into a plain answer.
#include "host/Host.h"
#include "host/Win32FileStore.h"

namespace kvb {

class Win32Host : public Host {
public:
    void RunShell(WindowRef owner, const std::string& verb, const std::wstring& file,
                  const std::string& parameters, ShowCommand show) override;

    LaunchResult Launch(WindowRef owner, const std::string& program,
                        const std::string& arguments) override;
    WaitOutcome WaitForProcessOrInput(const StartedProcess* process,
                                      unsigned timeoutMilliseconds) override;
    WaitOutcome WaitForWorkerOrInput(const WorkerThread& worker,
                                     unsigned timeoutMilliseconds) override;
    void HoldOffSessionEnd(WindowRef owner, const std::wstring& reason) override;
    void AllowSessionEnd(WindowRef owner) override;

    ShortPathAnswer QueryShortPath(const std::wstring& path) override;
    std::wstring LongPath(const std::wstring& path) override;
    bool FolderExists(const std::wstring& path) override;
    bool FileExists(const std::wstring& path) override;
    bool MakeFolder(const std::wstring& path) override;
    std::wstring ExecutablePath() override;
    WriteAccess OpenForWriting(const std::wstring& path) override;
    std::wstring UserAppDataFolder() override;

    FileStore& Files() override { return files_; }

    std::optional<std::wstring> BrowseForFolder(WindowRef owner, const std::string& title,
                                                const std::wstring& initialFolder) override;
    std::optional<std::wstring> ShortcutTarget(const std::wstring& path) override;

    std::vector<ProcessEntry> Processes() override;

    std::wstring ReadProfileValue(const std::wstring& file, const std::string& section,
                                  const std::string& key, const std::wstring& fallback) override;
    ProfileWrite WriteProfileValue(const std::wstring& file, const std::string& section,
                                   const std::string& key, const std::wstring& value) override;
    void FlushProfile(const std::wstring& file) override;

    // Both memory blocks are filled before the clipboard is emptied, so a failed allocation leaves
    // the old contents in place.
    bool SetClipboardText(WindowRef owner, const std::wstring& text) override;
    std::optional<std::string> ClipboardText() override;

    void ShowMessage(WindowRef owner, const std::string& title, const std::wstring& text) override;
    bool AskYesNo(WindowRef owner, const std::string& title, const std::wstring& text) override;

    // The pixels are resized and zeroed first, so a failed capture leaves them black.
    bool CaptureScreen(int left, int top, int width, int height, Pixels24& into) override;

    void Sleep(unsigned milliseconds) override;

private:
    Win32FileStore files_;
};

} // namespace kvb
