#pragma once
// A host that touches nothing and answers "no" to everything; tests override what they need.
// Its code page is a stand-in for a Western one: a character fits when it is below 256.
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
    ShortPathAnswer QueryShortPath(const std::wstring&) override { return {}; }
    bool FolderExists(const std::wstring&) override { return false; }
    bool FileExists(const std::wstring&) override { return false; }
    bool MakeFolder(const std::wstring&) override { return false; }
    std::wstring ExecutablePath() override { return {}; }
    bool CanWriteFile(const std::wstring&) override { return false; }
    std::wstring UserAppDataFolder() override { return {}; }
    FileCopyResult CopyFileChecked(const std::wstring&, const std::wstring&) override { return {}; }
    std::optional<std::uint64_t> FileSize(const std::wstring&) override { return std::nullopt; }
    std::optional<std::uint64_t> FreeSpace(const std::wstring&) override { return std::nullopt; }
    std::vector<std::wstring> FilesUnder(const std::wstring&) override { return {}; }
    std::optional<std::string> ToCodePage(const std::wstring& text) override {
        std::string narrow;
        for (const wchar_t c : text) {
            if (static_cast<unsigned>(c) > 0xFF) {
                return std::nullopt;
            }
            narrow += static_cast<char>(c);
        }
        return narrow;
    }
    std::wstring FromCodePage(const std::string& text) override {
        std::wstring wide;
        for (const char c : text) {
            wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
        }
        return wide;
    }
    std::optional<std::wstring> BrowseForFolder(WindowRef, const std::string&,
                                                const std::wstring&) override {
        return std::nullopt;
    }
    std::vector<ProcessEntry> Processes() override { return {}; }
    std::string ReadProfileValue(const std::wstring&, const std::string&, const std::string&,
                                 const std::string& fallback) override {
        return fallback;
    }
    bool WriteProfileValue(const std::wstring&, const std::string&, const std::string&,
                           const std::string&) override {
        return false;
    }
    bool FlushProfile(const std::wstring&) override { return false; }
    bool SetClipboardText(WindowRef, const std::string&) override { return false; }
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
    void ShowMessage(WindowRef, const std::string&, const std::wstring&) override {}
    bool AskYesNo(WindowRef, const std::string&, const std::wstring&) override { return false; }
    bool CaptureScreen(int, int, int, int, Pixels24&) override { return false; }
    void Sleep(unsigned) override {}
};

} // namespace kvb::test
