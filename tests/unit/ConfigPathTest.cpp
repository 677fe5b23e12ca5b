// Where config.ini lives: beside the program when it can be written there, otherwise in the
// user's application-data folder, which keeps the settings once they moved there.
#include "settings/Settings.h"
#include "tests/support/InertHost.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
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
    int inUseAnswers = 0;            // opens of a writable file refused as in use first
    std::vector<std::wstring> probed;
    std::vector<std::wstring> made;
    std::vector<unsigned> slept;
    // The files' contents: file -> key -> value.
    std::map<std::wstring, std::map<std::string, std::wstring>> profiles;
    std::vector<std::pair<std::wstring, std::wstring>> written; // file, key=value

    std::wstring ExecutablePath() override { return LR"(C:\Program Files\KVB\KVB.exe)"; }
    std::wstring UserAppDataFolder() override { return appData; }
    bool FileExists(const std::wstring& path) override { return files.count(path) != 0; }
    WriteAccess OpenForWriting(const std::wstring& path) override {
        probed.push_back(path);
        if (inUseAnswers > 0) {
            --inUseAnswers;
            return WriteAccess::InUse;
        }
        return writable.count(path) != 0 ? WriteAccess::Granted : WriteAccess::Refused;
    }
    bool MakeFolder(const std::wstring& path) override {
        made.push_back(path);
        return true;
    }
    void Sleep(unsigned milliseconds) override { slept.push_back(milliseconds); }
    std::wstring ReadProfileValue(const std::wstring& file, const std::string&,
                                  const std::string& key, const std::wstring& fallback) override {
        const auto& values = profiles[file];
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
    ProfileWrite WriteProfileValue(const std::wstring& file, const std::string&,
                                   const std::string& key, const std::wstring& value) override {
        profiles[file][key] = value;
        files.insert(file);
        written.emplace_back(file, std::wstring(key.begin(), key.end()) + L"=" + value);
        return {true, false, {}};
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

// A file another program holds for a moment is asked again, a little later each time; one
// that stays held is still no read-only file.
TEST(ConfigPathInUse, IsAskedAgainBeforeItCounts) {
    const struct {
        const char* what;
        bool writable;
        int inUseAnswers;
        const wchar_t* expected;
        std::size_t probes;
    } cases[] = {
        {"free after three tries", true, 3, Beside, 4},
        {"read-only once free", false, 3, InAppData, 4},
        {"held longer than the tries", true, 100, Beside, 11},
    };
    for (const auto& c : cases) {
        InstallHost host;
        host.files.insert(Beside);
        if (c.writable) {
            host.writable.insert(Beside);
        }
        host.inUseAnswers = c.inUseAnswers;
        EXPECT_EQ(Settings::ConfigPath(host), c.expected) << c.what;
        EXPECT_EQ(host.probed.size(), c.probes) << c.what;
        EXPECT_EQ(host.slept, std::vector<unsigned>(c.probes - 1, 50u)) << c.what;
    }
}

// A read-only config.ini beside the program gives the first start in AppData its values; the
// first store takes them over with the change, and nothing is written beside the program.
TEST(StartingValues, ComeFromAReadOnlyFileBesideTheProgram) {
    InstallHost host;
    host.files.insert(Beside);
    host.profiles[Beside] = {{"dossexportimport", L"D:\\Mods"}, {"option", L"import"},
                             {"dossier", L""}};
    const auto settings = Settings::Open(host);
    EXPECT_EQ(settings->Path(), InAppData);
    EXPECT_EQ(settings->Read("dossexportimport", L"C:\\Temp"), L"D:\\Mods");
    EXPECT_EQ(settings->Read("dossier", L"fallback"), L"");
    EXPECT_EQ(settings->Read("method", L"none"), L"none");
    EXPECT_TRUE(host.written.empty());

    settings->Store("method", L"sfx");
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {InAppData, L"dossier="}, {InAppData, L"dossexportimport=D:\\Mods"},
        {InAppData, L"option=import"}, {InAppData, L"method=sfx"}};
    EXPECT_EQ(host.written, expected);
    EXPECT_EQ(settings->Read("option", L""), L"import");

    settings->Store("option", L"extract");
    EXPECT_EQ(host.written.size(), expected.size() + 1) << "the values are taken over once";
    EXPECT_EQ(settings->Read("option", L""), L"extract");
}

TEST(StartingValues, AreNotTakenWhereTheSettingsAreAlready) {
    const struct {
        const char* what;
        bool besideExists;
        bool besideWritable;
        bool appDataExists;
    } cases[] = {
        {"the file beside the program can be written", true, true, false},
        {"AppData holds the settings already", true, false, true},
        {"no file beside the program", false, false, false},
    };
    for (const auto& c : cases) {
        InstallHost host;
        if (c.besideExists) {
            host.files.insert(Beside);
            host.profiles[Beside] = {{"option", L"import"}};
        }
        if (c.besideWritable) {
            host.writable.insert(Beside);
        }
        if (c.appDataExists) {
            host.files.insert(InAppData);
            host.profiles[InAppData] = {{"option", L"extract"}};
        }
        const auto settings = Settings::Open(host);
        settings->Store("method", L"sfx");
        EXPECT_EQ(host.written.size(), 1u) << c.what;
        EXPECT_EQ(settings->Read("option", L""),
                  c.besideWritable ? L"import" : (c.appDataExists ? L"extract" : L""))
            << c.what;
    }
}

} // namespace
} // namespace kvb
