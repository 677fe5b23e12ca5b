// The four operations under the system's own code page, with folders named in that page's
// letters and brought to KVB in every way a user has: typed, picked, dropped, restored. The
// same cases run once per code page, each in a Wine prefix started under its locale.
#include "host/CodePage.h"
#include "host/Handles.h"
#include "originals/GameOriginals.h"
#include "tests/e2e/KvbSession.h"
#include "tests/e2e/codepage/PageLetters.h"
#include "tests/fixtures/FixtureLog.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace kvb::e2e {
namespace {

// The page the prefix was started for; the default locale's unless the run names another.
unsigned ExpectedCodePage() {
    const char* named = std::getenv("KVB_CODE_PAGE");
    return named ? static_cast<unsigned>(std::strtoul(named, nullptr, 10)) : 1252;
}

std::wstring Widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// The path and the folders on its way to it, the drive's root left out.
std::vector<std::wstring> FoldersOnTheWay(const std::wstring& path) {
    std::vector<std::wstring> folders;
    for (std::size_t end = path.find(L'\\', 3);; end = path.find(L'\\', end + 1)) {
        folders.push_back(path.substr(0, end));
        if (end == std::wstring::npos) {
            return folders;
        }
    }
}

// Each piece of the path in turn, as the ANSI calls cannot: they would split the page's bytes.
void MakeFolders(const std::wstring& path) {
    for (const std::wstring& folder : FoldersOnTheWay(path)) {
        if (!::CreateDirectoryW(folder.c_str(), nullptr) &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            throw std::runtime_error("cannot create a test folder");
        }
    }
}

// Sets the last access time of each folder on the way an hour ahead. Wine's picker finds the
// folder it opens at by comparing its item data whole, the last access time too, and Linux
// moves that time on the first listing after any change to the folder: a file KVB or the
// toolkit writes beside itself, one test folder made beside another. A folder changed since
// it was last listed would move between the picker's two reads. No change comes after an
// access time ahead of the clock, so no listing moves it.
void HoldAccessTimes(const std::wstring& path) {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ahead{{now.dwLowDateTime, now.dwHighDateTime}};
    ahead.QuadPart += 3600ull * 10'000'000ull;
    const FILETIME accessed{ahead.LowPart, ahead.HighPart};
    for (const std::wstring& folder : FoldersOnTheWay(path)) {
        const FileHandle handle(
            ::CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!handle || !::SetFileTime(handle.Get(), nullptr, &accessed, nullptr)) {
            throw std::runtime_error("cannot set the access time of a test folder");
        }
    }
}

// An argument as a command line must carry it to be read back whole.
std::string Quoted(const std::string& path) {
    return path.find_first_of(" \t&|<>^()") == std::string::npos ? path : '"' + path + '"';
}

struct Operation {
    const char* name;
    bool import, sfx;
    int bank;
    const char* tool;
    // The paths after the switch, built from the game and work folder texts.
    std::function<std::vector<std::string>(const std::string& g, const std::string& w)> paths;
    const char* message;

