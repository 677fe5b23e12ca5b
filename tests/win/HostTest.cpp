// The host services against the real Win32 API, on temporary folders.
#include "host/Win32Host.h"
#include "settings/Settings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "toolkit/PathHelpers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

namespace kvb {
namespace {

using test::ChildProcess;
using test::ReadWholeFile;
using test::TempFolder;

std::string LongPathOf(const std::string& path) {
    char buffer[MAX_PATH];
    const DWORD length = ::GetLongPathNameA(path.c_str(), buffer, MAX_PATH);
    return length ? std::string(buffer, length) : std::string();
}

TEST(ShortPathOnWindows, ExistingFoldersGiveTheirShortForm) {
    Win32Host host;
    TempFolder temp;
    const std::string plain = temp.MakeFolder("plain");
    const std::string spaced = temp.MakeFolder("My Sound Mods");

    const std::string shortPlain = ShortPath(host, plain);
    EXPECT_FALSE(shortPlain.empty());
    EXPECT_EQ(LongPathOf(shortPlain), plain);

    const std::string shortSpaced = ShortPath(host, spaced);
    EXPECT_EQ(shortSpaced.find(' '), std::string::npos) << shortSpaced;
    EXPECT_EQ(LongPathOf(shortSpaced), spaced);

    // The host keeps a trailing backslash of the input.
    const std::string withSeparator = ShortPath(host, spaced + "\\");
    ASSERT_FALSE(withSeparator.empty());
    EXPECT_EQ(withSeparator.back(), '\\');
}

TEST(ShortPathOnWindows, MissingEmptyAndRoot) {
    Win32Host host;
    TempFolder temp;
    EXPECT_EQ(ShortPath(host, temp / "not here"), "");
    EXPECT_EQ(ShortPath(host, ""), "");
    EXPECT_EQ(ShortPath(host, "C:\\"), "C:\\");
}

TEST(FoldersOnWindows, ExistsAndMakeOneLevel) {
    Win32Host host;
    TempFolder temp;
    temp.WriteFile("a-file", "x");
    EXPECT_TRUE(host.FolderExists(temp.Path()));
    EXPECT_FALSE(host.FolderExists(temp / "a-file")); // a file is no folder
    EXPECT_FALSE(host.FolderExists(temp / "missing"));

    EXPECT_TRUE(host.MakeFolder(temp / "new"));
    EXPECT_TRUE(host.FolderExists(temp / "new"));
    EXPECT_FALSE(host.MakeFolder(temp / "new"));        // exists already
    EXPECT_FALSE(host.MakeFolder(temp / "no\\parent")); // one level only
    EXPECT_FALSE(host.FolderExists(temp / "no"));
}

TEST(ExecutableOnWindows, PathIsLongAndNamesThisProgram) {
    Win32Host host;
    const std::string path = host.ExecutablePath();
    EXPECT_EQ(path, LongPathOf(path));
    EXPECT_NE(UpString(path).find("KVB_WIN_TESTS.EXE"), std::string::npos) << path;
}

TEST(ProcessesOnWindows, SnapshotFindsAChildProcess) {
    Win32Host host;
    ChildProcess child(std::string("\"") + KVB_FIXTURES_DIR "\\dunq_sfx.exe\"",
                       "KVB_FIXTURE_SLEEP_MS=20000");
    ASSERT_NE(child.Id(), 0u);

    const auto processes = host.Processes();
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [&](const ProcessEntry& e) { return e.id == child.Id(); });
    ASSERT_NE(found, processes.end());
    EXPECT_EQ(UpString(found->exeFile.substr(found->exeFile.find_last_of("\\:") + 1)),
              "DUNQ_SFX.EXE");
    EXPECT_TRUE(std::any_of(processes.begin(), processes.end(),
                            [](const ProcessEntry& e) { return e.id == ::GetCurrentProcessId(); }));
}

TEST(SettingsFileOnWindows, StoresGiveTheIniLayout) {
    Win32Host host;
    TempFolder temp;
    const std::string path = temp / "config.ini";
    Settings settings(host, path);

    settings.Store("dossexportimport", "C:\\TEMP");
    EXPECT_EQ(ReadWholeFile(path), "[config]\r\ndossexportimport=C:\\TEMP\r\n");

    settings.Store("option", "extract");
    settings.Store("method", "sfx");
    settings.Store("dossexportimport", ""); // rewritten in its own line
    EXPECT_EQ(ReadWholeFile(path),
              "[config]\r\ndossexportimport=\r\noption=extract\r\nmethod=sfx\r\n");

    EXPECT_EQ(settings.Read("option", "none"), "extract");
    EXPECT_EQ(settings.Read("dossier", "fallback"), "fallback");
    EXPECT_EQ(settings.Read("dossexportimport", "C:\\Temp"), "");
}

TEST(SettingsFileOnWindows, ConfigBesideTheProgramOrInAppDataWhenReadOnly) {
    Win32Host host;
    const std::string beside = DirectoryOf(host.ExecutablePath()) + "config.ini";
    EXPECT_EQ(Settings::ConfigPath(host), beside);

    class ReadOnlyInstall : public Win32Host {
    public:
        bool FolderIsWritable(const std::string&) override { return false; }
    } readOnly;
    const std::string appData = readOnly.UserAppDataFolder();
    ASSERT_FALSE(appData.empty());
    EXPECT_EQ(Settings::ConfigPath(readOnly), appData + "\\KVB\\config.ini");
    EXPECT_TRUE(readOnly.FolderExists(appData + "\\KVB"));
}

TEST(FoldersOnWindows, WritableProbeLeavesNothingBehind) {
    Win32Host host;
    TempFolder temp;
    EXPECT_TRUE(host.FolderIsWritable(temp.Path()));
    EXPECT_FALSE(host.FolderIsWritable(temp / "missing"));
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((temp / "*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    if (search != INVALID_HANDLE_VALUE) {
        ::FindClose(search);
    }
}

TEST(ClipboardOnWindows, TextRoundTrip) {
    Win32Host host;
    const std::string text = "C:\\KVB\\dunq_sfx.exe -e D:\\GAMES\\ZRKVEL~1\\audio\\SFX\\GENRL";
    ASSERT_TRUE(host.SetClipboardText(nullptr, text));
    EXPECT_EQ(host.ClipboardText(), text);
    ASSERT_TRUE(host.SetClipboardText(nullptr, "second"));
    EXPECT_EQ(host.ClipboardText(), "second");
}

} // namespace
} // namespace kvb
