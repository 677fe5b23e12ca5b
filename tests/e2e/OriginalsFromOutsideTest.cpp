// Imports run from KVB.exe against the stand-in toolkit, the game's files checked on disk
// from outside: kept before an import, and after a failing one answered Yes, the game holds
// exactly what it held before that import, every other file of it untouched.
#include "tests/e2e/KvbSession.h"
#include "tests/fixtures/FixtureLog.h"

#include <windows.h>

#include <functional>
#include <map>

namespace kvb::e2e {
namespace {

using fixtures::FixtureConfig;
using fixtures::WriteFixtureConfig;

using GameBytes = std::map<std::string, std::string>;

const GameBytes GameFiles = {
    {"audio\\SFX\\FEET", std::string("feet\0bank\xFE", 10)}, {"audio\\SFX\\GENRL", "general bank"},
    {"audio\\CONFIG\\BankLkup.dat", "sfx lookup table"},     {"audio\\streams\\RE", "stream bank"},
    {"audio\\CONFIG\\TrakLkup.dat", "stream lookup table"},
};

constexpr int Feet = 0;
constexpr int Re = 13; // in the STREAM list

class OriginalsFromOutside : public KvbTest {
public:
    void SetUp() override {
        AddToolkit();
        for (const char* game : {"game", "game2"}) {
            for (const auto& [file, bytes] : GameFiles) {
                install.MakeFile(std::string(game) + "\\" + file, game + std::string(":") + bytes);
            }
        }
        for (const char* work : {"work", "work2"}) {
            for (const char* bank : {"\\SFX\\FEET", "\\SFX\\GENRL", "\\streams\\RE"}) {
                install.MakeFolder(work + std::string(bank));
            }
        }
        ASSERT_TRUE(Start());
        ASSERT_TRUE(TypeText(Control("TxtDossZRK"), ShortForm(install.FilePath("game"))));
        ASSERT_TRUE(ClickControl("OptIMPORT"));
        ChooseFolders("game", "work");
    }

    void ChooseFolders(const std::string& game, const std::string& work) {
        ASSERT_TRUE(
            TypeText(Control("TxtDossZRK"), ShortForm(install.FilePath(game)), Typing::Replace));
        ASSERT_TRUE(
            TypeText(Control("TxtDoss"), ShortForm(install.FilePath(work)), Typing::Replace));
    }

    // The stand-in's next imports rewrite the game's bank and table and end with this code.
    void ImportsEndWith(unsigned long exitCode) const {
        FixtureConfig config;
        config.exitCode = exitCode;
        config.importRewrite = "imported";
        for (const char* tool : {"dunq_sfx.exe", "dunq_stream.exe"}) {
            WriteFixtureConfig(install.FilePath(tool), config);
        }
    }
    bool Import(bool sfx, int bank) {
        return ClickControl(sfx ? "OptSFX" : "OptSTREAM") &&
               SelectListItem(Control("LstFiles"), bank) && ClickControl("CmdStart");
    }
    bool ImportSucceeds(bool sfx, int bank) {
        ImportsEndWith(0);
        if (!Import(sfx, bank)) {
            return false;
        }
        const auto message = NextMessage();
        return message && message->starts_with("File has been sucessfully imported");
    }
    // The question after a failing import; its text.
    std::string ImportFailsAnswered(bool sfx, int bank, bool yes) {
        ImportsEndWith(3);
        if (!Import(sfx, bank)) {
            return {};
        }
        const auto question = WaitForMessageBox(kvb->Id(), "KVB (Gui For DUNQ)");
        if (!question || question->buttonIds != std::vector<int>{IDYES, IDNO}) {
            return {};
        }
        Answer(*question, yes ? IDYES : IDNO);
        if (yes) {
            NextMessage();
        }
        return question->text;
    }

