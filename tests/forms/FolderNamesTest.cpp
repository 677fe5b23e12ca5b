// Folder names as Windows 10/11 has them, through the whole chain: the field text or the
// picked folder, the value stored, and what the toolkit and the clipboard receive, or the
// message that refuses a folder the toolkit cannot be given.
#include "gui/Application.h"
#include "mainform/TFrmMain.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/WindowsPathsHost.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextConversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kvb::test {
namespace {

constexpr char Title[] = "KVB (Gui For DUNQ)|";
// The space in the last folder name is what makes the toolkit's arguments need quotes.
const std::wstring Steam = L"D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora";
const std::wstring Lukasz = L"C:\\Users\\\u0141ukasz\\Mods";
const std::wstring LukaszKvb = L"C:\\Users\\\u0141ukasz\\KVB";
// The middle part of both refusals: the folder's path goes before it, the advice for that folder
// after it.
constexpr char NoAnsiName[] =
    " cannot be handed to the toolkit: its name has letters outside this system's code page "
    "and its drive keeps no short (8.3) names.";

enum class Entry { Typed, Picked };

// One folder name and what should become of it. What is stored and whether the toolkit runs are
// separate results: in the last case the game folder is stored, yet the run is refused because of
// KVB's own folder.
struct ChainCase {
    const char* name;
    Entry entry;
    std::wstring game;
    std::optional<std::wstring> gameShort; // none: its drive keeps no short names
    bool kvbInLukasz;                      // KVB.exe itself in a folder without a short name
    std::optional<std::string> stored;     // dossier afterwards; none: not stored
    // Has an opening quote but no closing one, since the test still appends a path below the
    // folder before it closes the quote.
    std::string gameArgument;              // G as the toolkit gets it, quoted where needed
    std::string refusal;                   // UTF-8; empty: the toolkit runs
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }
};

// Three outcomes for a game folder. Steam has no short name but can be passed as it is, so it is
// stored long and quoted. Lukasz with a short name is stored as C:\Users\UKASZ~1\Mods and needs no
// quotes. Lukasz without one is not stored and is refused; the message spells U+0141 as the UTF-8
// bytes C5 81.
const ChainCase ChainCases[] = {
    {"SteamLibraryWithoutShortNamesTyped", Entry::Typed, Steam, std::nullopt, false,
     "D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora",
     "\"D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora", ""},
    {"SteamLibraryWithoutShortNamesPicked", Entry::Picked, Steam, std::nullopt, false,
     "D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora",
     "\"D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora", ""},
    {"NameOutsideTheCodePageWithAShortName", Entry::Typed, Lukasz, L"C:\\Users\\UKASZ~1\\Mods",
     false, "C:\\Users\\UKASZ~1\\Mods", "C:\\Users\\UKASZ~1\\Mods", ""},
    {"NameOutsideTheCodePagePickedWithAShortName", Entry::Picked, Lukasz,
     L"C:\\Users\\UKASZ~1\\Mods", false, "C:\\Users\\UKASZ~1\\Mods", "C:\\Users\\UKASZ~1\\Mods",
     ""},
    {"NameOutsideTheCodePageWithoutAShortName", Entry::Typed, Lukasz, std::nullopt, false,
     std::nullopt, "",
     "The game folder C:\\Users\\\xC5\x81ukasz\\Mods" + std::string(NoAnsiName) +
         " Rename the folder, or move it to a drive with short names, then choose it in step 1."},
    {"KvbInAFolderWithoutAShortName", Entry::Picked, Steam, std::nullopt, true,
     "D:\\SteamLibrary\\steamapps\\common\\ZRK Velmora", "",
     "KVB's folder C:\\Users\\\xC5\x81ukasz\\KVB\\" + std::string(NoAnsiName) +
         " Rename the folder, or move KVB and the toolkit to a drive with short names."},
};

class FolderNames : public ::testing::TestWithParam<ChainCase> {
protected:
    // TearDown runs before the fixture's members are destroyed, so the form goes while its host
    // and the install folder still exist.
    void TearDown() override { gui::Application::Instance().DestroyForms(); }

    TFrmMain& Start() {
        // Set before the form is created: the test later reads config.ini from this same folder.
        host.executablePath = Wide(install / "KVB.exe");
        TFrmMain& form = gui::Application::Instance().CreateForm<TFrmMain>(host);
        ShowActive(form);
        return form;
    }
    // The folder the toolkit is expected in, with a closing backslash so that a program name can
    // follow directly. It is built from install, so it fits only the cases where KVB.exe stays
    // there.
    std::string ToolFolder() { return Ansi(ShortFormOf(host, Wide(install.Path())).path) + "\\"; }

