// An install whose folder or config.ini refuses writes keeps its settings in the user's
// application-data folder, and a file already there stays in use. The folders that really
// refuse writes are made by readonly-install.sh: as root under Wine neither the read-only
// attribute nor permission bits stop a write, the immutable flag does.
#include "tests/e2e/KvbSession.h"

#include <cstdlib>

namespace kvb::e2e {
namespace {

constexpr char ConfigAfterChoices[] = "[config]\r\ndossexportimport=";

class ReadOnlyInstall : public KvbTest {
protected:
    void SetUp() override {
        ::DeleteFileA(AppDataConfigPath().c_str());
        game.MakeFolder("ZRK Velmora");
    }
    void TearDown() override {
        KvbTest::TearDown();
        ::DeleteFileA(AppDataConfigPath().c_str());
    }

    // The folder the script prepared and made read-only, with KVB.exe in it.
    static std::string Prepared() {
        const char* folder = std::getenv("KVB_READONLY_INSTALL");
        return folder ? folder : "";
    }
    std::string AppDataConfig() const { return ReadFile(AppDataConfigPath()).value_or(""); }

    // First start, the choices, Quit, and a restart that finds them again.
    void ChoicesSurviveARestart(const std::string& exe) {
        ASSERT_TRUE(Start(exe));
        const std::string gameShort = ShortForm(game.FilePath("ZRK Velmora"));
        ASSERT_TRUE(TypeText(Control("TxtDossZRK"), gameShort));
        ASSERT_TRUE(ClickControl("OptIMPORT"));
        ASSERT_TRUE(ClickControl("OptSTREAM"));
        ASSERT_TRUE(Quit());
        const std::string config = AppDataConfig();
        EXPECT_TRUE(config.starts_with(ConfigAfterChoices)) << config;
        for (const std::string& line :
             {"\r\ndossier=" + gameShort + "\r\n", std::string("\r\noption=import\r\n"),
              std::string("\r\nmethod=stream\r\n")}) {
            EXPECT_NE(config.find(line), std::string::npos) << config;
        }

        ASSERT_TRUE(Start(exe));
        EXPECT_EQ(ControlText("TxtDossZRK"), gameShort);
        EXPECT_TRUE(IsChecked(Control("OptIMPORT")));
        EXPECT_TRUE(IsChecked(Control("OptSTREAM")));
        EXPECT_EQ(ControlText("CmdStart"), "Import");
        ASSERT_TRUE(Quit());
    }

    Install game = Install::Fresh();
};

TEST_F(ReadOnlyInstall, AFolderThatRefusesWritesKeepsTheSettingsInAppData) {
    if (Prepared().empty()) {
        GTEST_SKIP() << "run by readonly-install.sh, which makes the folder read-only";
    }
    const std::string exe = Prepared() + "\\KVB.exe";
    ChoicesSurviveARestart(exe);
    EXPECT_FALSE(ReadFile(Prepared() + "\\config.ini")) << "nothing beside the program";
}

TEST_F(ReadOnlyInstall, AReadOnlyConfigBesideTheProgramIsLeftAsItIs) {
    if (Prepared().empty()) {
        GTEST_SKIP() << "run by readonly-install.sh, which makes config.ini read-only";
    }
    const std::string beside = Prepared() + "\\config.ini";
    const auto before = ReadFile(beside);
    ASSERT_TRUE(before);
    ChoicesSurviveARestart(Prepared() + "\\KVB.exe");
    EXPECT_EQ(ReadFile(beside), before);
}

// A folder that became writable later must not make the settings vanish.
TEST_F(ReadOnlyInstall, SettingsAlreadyInAppDataStayInUse) {
    const std::string saved = "[config]\r\noption=extract\r\nmethod=sfx\r\n";
    const std::string appData = AppDataConfigPath();
    ::CreateDirectoryA(appData.substr(0, appData.rfind('\\')).c_str(), nullptr);
    {
        const FileHandle file(::CreateFileA(appData.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(file && ::WriteFile(file.Get(), saved.data(), static_cast<DWORD>(saved.size()),
                                        &written, nullptr));
    }
    ASSERT_TRUE(Start());
    EXPECT_TRUE(IsChecked(Control("OptEXTRACT")));
    EXPECT_TRUE(IsChecked(Control("OptSFX")));
    ASSERT_TRUE(ClickControl("OptSTREAM"));
    ASSERT_TRUE(Quit());
    EXPECT_NE(AppDataConfig().find("\r\nmethod=stream\r\n"), std::string::npos) << AppDataConfig();
    EXPECT_FALSE(ReadFile(install.FilePath("config.ini"))) << "nothing beside the program";
}

} // namespace
} // namespace kvb::e2e