    std::vector<std::string> Arguments(const std::string& g, const std::string& w) const {
        std::vector<std::string> arguments{import ? "-i" : "-e"};
        for (const std::string& path : paths(g, w)) {
            arguments.push_back(path);
        }
        return arguments;
    }
    std::string DebugLine(const std::string& toolFolder, const std::string& g,
                          const std::string& w) const {
        std::string line = toolFolder + tool + (import ? " -i" : " -e");
        for (const std::string& path : paths(g, w)) {
            line += " " + Quoted(path);
        }
        return line;
    }
};

// In the order the first case takes them, one for each way in.
enum OperationName { ExtractSfx, ImportSfx, ExtractStream, ImportStream };
const Operation Operations[] = {
    {"ExtractSfx", false, true, 1, "dunq_sfx.exe",
     [](auto g, auto w) {
         return std::vector<std::string>{g + "\\audio\\SFX\\GENRL", w + "\\SFX",
                                         g + "\\audio\\CONFIG\\BankLkup.dat"};
     },
     "File has been sucessfully extracted"},
    {"ImportSfx", true, true, 0, "dunq_sfx.exe",
     [](auto g, auto w) {
         return std::vector<std::string>{g + "\\audio\\SFX\\FEET",
                                         w + "\\SFX\\FEET\\sfx_import.ini",
                                         g + "\\audio\\CONFIG\\BankLkup.dat"};
     },
     "File has been sucessfully imported"},
    {"ExtractStream", false, false, 0, "dunq_stream.exe",
     [](auto g, auto w) {
         return std::vector<std::string>{g + "\\audio\\streams\\AA", w + "\\streams"};
     },
     "File has been sucessfully extracted"},
    {"ImportStream", true, false, 13, "dunq_stream.exe",
     [](auto g, auto w) {
         return std::vector<std::string>{g + "\\audio\\streams\\RE",
                                         w + "\\streams\\RE\\stream_import.ini",
                                         g + "\\audio\\CONFIG\\TrakLkup.dat"};
     },
     "File has been sucessfully imported"},
};

// The game's banks and lookup tables: what an import must keep before the toolkit rewrites
// them.
struct GameFile {
    const wchar_t* path;
    std::string bytes;
};
const GameFile GameFiles[] = {
    {L"audio\\SFX\\FEET", std::string("feet\0bank\xFE", 10)},
    {L"audio\\SFX\\GENRL", "general bank"},
    {L"audio\\streams\\AA", "stream AA"},
    {L"audio\\streams\\RE", std::string("stream\0RE\x81\x5C", 11)},
    {L"audio\\CONFIG\\BankLkup.dat", "sfx lookup table"},
    {L"audio\\CONFIG\\TrakLkup.dat", "stream lookup table"},
};
constexpr char ImportedBytes[] = "imported";

// A game and a work folder, each two names deep below a folder of their own, so that a
// picker opened there has one way down.
struct FolderPair {
    std::wstring gameParent, game, workParent, work;
};

// Creates the file, its folders too, named in any script.
void MakeFile(const std::wstring& path, const std::string& bytes) {
    MakeFolders(path.substr(0, path.find_last_of(L'\\')));
    const FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file ||
        !::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) ||
        written != bytes.size()) {
        throw std::runtime_error("cannot write a test file");
    }
}

class CodePageMatrix : public KvbTest {
protected:
    void SetUp() override {
        ASSERT_EQ(code_page::Ansi(), ExpectedCodePage())
            << "the prefix runs another code page: is the locale of LANG generated?";
        letters = FindLetters(ExpectedCodePage(), 2);
        ASSERT_EQ(letters.plain.size(), 2u);
        ASSERT_EQ(letters.backslashTrail.size(), 2u);
        AddToolkit();
        toolFolder = ShortForm(install.Path()) + "\\";
        fixtures::FixtureConfig rewrite;
        rewrite.importRewrite = ImportedBytes;
        for (const char* tool : {"dunq_sfx.exe", "dunq_stream.exe"}) {
            fixtures::WriteFixtureConfig(install.FilePath(tool), rewrite);
        }
    }

    // The letters at the end of a name and inside it, with and without a space.
    FolderPair MakeFolderPair(const std::string& way) const {
        const std::wstring& p = letters.plain;
        const std::wstring& b = letters.backslashTrail;
        const std::wstring root = Widened(install.FilePath(way));
        FolderPair pair;
        pair.gameParent = root + L"\\game";
        pair.game = pair.gameParent + L"\\" + p[0] + b[0] + L"\\" + p[1] + L" " + b[1] + p[0];
        pair.workParent = root + L"\\work";
        pair.work = pair.workParent + L"\\" + p[1] + b[1] + p[0] + L"\\" + p[0] + L" " + b[0];
        for (const GameFile& file : GameFiles) {
            MakeFile(pair.game + L"\\" + file.path, file.bytes);
        }
        MakeFolders(pair.work + L"\\SFX\\FEET");
        MakeFolders(pair.work + L"\\streams\\RE");
        HoldAccessTimes(pair.game);
        HoldAccessTimes(pair.work);
        return pair;
    }