    GameBytes Game(const std::string& game) const {
        GameBytes bytes;
        for (const auto& [file, ignored] : GameFiles) {
            bytes[file] = ReadFile(install.FilePath(game + "\\" + file)).value_or("(missing)");
        }
        return bytes;
    }
    std::vector<std::string> FilesIn(const std::string& folder) const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found = {};
        const HANDLE search = ::FindFirstFileA((install.FilePath(folder) + "\\*").c_str(), &found);
        for (bool more = search != INVALID_HANDLE_VALUE; more;
             more = ::FindNextFileA(search, &found) != 0) {
            if (found.cFileName[0] != '.') {
                names.push_back(found.cFileName);
            }
        }
        if (search != INVALID_HANDLE_VALUE) {
            ::FindClose(search);
        }
        return names;
    }
    void Plant(const std::string& file, const std::string& bytes) const {
        install.MakeFile(file, bytes);
    }
    // The one game's folder of originals, below the settings folder.
    std::string OriginalsOfTheGame() const {
        const auto games = FilesIn("originals");
        return games.size() == 1 ? "originals\\" + games[0] : std::string("(none or many)");
    }
};

// A successful import (STREAM RE, or SFX FEET), what happens then, and a failing SFX import
// answered Yes. The game then holds what it held before the failing import; or, where the
// first import was of the same kind, what it held before that one.
struct PutBackCase {
    const char* name;
    std::function<void(OriginalsFromOutside&)> between;
    bool firstSfx = false;
    int failingBank = Feet;
    const char* failingGame = "game";
    friend void PrintTo(const PutBackCase& c, std::ostream* out) { *out << c.name; }
};

class PutBack : public OriginalsFromOutside, public ::testing::WithParamInterface<PutBackCase> {};

const PutBackCase PutBackCases[] = {
    // The kinds share no lookup table: the STREAM mod stays.
    {"AStreamModStaysWhenAnSfxImportFails",
     [](OriginalsFromOutside& t) { ASSERT_TRUE(t.ImportSucceeds(false, Re)); }},
    // Only files the record names go back.
    {"StrayFilesInTheOriginalsStayOutOfTheGame",
     [](OriginalsFromOutside& t) {
         const std::string kept = t.OriginalsOfTheGame();
         t.Plant(kept + "\\Thumbs.db", "thumbnails");
         t.Plant(kept + "\\audio\\SFX\\GENRL", "a stray bank");
         t.Plant(kept + "\\audio\\CONFIG\\TrakLkup.dat", "a stray table");
     }},
    // An update after the keep: the updated files come back, not the older ones.
    {"AGameUpdatedBetweenImportsGetsItsUpdatedFilesBack",
     [](OriginalsFromOutside& t) {
         t.Plant("game\\audio\\SFX\\FEET", "updated feet bank");
         t.Plant("game\\audio\\CONFIG\\BankLkup.dat", "updated sfx table");
     },
     true},
    // The same work folder with another copy of the game: its own files, never the first's.
    {"ASecondGameFolderGetsItsOwnFilesBack",
     [](OriginalsFromOutside& t) { t.ChooseFolders("game2", "work"); }, true, Feet, "game2"},
    // Another work folder for the same game: the modded file is no original.
    {"ASecondWorkFolderForTheSameGameKeepsNoModdedFile",
     [](OriginalsFromOutside& t) { t.ChooseFolders("game", "work2"); }, true},
    // A crash left partial copies beside the originals and the game's files.
    {"ACrashLeftoverPartialIsNoOriginal",
     [](OriginalsFromOutside& t) {
         const std::string kept = t.OriginalsOfTheGame();
         t.Plant(kept + "\\audio\\SFX\\GENRL.kvb-partial", "half a bank");
         t.Plant(kept + "\\audio\\SFX\\FEET.kvb-partial", "half a bank");
         t.Plant("game\\audio\\SFX\\FEET.kvb-partial", "half a bank");
     },
     false, 1},
};

TEST_P(PutBack, YesLeavesTheGameAsBeforeTheFailingImport) {
    const PutBackCase& c = GetParam();
    const GameBytes beforeTheFirst = Game(c.failingGame);
    ASSERT_TRUE(c.firstSfx ? ImportSucceeds(true, Feet) : ImportSucceeds(false, Re));
    c.between(*this);
    GameBytes before = Game(c.failingGame);
    if (c.firstSfx && std::string(c.failingGame) == "game") {
        for (const char* file : {"audio\\SFX\\FEET", "audio\\CONFIG\\BankLkup.dat"}) {
            if (before[file] == "imported") {
                before[file] = beforeTheFirst.at(file);
            }
        }
    }
    const GameBytes otherBefore = Game(std::string(c.failingGame) == "game" ? "game2" : "game");

    const std::string question = ImportFailsAnswered(true, c.failingBank, true);
    EXPECT_TRUE(
        question.starts_with("File has not been imported: dunq_sfx.exe ended with exit code 3"))
        << question;
    EXPECT_NE(question.find("Put back these original files into the game folder "),
              std::string::npos)
        << question;
    EXPECT_EQ(Game(c.failingGame), before);
    EXPECT_EQ(Game(std::string(c.failingGame) == "game" ? "game2" : "game"), otherBefore);
    EXPECT_EQ(ReadFile(install.FilePath(std::string(c.failingGame) + "\\Thumbs.db")), std::nullopt);
    EXPECT_EQ(ControlText("CmdStart"), "Import");
    EXPECT_TRUE(Quit());
}

INSTANTIATE_TEST_SUITE_P(Cases, PutBack, ::testing::ValuesIn(PutBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OriginalsFromOutside, AFirstImportKeepsTheBankAndTheTableByteForByteWithTheirRecord) {
    ASSERT_TRUE(ImportSucceeds(true, Feet));
    EXPECT_EQ(ReadFile(install.FilePath("game\\audio\\SFX\\FEET")), "imported");
    const std::string kept = OriginalsOfTheGame();
    for (const char* file : {"audio\\SFX\\FEET", "audio\\CONFIG\\BankLkup.dat"}) {
        EXPECT_EQ(ReadFile(install.FilePath(kept + "\\" + file)), "game:" + GameFiles.at(file))
            << file;
    }
    EXPECT_EQ(ReadFile(install.FilePath(kept + "\\audio\\SFX\\GENRL")), std::nullopt);
    const std::string record = ReadFile(install.FilePath(kept + "\\record.txt")).value_or("");
    EXPECT_NE(record.find("game\t" + LongForm(install.FilePath("game")) + "\r\n"),
              std::string::npos)
        << record;
    EXPECT_NE(record.find("\tSFX\t15\t"), std::string::npos) << "the bank's kind and size";
    EXPECT_NE(record.find("\taudio\\SFX\\FEET\r\n"), std::string::npos) << record;
    EXPECT_TRUE(Quit());
}

TEST_F(OriginalsFromOutside, AnUpdatedGameIsSaidToHaveRenewedItsOriginals) {
    ASSERT_TRUE(ImportSucceeds(true, Feet));
    install.MakeFile("game\\audio\\SFX\\FEET", "updated feet bank");
    ImportsEndWith(0);
    ASSERT_TRUE(Import(true, Feet));
    const auto message = NextMessage();
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("\nThe game's files had changed since KVB kept them"),
              std::string::npos)
        << *message;
    const std::string kept = OriginalsOfTheGame();
    EXPECT_EQ(ReadFile(install.FilePath(kept + "\\audio\\SFX\\FEET")), "updated feet bank");
    bool setAside = false;
    for (const std::string& name : FilesIn(kept + "\\audio\\SFX")) {
        setAside = setAside || (name.starts_with("FEET (set aside ") &&
                                ReadFile(install.FilePath(kept + "\\audio\\SFX\\" + name)) ==
                                    "game:" + GameFiles.at("audio\\SFX\\FEET"));
    }
    EXPECT_TRUE(setAside) << "the older copy is kept aside, not mixed in";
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
    ImportsEndWith(0);
    const auto keptBank = [this] {
        return install.FilePath(OriginalsOfTheGame() + "\\audio\\SFX\\FEET");
    };
    const auto askLogoff = [this] {
        DWORD_PTR canEnd = 99;
        return ::SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                     DefaultTimeoutMs, &canEnd)
                   ? canEnd
                   : 99;
    };
    ASSERT_TRUE(Import(true, Feet));
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::string partial = keptBank() + ".kvb-partial";
            return ::GetFileAttributesA(partial.c_str()) != INVALID_FILE_ATTRIBUTES;
        },
        DefaultTimeoutMs, 1));
    EXPECT_EQ(askLogoff(), static_cast<DWORD_PTR>(FALSE));
    EXPECT_EQ(NextMessage(60000), "File has been sucessfully imported");
    EXPECT_TRUE(ReadFile(keptBank()) == bank) << "the kept bank differs from the game's";
    EXPECT_EQ(askLogoff(), static_cast<DWORD_PTR>(TRUE));
    EXPECT_TRUE(Quit());
}

} // namespace
} // namespace kvb::e2e
