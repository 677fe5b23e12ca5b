// An install whose folder or config.ini refuses writes keeps its settings in the user's
// application-data folder. The folders that really refuse writes are made by
// readonly-install.sh, which alone runs these cases, as a user who is not root: root writes
// through the permission bits, and under Wine through the read-only attribute too.
#include "tests/e2e/KvbSession.h"

#include <cstdlib>

namespace kvb::e2e {
namespace {

class ReadOnlyInstall : public KvbTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(Prepared().empty()) << "readonly-install.sh names the prepared folder";
        ::DeleteFileA(AppDataConfigPath().c_str());
        game.MakeFolder("ZRK Velmora");
        gameShort = ShortForm(game.FilePath("ZRK Velmora"));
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
    static std::string Exe() { return Prepared() + "\\KVB.exe"; }
    std::string AppDataConfig() const { return ReadFile(AppDataConfigPath()).value_or(""); }

    // The choices, Quit, then what AppData holds, and a restart that finds them again.
    void ChooseAndRestart(const std::string& expectedConfig) {
        ASSERT_TRUE(TypeText(Control("TxtDossZRK"), gameShort, Typing::Replace));
        ASSERT_TRUE(ClickControl("OptIMPORT"));
        ASSERT_TRUE(ClickControl("OptSTREAM"));
        ASSERT_TRUE(Quit());
        EXPECT_EQ(AppDataConfig(), expectedConfig);

        ASSERT_TRUE(Start(Exe()));
        EXPECT_EQ(ControlText("TxtDossZRK"), gameShort);
        EXPECT_TRUE(IsChecked(Control("OptIMPORT")));
        EXPECT_TRUE(IsChecked(Control("OptSTREAM")));
        EXPECT_EQ(ControlText("CmdStart"), "Import");
        ASSERT_TRUE(Quit());
    }

    Install game = Install::Fresh();
    std::string gameShort;
};

TEST_F(ReadOnlyInstall, AFolderThatRefusesWritesKeepsTheSettingsInAppData) {
    ASSERT_TRUE(Start(Exe()));
    ChooseAndRestart("[config]\r\ndossier=" + gameShort + "\r\noption=import\r\nmethod=stream\r\n");
    EXPECT_FALSE(ReadFile(Prepared() + "\\config.ini")) << "nothing beside the program";
}

// The script wrote the file beside the program with a work folder of its own, Extract and SFX.
TEST_F(ReadOnlyInstall, AReadOnlyConfigBesideTheProgramGivesTheStartingValues) {
    const std::string beside = Prepared() + "\\config.ini";
    const auto before = ReadFile(beside);
    ASSERT_TRUE(before);
    const std::string work = Prepared() + "\\work";
    ASSERT_TRUE(Start(Exe()));
    EXPECT_EQ(ControlText("TxtDoss"), work);
    EXPECT_TRUE(IsChecked(Control("OptEXTRACT")));
    EXPECT_TRUE(IsChecked(Control("OptSFX")));
    EXPECT_EQ(ListItems(Control("LstFiles")).size(), 9u);
    EXPECT_EQ(ControlText("CmdStart"), "Extract");

    ChooseAndRestart("[config]\r\ndossexportimport=" + work +
                     "\r\noption=import\r\nmethod=stream\r\ndossier=" + gameShort + "\r\n");
    EXPECT_EQ(ReadFile(beside), before);
}

} // namespace
} // namespace kvb::e2e
