#pragma once
// KVB.exe installed in a fresh folder (with the stand-in toolkit when asked), started as a
// user starts it, its main window found.
#include "tests/e2e/driver/KvbDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kvb::e2e {

class KvbTest : public testing::Test {
protected:
    void TearDown() override;

    // Copies the two stand-ins beside KVB.exe.
    void AddToolkit();
    // config.ini beside KVB.exe with exactly these bytes.
    void WriteConfig(const std::string& bytes) { install.MakeFile("config.ini", bytes); }
    std::string Config() const { return ReadFile(install.FilePath("config.ini")).value_or(""); }
    // Starts KVB.exe (the one in the install folder unless another is named) and waits for
    // its main window; false when it never came.
    bool Start(const std::string& exePath = {});
    // Quits through the button and waits for the process to end.
    bool Quit();

    HWND Control(const std::string& name) const;
    bool ClickControl(const std::string& name) { return Click(Control(name)); }
    std::string ControlText(const std::string& name) const { return Text(Control(name)); }
    bool ControlVisible(const std::string& name) const { return IsVisible(Control(name)); }
    // The next message box of KVB, its text, answered with OK; nothing when none came.
    std::optional<std::string> NextMessage(unsigned timeoutMs = DefaultTimeoutMs);

    // config.ini in the user's application-data folder, where a read-only install keeps it.
    static std::string AppDataConfigPath();

    // The short form of a path as KVB sees it.
    static std::string ShortForm(const std::string& path);
    static std::string ShortForm(const std::wstring& path);
    // The long form, every short component spelt out, as config.ini keeps a chosen folder.
    static std::string LongForm(const std::string& path);
    static std::string LongForm(const std::wstring& path);

    Install install = Install::Fresh();
    std::optional<Process> kvb;
    HWND main = nullptr;
};

} // namespace kvb::e2e
