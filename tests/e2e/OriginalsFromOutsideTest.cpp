// Imports run from KVB.exe against the stand-in toolkit, the game's files checked on disk
// from outside: kept before the first import, given back after a failing one.
#include "tests/e2e/KvbSession.h"
#include "tests/fixtures/FixtureLog.h"

#include <map>

namespace kvb::e2e {
namespace {

using fixtures::FixtureConfig;
using fixtures::WriteFixtureConfig;

const std::map<std::string, std::string> GameFiles = {
    {"audio\\SFX\\FEET", std::string("feet\0bank\xFE", 10)},
    {"audio\\SFX\\GENRL", "general bank"},
    {"audio\\CONFIG\\BankLkup.dat", "sfx lookup table"},
};

class OriginalsFromOutside : public KvbTest {
protected:
    void SetUp() override {
        AddToolkit();
        for (const auto& [file, bytes] : GameFiles) {
            install.MakeFile("game\\" + file, bytes);
        }
        install.MakeFolder("work\\SFX\\FEET");
        install.MakeFolder("work\\SFX\\GENRL");
        ASSERT_TRUE(Start());
        ASSERT_TRUE(TypeText(Control("TxtDossZRK"), ShortForm(install.FilePath("game"))));
        ASSERT_TRUE(ClickControl("OptIMPORT"));
        ASSERT_TRUE(
            TypeText(Control("TxtDoss"), ShortForm(install.FilePath("work")), Typing::Replace));
        ASSERT_TRUE(ClickControl("OptSFX"));
    }

    // The stand-in's next import rewrites the game's bank and table and ends with this code.
    void NextImportEndsWith(unsigned long exitCode) const {
        FixtureConfig config;
        config.exitCode = exitCode;
        config.importRewrite = "imported";
        WriteFixtureConfig(install.FilePath("dunq_sfx.exe"), config);
    }
    std::optional<std::string> Game(const std::string& file) const {
        return ReadFile(install.FilePath("game\\" + file));
    }
    std::optional<std::string> Kept(const std::string& file) const {
        return ReadFile(install.FilePath("work\\originals\\" + file));
    }
    bool Import(int bank) {
        return SelectListItem(Control("LstFiles"), bank) && ClickControl("CmdStart");
    }
};

TEST_F(OriginalsFromOutside, AFirstImportKeepsTheBankAndTheTableByteForByte) {
    NextImportEndsWith(0);
    ASSERT_TRUE(Import(0));
    EXPECT_EQ(NextMessage(), "File has been sucessfully imported");
    EXPECT_EQ(Game("audio\\SFX\\FEET"), "imported");
    for (const char* file : {"audio\\SFX\\FEET", "audio\\CONFIG\\BankLkup.dat"}) {
        EXPECT_EQ(Kept(file), GameFiles.at(file)) << file;
    }
    EXPECT_EQ(Kept("audio\\SFX\\GENRL"), std::nullopt);
    EXPECT_TRUE(Quit());
}

TEST_F(OriginalsFromOutside, AFailingImportAnsweredYesLeavesTheGameAsBeforeTheFirstImport) {
    NextImportEndsWith(0);
    ASSERT_TRUE(Import(0));
    EXPECT_EQ(NextMessage(), "File has been sucessfully imported");
    NextImportEndsWith(3);
    ASSERT_TRUE(Import(1));
    const auto question = WaitForMessageBox(kvb->Id(), "KVB (Gui For DUNQ)");
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->text.starts_with(
        "File has not been imported: dunq_sfx.exe ended with exit code 3"))
        << question->text;
    EXPECT_EQ(question->buttonIds, (std::vector<int>{IDYES, IDNO}));
    ASSERT_TRUE(Answer(*question, IDYES));
    const auto report = NextMessage();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->starts_with("These game files were put back from ")) << *report;
    for (const auto& [file, bytes] : GameFiles) {
        EXPECT_EQ(Game(file), bytes) << file;
        EXPECT_EQ(Kept(file), bytes) << file;
    }
    EXPECT_EQ(ControlText("CmdStart"), "Import");
    EXPECT_TRUE(Quit());
}

// A logoff asked while a bank is kept is refused, so the copy is never cut halfway, and it
// ends whole; once KVB is idle again a logoff is let through.
TEST_F(OriginalsFromOutside, ALogoffDuringTheCopyIsRefusedAndTheCopyCompletes) {
    // Large enough that the copy lasts long after its partial file shows.
    std::string bank(512 << 20, '\0');
    for (std::size_t i = 0; i < bank.size(); i += 4096) {
        bank[i] = static_cast<char>(i >> 12);
    }
    install.MakeFile("game\\audio\\SFX\\FEET", bank);
    NextImportEndsWith(0);
    const std::string partial = install.FilePath("work\\originals\\audio\\SFX\\FEET.kvb-partial");
    const auto askLogoff = [this] {
        DWORD_PTR canEnd = 99;
        return ::SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                     DefaultTimeoutMs, &canEnd)
                   ? canEnd
                   : 99;
    };
    ASSERT_TRUE(Import(0));
    ASSERT_TRUE(
        WaitUntil([&] { return ::GetFileAttributesA(partial.c_str()) != INVALID_FILE_ATTRIBUTES; },
                  DefaultTimeoutMs, 1));
    EXPECT_EQ(askLogoff(), static_cast<DWORD_PTR>(FALSE));
    EXPECT_EQ(NextMessage(60000), "File has been sucessfully imported");
    EXPECT_TRUE(Kept("audio\\SFX\\FEET") == bank) << "the kept bank differs from the game's";
    EXPECT_EQ(askLogoff(), static_cast<DWORD_PTR>(TRUE));
    EXPECT_TRUE(Quit());
}

} // namespace
} // namespace kvb::e2e