    static std::string Ansi(const std::wstring& path) {
        auto bytes = code_page::ToBytes(path, code_page::Ansi());
        EXPECT_TRUE(bytes) << "a test folder does not fit the code page";
        return bytes.value_or("");
    }

    bool TypeFolder(const char* field, const std::wstring& path) {
        return TypeText(Control(field), "", Typing::Replace) && TypeWideText(Control(field), path);
    }

    // The step's "..." button, then down from the folder the field names to the one wanted.
    void Pick(const char* field, const char* button, const std::wstring& parent) {
        ASSERT_TRUE(TypeText(Control(field), Ansi(parent), Typing::Replace));
        ASSERT_TRUE(ClickControl(button));
        const auto picker = WaitForMessageBox(kvb->Id(), "");
        ASSERT_TRUE(picker) << "no folder picker";
        ASSERT_EQ(PickOnlySubfolder(*picker, 2), "");
    }

    // The operation from steps 2, 4 and 5, then Start and Debug; g and w are what the toolkit
    // must be given for the two folders of the pair.
    void Run(const Operation& op, const FolderPair& pair, const std::string& g,
             const std::string& w) {
        SCOPED_TRACE(op.name);
        ASSERT_TRUE(ClickControl(op.import ? "OptIMPORT" : "OptEXTRACT"));
        ASSERT_TRUE(ClickControl(op.sfx ? "OptSFX" : "OptSTREAM"));
        ASSERT_TRUE(SelectListItem(Control("LstFiles"), op.bank));
        const std::size_t before = Records(op.tool).size();
        ASSERT_TRUE(ClickControl("CmdStart"));
        EXPECT_EQ(NextMessage(), op.message);
        const auto records = Records(op.tool);
        ASSERT_EQ(records.size(), before + 1);
        const std::vector<std::string> args(records.back().args.begin() + 1,
                                            records.back().args.end());
        EXPECT_EQ(args, op.Arguments(g, w)) << records.back().raw;
        if (op.import) {
            ExpectKeptOriginals(op, pair);
        }

        // Under load another program may write the clipboard late: only KVB's write counts.
        const DWORD sequence = ::GetClipboardSequenceNumber();
        ASSERT_TRUE(ClickControl("CmdDebug"));
        EXPECT_EQ(NextMessage(),
                  "Command Line Execution has been copied in memory. Just paste it ;)");
        EXPECT_TRUE(WaitUntil([&] { return ::GetClipboardSequenceNumber() != sequence; }));
        EXPECT_EQ(ClipboardText(), op.DebugLine(toolFolder, g, w));
        EXPECT_TRUE(WaitUntil([] { return !FindProcesses("cmd.exe").empty(); }));
        KillDescendants(kvb->Id()); // the prompt and its console host
    }

    // The import's bank and table (its first and last paths), read by their long names:
    // rewritten in the game, the originals kept byte for byte in the game's folder of them.
    void ExpectKeptOriginals(const Operation& op, const FolderPair& pair) const {
        const std::wstring kept =
            OriginalsOf(Widened(install.FilePath("originals")), pair.game, pair.game).folder;
        const std::vector<std::string> paths = op.paths("", "");
        for (const std::string& rewritten : {paths.front().substr(1), paths.back().substr(1)}) {
            SCOPED_TRACE(rewritten);
            const std::wstring name = Widened(rewritten);
            const auto original =
                std::find_if(std::begin(GameFiles), std::end(GameFiles),
                             [&](const GameFile& file) { return file.path == name; });
            ASSERT_NE(original, std::end(GameFiles))
                << "the game holds each file an import rewrites";
            EXPECT_EQ(ReadFile(pair.game + L"\\" + name), ImportedBytes);
            EXPECT_EQ(ReadFile(kept + L"\\" + name), original->bytes);
        }
    }