    TempFolder install{"kvb-install"};
    WindowsPathsHost host;
};

// Takes one folder through three stages: entry in step 1 with a check of the field and config.ini,
// the choices for an extraction, then a run and a copied command line, which both succeed or are
// both refused.
TEST_P(FolderNames, FromTheFieldToTheToolkit) {
    const ChainCase& c = GetParam();
    // The host has to know the folders before the form starts. A game folder with no short name is
    // registered with nullopt.
    host.AddFolder(c.game, c.gameShort);
    host.AddFolder(L"D:\\Mods");
    host.AddFolder(LukaszKvb);
    TFrmMain& form = Start();

    if (c.entry == Entry::Typed) {
        FocusOn(form.TxtDossZRK);
        form.TxtDossZRK.SetText(c.game);
        FocusOn(form.TxtDoss); // leaving the field turns it short, where it can be
    } else {
        host.pickerAnswers.push_back(c.game);
        Click(form.CmdParcour);
    }
    const std::string config = ReadWholeFile(install / "config.ini");
    if (c.stored) {
        // The line breaks on both sides make the whole value match, so a longer path that merely
        // starts with the expected one fails.
        EXPECT_NE(config.find("\r\ndossier=" + *c.stored + "\r\n"), std::string::npos) << config;
        EXPECT_EQ(form.TxtDossZRK.Text(), *c.stored);
    } else {
        EXPECT_EQ(config.find("dossier="), std::string::npos) << config;
        EXPECT_EQ(form.TxtDossZRK.WideText(), c.game); // shown whole, never with '?'
    }

    Click(form.OptEXTRACT);
    form.TxtDoss.SetText(L"D:\\Mods");
    Click(form.OptSFX);
    // Index 1 is the second entry, the one the expected arguments name as GENRL.
    ClickListItem(form.LstFiles, 1);
    // KVB moves only now, after the form has started and config.ini was checked in the install
    // folder, so only the run and the copy below see the new place.
    if (c.kvbInLukasz) {
        host.executablePath = LukaszKvb + L"\\KVB.exe";
    }
    // A known text, so that a refused copy can be shown to leave the clipboard untouched.
    host.SetClipboardText(nullptr, L"before");
    Click(form.CmdStart);
    Click(form.CmdDebug);

    if (!c.refusal.empty()) {
        EXPECT_TRUE(host.launches.empty());
        EXPECT_EQ(host.ClipboardText(), "before");
        // The same refusal appears twice, once for CmdStart and once for CmdDebug.
        EXPECT_EQ(host.messages, (std::vector<std::string>{Title + c.refusal, Title + c.refusal}));
        return;
    }
    const std::string g = c.gameArgument;
    // Closes a quote only where one was opened. For Steam the first argument becomes
    // "D:\SteamLibrary\steamapps\common\ZRK Velmora\audio\SFX\GENRL" in quotes; for the short name
    // both quotes are absent.
    const std::string close = g.starts_with('"') ? "\"" : "";
    ASSERT_EQ(host.launches.size(), 1u);
    EXPECT_EQ(host.launches[0].program, ToolFolder() + "dunq_sfx.exe");
    EXPECT_EQ(host.launches[0].arguments, " -e " + g + "\\audio\\SFX\\GENRL" + close +
                                              " D:\\Mods\\SFX " + g +
                                              "\\audio\\CONFIG\\BankLkup.dat" + close);
    EXPECT_EQ(host.ClipboardText(), ToolFolder() + "dunq_sfx.exe -e " + g + "\\audio\\SFX\\GENRL" +
                                        close + " D:\\Mods\\SFX " + g +
                                        "\\audio\\CONFIG\\BankLkup.dat" + close);
    // The order matters: the message of the run comes first, then that of the copied command line.
    EXPECT_EQ(
        host.messages,
        (std::vector<std::string>{
            Title + std::string("File has been sucessfully extracted"),
            Title + std::string(
                        "Command Line Execution has been copied in memory. Just paste it ;)")}));
}

INSTANTIATE_TEST_SUITE_P(Windows, FolderNames, ::testing::ValuesIn(ChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvb::test
