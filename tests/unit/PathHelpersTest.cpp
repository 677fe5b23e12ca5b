/*
 * Pins down how paths are trimmed, upper-cased, split into folders, recognised as shortcuts and
 * turned into short forms, mostly as tables of input and expected text walked by one loop. Tests
 * that need a system answer fill a ShortPathHost and pass it to the helper, then compare both the
 * result and the record of what was asked. The host's answers are keyed by exact text, so a helper
 * that changes the path before asking misses the entry and the test shows it.
 */
#include "paths/PathHelpers.h"

#include "host/CodePage.h"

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
    // Grows with each query and is not cleared, so a test that compares the whole list starts with
    // a new host.
    std::vector<std::wstring> queried;

    ShortPathAnswer QueryShortPath(const std::wstring& path) override {
        queried.push_back(path);
        // A path without an entry gets an empty answer, which stands for a path that has no short
        // form or does not exist. Looking it up with find leaves the table as the test filled it.
        const auto found = answers.find(path);
        return found == answers.end() ? ShortPathAnswer{} : found->second;
    }
    std::wstring ExecutablePath() override { return executablePath; }
};

struct TextCase {
    std::wstring input;
    std::wstring expected;
};

TEST(PathHelpers, TrimTrailingSeparatorDropsExactlyOneBackslash) {
    const TextCase cases[] = {
        {LR"(D:\Work\)", LR"(D:\Work)"},
        {LR"(D:\Work)", LR"(D:\Work)"},
        {LR"(D:\Work\\)", LR"(D:\Work\)"},
        {LR"(\)", L""},
        {L"", L""},
        {L"D:/Work/", L"D:/Work/"},
        {LR"(C:\)", L"C:"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(TrimTrailingSeparator(c.input), c.expected) << "input: " << c.input;
    }
}

// In code pages 932, 936 and 950 many letters are two bytes of which the second is the
// backslash's byte: the trim takes the separator after such a letter and leaves the letter
// whole, and the text still reaches the code page as the letter's bytes and the separator's.
TEST(PathHelpers, TrimTrailingSeparatorKeepsALetterWhoseSecondByteIsTheBackslashs) {
    for (const unsigned codePage : {932u, 936u, 950u}) {
        const std::vector<wchar_t> letters = test::LettersEndingInTheBackslashByte(codePage);
        // Keeps the loop below from passing on an empty or nearly empty list without having tested
        // anything.
        ASSERT_GT(letters.size(), 10u) << "code page " << codePage;
        for (const wchar_t letter : letters) {
            // The letter stands before a separator and again at the end, so in bytes the folder
            // ends in a backslash byte though its last character is none. In page 932, U+8868 is
            // 95 5C; a trim that worked on bytes would cut off the 5C and leave half a letter.
            const std::wstring folder = std::wstring(L"D:\\My ") + letter + L"\\" + letter;
            EXPECT_EQ(TrimTrailingSeparator(folder + L"\\"), folder);
            // Without a closing separator there is nothing to trim, and the final letter must not
            // be taken for one.
            EXPECT_EQ(TrimTrailingSeparator(folder), folder);
            const auto bytes = code_page::ToBytes(TrimTrailingSeparator(folder + L"\\"), codePage);
            ASSERT_TRUE(bytes.has_value());
            EXPECT_EQ(code_page::ToWide(*bytes, codePage), folder);
            EXPECT_EQ(bytes->back(), '\\') << "the letter's own second byte stays";
        }
    }
}

TEST(PathHelpers, UpStringUpperCasesAsciiLettersOnly) {
    const TextCase cases[] = {
        {L"dunq_Sfx.exe", L"DUNQ_SFX.EXE"},
        {L"", L""},
        {L"azAZ09", L"AZAZ09"},
        // The neighbours of the letter ranges stay as they are.
        {L"`{@[", L"`{@["},
        // Letters outside ASCII are not letters to us, whatever the code page.
        {L"\u00E9t\u00E9 \u00E0 \u0451 \u8868", L"\u00E9T\u00E9 \u00E0 \u0451 \u8868"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(UpString(c.input), c.expected) << "input: " << c.input;
    }
}

// The folder part of a path: with its final backslash, and as the folder picker names it.
TEST(PathHelpers, DirectoryOfAndFolderOf) {
    // The directory keeps its final backslash, so a file name can follow it directly. The folder
    // drops it except at a drive root, where C: alone would mean the current folder of that drive.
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
    // Only the last extension counts: readme.lnk.txt is no shortcut, and neither is a folder named
    // lnk, which has no dot.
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
    // The length and the text are set apart from each other, so a case can report a length that is
    // too large. 259 characters are still taken, while 260 and more give an empty result. In the
    // last case the explicit count of 11 keeps the characters behind the zero in the text, and
    // only the five before it may come back.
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

TEST(PathHelpers, ABareDriveStandsForItsRoot) {
    const struct {
        std::wstring typed;
        std::wstring asked;
    } cases[] = {
        {L"C:", L"C:\\"},
        {L"d:", L"d:\\"},
        {L"C:\\", L"C:\\"},
        {L"C:Games", L"C:Games"}, // relative to the drive's folder: left to the system
    };
    for (const auto& c : cases) {
        ShortPathHost host;
        host.answers[c.asked] = {static_cast<unsigned>(c.asked.size()), c.asked};
        EXPECT_EQ(ShortPath(host, c.typed), c.asked) << test::Utf8(c.typed);
        EXPECT_EQ(host.queried, std::vector<std::wstring>{c.asked}) << test::Utf8(c.typed);
    }
}

// The forms of a path the toolkit can be handed, by what the drive and the code page allow.
TEST(PathHelpers, FittingFormsTakeThePathItselfOrAShortFormThatFits) {
    // shortPath and shortFits are what ShortFormOf must give, and fitting is what FittingFormOf
    // must give for the same path.
    struct Case {
        const char* what;
        std::wstring path;
        std::optional<ShortPathAnswer> shortAnswer; // none: the path does not exist
        std::wstring shortPath;
        bool shortFits;
        std::optional<std::wstring> fitting;
    };
    const std::wstring lukasz = L"C:\\Users\\\u0141ukasz\\Mods";
    // The cases outside the code page mean something only where U+0141 has no place. It has one in
    // page 1250 and in UTF-8, so the test stops here on such a system.
    ASSERT_FALSE(FitsCodePage(lukasz)) << "the code page holds the letter of the case";
    const std::wstring steam = L"D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora";
    const Case cases[] = {
        {"fits, with a short name", L"C:\\Program Files", ShortPathAnswer{11, L"C:\\PROGRA~1"},
         L"C:\\PROGRA~1", true, L"C:\\Program Files"},
        {"fits, a drive without short names", steam, ShortPathAnswer{40, steam}, steam, true,
         steam},
        {"outside the code page, with a short name", lukasz,
         ShortPathAnswer{19, L"C:\\Users\\UKASZ~1\\Mods"}, L"C:\\Users\\UKASZ~1\\Mods", true,
         L"C:\\Users\\UKASZ~1\\Mods"},
        {"outside the code page, no short names", lukasz, ShortPathAnswer{19, lukasz}, lukasz,
         false, std::nullopt},
        {"outside the code page and missing", lukasz, std::nullopt, L"", false, std::nullopt},
        {"fits and missing", L"C:\\Gone", std::nullopt, L"", false, L"C:\\Gone"},
    };
    for (const Case& c : cases) {
        ShortPathHost host;
        // Leaving the table empty is what makes the path a missing one for the host.
        if (c.shortAnswer) {
            host.answers[c.path] = *c.shortAnswer;
        }
        const ShortForm form = ShortFormOf(host, c.path);
        EXPECT_EQ(form.path, c.shortPath) << c.what;
        EXPECT_EQ(form.fits, c.shortFits) << c.what;
        // A path that fits comes back as it is, even if it has a short name or does not exist:
        // C:\Program Files stays long, and C:\Gone is returned although its short form is empty.
        // Only a path that does not fit falls back to its short form, and if that does not fit
        // either there is no result.
        EXPECT_EQ(FittingFormOf(host, c.path), c.fitting) << c.what;
    }
}

TEST(PathHelpers, ToolFolderIsTheShortFormOfTheExecutablesFolderAtEachCall) {
    ShortPathHost host;
    host.executablePath = LR"(C:\Tools\Front End\KVB.exe)";
    host.answers[LR"(C:\Tools\Front End\)"] = {18, LR"(C:\Tools\FRONTE~1\)"};
    host.answers[LR"(D:\Moved\)"] = {9, LR"(D:\Moved\)"};
    host.answers[L"D:\\\u0141ukasz\\"] = {9, L"D:\\\u0141ukasz\\"};

    EXPECT_EQ(ToolFolder(host), LR"(C:\Tools\FRONTE~1\)");
    // The question is about the folder with its final backslash, not about the executable itself.
    EXPECT_EQ(host.queried, std::vector<std::wstring>{LR"(C:\Tools\Front End\)"});

    // The same host now reports another program path; a folder remembered from the first call
    // would show up here as the old one.
    host.executablePath = LR"(D:\Moved\KVB.exe)";
    EXPECT_EQ(ToolFolder(host), LR"(D:\Moved\)");

    host.executablePath = LR"(E:\Gone\KVB.exe)";
    // The host has no answer for this folder, and the result is no value rather than an empty
    // text, which would compose as a bare program name.
    EXPECT_EQ(ToolFolder(host), std::nullopt);

    // A folder without short names whose name the code page cannot hold.
    host.executablePath = L"D:\\\u0141ukasz\\KVB.exe";
    // This time the host does answer, with the long name again, so it is the letter and not a
    // missing folder that leaves no result.
    EXPECT_EQ(ToolFolder(host), std::nullopt);
}

} // namespace
} // namespace kvb