    std::vector<fixtures::FixtureRecord> Records(const std::string& tool) const {
        return fixtures::ReadFixtureLog(fixtures::DefaultLogPathFor(install.FilePath(tool)));
    }

    PageLetters letters;
    std::string toolFolder;
};

// A settings file with the game and the work folder first.
std::string ConfigBytes(const std::string& game, const std::string& work, const char* option,
                        const char* method) {
    return "[config]\r\ndossier=" + game + "\r\ndossexportimport=" + work + "\r\noption=" + option +
           "\r\nmethod=" + method + "\r\n";
}

// Typed, picked and dropped in one session, then restored from what it stored.
TEST_F(CodePageMatrix, EachWayInReachesTheToolkit) {
    const FolderPair typed = MakeFolderPair("typed");
    const FolderPair picked = MakeFolderPair("picked");
    const FolderPair dropped = MakeFolderPair("dropped");
    ASSERT_TRUE(Start());

    ASSERT_TRUE(TypeFolder("TxtDossZRK", typed.game));
    ASSERT_TRUE(ClickControl("OptEXTRACT"));
    ASSERT_TRUE(TypeFolder("TxtDoss", typed.work));
    Run(Operations[ExtractSfx], typed, ShortForm(typed.game), ShortForm(typed.work));

    Pick("TxtDossZRK", "CmdParcour", picked.gameParent);
    Pick("TxtDoss", "CmdParcour2", picked.workParent);
    EXPECT_EQ(ControlText("TxtDossZRK"), ShortForm(picked.game));
    Run(Operations[ImportSfx], picked, ShortForm(picked.game), ShortForm(picked.work));

    ASSERT_TRUE(DropFiles(Control("GP1"), {dropped.game}));
    ASSERT_TRUE(DropFiles(Control("GP3"), {dropped.work}));
    EXPECT_EQ(ControlText("TxtDossZRK"), ShortForm(dropped.game));
    Run(Operations[ExtractStream], dropped, ShortForm(dropped.game), ShortForm(dropped.work));
    ASSERT_TRUE(Quit());
    // Both folders are kept in their long forms, which fit the page, byte for byte; the keys
    // in the order they were first stored.
    const std::string stored = "[config]\r\ndossier=" + Ansi(dropped.game) +
                               "\r\noption=extract\r\ndossexportimport=" + Ansi(dropped.work) +
                               "\r\nmethod=stream\r\n";
    EXPECT_EQ(Config(), stored);

    // The restore rewrites neither folder; the fields show their short forms, which the
    // toolkit gets.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Config(), stored);
    EXPECT_EQ(ControlText("TxtDossZRK"), ShortForm(dropped.game));
    EXPECT_EQ(ControlText("TxtDoss"), ShortForm(dropped.work));
    Run(Operations[ImportStream], dropped, ShortForm(dropped.game), ShortForm(dropped.work));
}

// A config.ini that names the folders as they are, as KVB keeps them: each field shows its
// folder's short form, which the toolkit gets, and the file keeps the long forms whole.
TEST_F(CodePageMatrix, FoldersRestoredFromTheSettingsFileReachTheToolkitWhole) {
    const FolderPair restored = MakeFolderPair("restored");
    const std::string game = Ansi(restored.game);
    const std::string work = Ansi(restored.work);
    WriteConfig(ConfigBytes(game, work, "extract", "sfx"));
    ASSERT_TRUE(Start());
    ASSERT_EQ(ControlText("TxtDossZRK"), ShortForm(restored.game));
    ASSERT_EQ(ControlText("TxtDoss"), ShortForm(restored.work));
    for (const Operation& op : Operations) {
        Run(op, restored, ShortForm(restored.game), ShortForm(restored.work));
    }
    ASSERT_TRUE(Quit());
    // The restore rewrote neither folder; the runs stored their choices.
    EXPECT_EQ(Config(), ConfigBytes(game, work, "import", "stream"));
}

} // namespace
} // namespace kvb::e2e
