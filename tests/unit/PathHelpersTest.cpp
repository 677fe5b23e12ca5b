#include "paths/PathHelpers.h"

#include "tests/support/InertHost.h"
#include "tests/support/TextConversion.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace kvb {
namespace {

// Answers short-path queries from a table and reports a chosen executable path; records what
// it was asked. Everything else is inert.
class ShortPathHost : public test::InertHost {
public:
    std::map<std::wstring, ShortPathAnswer> answers;
    std::wstring executablePath;
    std::vector<std::wstring> queried;

    ShortPathAnswer QueryShortPath(const std::wstring& path) override {
        queried.push_back(path);
        const auto found = answers.find(path);
        return found == answers.end() ? ShortPathAnswer{} : found->second;
    }
    std::wstring ExecutablePath() override { return executablePath; }
};

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(PathHelpers, TrimTrailingSeparatorDropsExactlyOneBackslash) {
    const TextCase cases[] = {
        {R"(D:\Work\)", R"(D:\Work)"},
        {R"(D:\Work)", R"(D:\Work)"},
        {R"(D:\Work\\)", R"(D:\Work\)"},
        {R"(\)", ""},
        {"", ""},
        {"D:/Work/", "D:/Work/"},
        {R"(C:\)", "C:"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(TrimTrailingSeparator(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(PathHelpers, UpStringUpperCasesAsciiLettersOnly) {
    const TextCase cases[] = {
        {"dunq_Sfx.exe", "DUNQ_SFX.EXE"},
        {"", ""},
        {"azAZ09", "AZAZ09"},
        // The neighbours of the letter ranges stay as they are.
        {"`{@[", "`{@["},
        // Bytes above 127 (here e-acute and a-grave of the ANSI code page) are not letters to us.
        {"\xE9t\xE9 \xE0", "\xE9T\xE9 \xE0"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(UpString(c.input), c.expected) << "input: " << c.input;
    }
}

// The folder part of a path: with its final backslash, and as the folder picker names it.
TEST(PathHelpers, DirectoryOfAndFolderOf) {
    struct Case {
        std::wstring path;
        std::wstring directory;
        std::wstring folder;
    };
    const Case cases[] = {
        {LR"(C:\Tools\Front\KVB.exe)", LR"(C:\Tools\Front\)", LR"(C:\Tools\Front)"},
        {LR"(C:\Tools\Front\)", LR"(C:\Tools\Front\)", LR"(C:\Tools\Front)"},
        {LR"(C:\KVB.exe)", LR"(C:\)", LR"(C:\)"},
        {LR"(\\server\share\readme.txt)", LR"(\\server\share\)", LR"(\\server\share)"},
        {L"KVB.exe", L"", L""},
        {L"", L"", L""},
        {L"C:/Tools/KVB.exe", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectoryOf(c.path), c.directory) << test::Utf8(c.path);
        EXPECT_EQ(FolderOf(c.path), c.folder) << test::Utf8(c.path);
    }
}

TEST(PathHelpers, NamesShortcutByTheExtensionInAnyCase) {
    const std::pair<std::wstring, bool> cases[] = {
        {LR"(C:\Users\Me\Desktop\ZRK Velmora.lnk)", true},
        {LR"(C:\Users\Me\Desktop\ZRK Velmora.LNK)", true},
        {L"\u0141\u00F3d\u017A.Lnk", true},
        {LR"(C:\Games\ZRK Velmora\readme.lnk.txt)", false},
        {LR"(C:\Games\ZRK Velmora)", false},
        {LR"(C:\Games\lnk)", false},
        {L"", false},
    };
    for (const auto& [path, shortcut] : cases) {
        EXPECT_EQ(NamesShortcut(path), shortcut) << test::Utf8(path);
    }
}

TEST(PathHelpers, ShortPathTakesTheAnswerOnlyWhenItFitsTheBuffer) {
    struct Case {
        const char* what;
        unsigned length;
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {
        {"no short form", 0, L"", L""},
        {"normal answer", 12, LR"(C:\PROGRA~1\)", LR"(C:\PROGRA~1\)"},
        {"259 characters fit", 259, std::wstring(259, L'A'), std::wstring(259, L'A')},
        {"260 does not fit", 260, std::wstring(260, L'B'), L""},
        {"300 does not fit", 300, std::wstring(300, L'B'), L""},
        {"text ends at its zero", 5, std::wstring(L"C:\\AB\0stale", 11), LR"(C:\AB)"},
    };
    for (const Case& c : cases) {
        ShortPathHost host;
        host.answers[L"C:\\Program Files\\"] = {c.length, c.text};
        EXPECT_EQ(ShortPath(host, L"C:\\Program Files\\"), c.expected) << c.what;
        EXPECT_EQ(host.queried, std::vector<std::wstring>{L"C:\\Program Files\\"}) << c.what;
    }
}

// The ANSI forms of a path by what the drive and the code page allow; the host's code page
// holds the letters below 256, as a Western one does.
TEST(PathHelpers, AnsiFormsTakeThePathItselfOrAShortFormThatFits) {
    struct Case {
        const char* what;
        std::wstring path;
        std::optional<ShortPathAnswer> shortAnswer; // none: the path does not exist
        std::wstring shortWide;
        std::optional<std::string> shortAnsi;
        std::optional<std::string> ansi;
    };
    const std::wstring lukasz = L"C:\\Users\\\u0141ukasz\\Mods";
    const std::wstring steam = L"D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora";
    const Case cases[] = {
        {"fits, with a short name", L"C:\\Program Files", ShortPathAnswer{11, L"C:\\PROGRA~1"},
         L"C:\\PROGRA~1", "C:\\PROGRA~1", "C:\\Program Files"},
        {"fits, a drive without short names", steam, ShortPathAnswer{40, steam}, steam,
         "D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora",
         "D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora"},
        {"outside the code page, with a short name", lukasz,
         ShortPathAnswer{19, L"C:\\Users\\UKASZ~1\\Mods"}, L"C:\\Users\\UKASZ~1\\Mods",
         "C:\\Users\\UKASZ~1\\Mods", "C:\\Users\\UKASZ~1\\Mods"},
        {"outside the code page, no short names", lukasz, ShortPathAnswer{19, lukasz}, lukasz,
         std::nullopt, std::nullopt},
        {"outside the code page and missing", lukasz, std::nullopt, L"", std::nullopt,
         std::nullopt},
        {"fits and missing", L"C:\\Gone", std::nullopt, L"", std::nullopt, "C:\\Gone"},
    };
    for (const Case& c : cases) {
        ShortPathHost host;
        if (c.shortAnswer) {
            host.answers[c.path] = *c.shortAnswer;
        }
        const ShortForm form = ShortFormOf(host, c.path);
        EXPECT_EQ(form.wide, c.shortWide) << c.what;
        EXPECT_EQ(form.ansi, c.shortAnsi) << c.what;
        EXPECT_EQ(AnsiFormOf(host, c.path), c.ansi) << c.what;
    }
}

TEST(PathHelpers, ToolFolderIsTheShortFormOfTheExecutablesFolderAtEachCall) {
    ShortPathHost host;
    host.executablePath = LR"(C:\Tools\Front End\KVB.exe)";
    host.answers[LR"(C:\Tools\Front End\)"] = {18, LR"(C:\Tools\FRONTE~1\)"};
    host.answers[LR"(D:\Moved\)"] = {9, LR"(D:\Moved\)"};
    host.answers[L"D:\\\u0141ukasz\\"] = {9, L"D:\\\u0141ukasz\\"};

    EXPECT_EQ(ToolFolder(host), R"(C:\Tools\FRONTE~1\)");
    EXPECT_EQ(host.queried, std::vector<std::wstring>{LR"(C:\Tools\Front End\)"});

    host.executablePath = LR"(D:\Moved\KVB.exe)";
    EXPECT_EQ(ToolFolder(host), R"(D:\Moved\)");

    host.executablePath = LR"(E:\Gone\KVB.exe)";
    EXPECT_EQ(ToolFolder(host), std::nullopt);

    // A folder without short names whose name the code page cannot hold.
    host.executablePath = L"D:\\\u0141ukasz\\KVB.exe";
    EXPECT_EQ(ToolFolder(host), std::nullopt);
}

} // namespace
} // namespace kvb
