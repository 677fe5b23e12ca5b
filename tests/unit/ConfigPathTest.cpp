// Where config.ini lives: beside the program when it can be written there, otherwise in the
// user's application-data folder, which keeps the settings once they moved there.
#include "settings/Settings.h"
#include "tests/support/InertHost.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kvb {
namespace {

constexpr wchar_t Beside[] = LR"(C:\Program Files\KVB\config.ini)";
constexpr wchar_t InAppData[] = LR"(C:\Users\Modder\AppData\Roaming\KVB\config.ini)";

class InstallHost : public test::InertHost {
public:
    std::wstring appData = LR"(C:\Users\Modder\AppData\Roaming)";
    std::set<std::wstring> files;
    std::set<std::wstring> writable; // files that can be opened (or made) for writing
    std::vector<std::wstring> probed;
    std::vector<std::wstring> made;

    std::wstring ExecutablePath() override { return LR"(C:\Program Files\KVB\KVB.exe)"; }
    std::wstring UserAppDataFolder() override { return appData; }
    bool FileExists(const std::wstring& path) override { return files.count(path) != 0; }
    bool CanWriteFile(const std::wstring& path) override {
        probed.push_back(path);
        return writable.count(path) != 0;
    }
    bool MakeFolder(const std::wstring& path) override {
        made.push_back(path);
        return true;
    }
};

struct Case {
    const char* name;
    bool besideExists;
    bool besideWritable;
    bool appDataExists;
    bool appDataKnown;
    const wchar_t* expected;
    bool probesBeside; // the probe may create the file: it must not run when AppData wins
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

const Case Cases[] = {
    {"FirstStartInAWritableFolder", false, true, false, true, Beside, true},
    {"WritableFolderWithItsFile", true, true, false, true, Beside, true},
    {"ReadOnlyFolder", false, false, false, true, InAppData, true},
    {"ReadOnlyFileBesideTheProgram", true, false, false, true, InAppData, true},
    {"SettingsAlreadyInAppDataStayThere", false, true, true, true, InAppData, false},
    {"AFileBesideTheProgramWinsOverAppData", true, true, true, true, Beside, true},
    {"ReadOnlyWithoutAnAppDataFolder", false, false, false, false, Beside, true},
};

class ConfigPath : public ::testing::TestWithParam<Case> {};

TEST_P(ConfigPath, ChoosesBesideOrAppData) {
    const Case& c = GetParam();
    InstallHost host;
    if (!c.appDataKnown) {
        host.appData.clear();
    }
    if (c.besideExists) {
        host.files.insert(Beside);
    }
    if (c.besideWritable) {
        host.writable.insert(Beside);
    }
    if (c.appDataExists) {
        host.files.insert(InAppData);
    }
    EXPECT_EQ(Settings::ConfigPath(host), c.expected);
    EXPECT_EQ(!host.probed.empty(), c.probesBeside);
    for (const std::wstring& probe : host.probed) {
        EXPECT_EQ(probe, Beside);
    }
    // The folder is made only when the settings go there.
    const bool toAppData = std::wstring(c.expected) == InAppData;
    EXPECT_EQ(host.made.size(), toAppData && !c.appDataExists ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Installs, ConfigPath, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvb
