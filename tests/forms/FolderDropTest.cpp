// Folders dragged from Explorer onto steps 1 and 3: exactly what a pick of the same folder
// with that step's "..." button does, and nothing elsewhere or while the toolkit runs.
#include "tests/forms/MainFormFixture.h"
#include "tests/forms/ShellInput.h"
#include "tests/support/Shortcut.h"

#include <windows.h>

#include <functional>
#include <ostream>
#include <vector>

namespace kvb::test {
namespace {

using Paths = std::vector<std::wstring>;

// What a user sees of the two folder steps afterwards, and what the file holds.
struct Outcome {
    std::string gameText;
    std::string workText;
    std::string config;
    bool gp2, gp3;
    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << "game '" << o.gameText << "' work '" << o.workText << "' GP2=" << o.gp2
                   << " GP3=" << o.gp3 << " config:\n"
                   << o.config;
    }
};

// What a drop can be made of: a folder, a file inside it, and shortcuts to each of them that
// lie elsewhere (on the desktop, say).
struct Items {
    std::wstring folder, file, folderShortcut, fileShortcut;
};

struct DropCase {
    const char* name;
    bool step3;
    // Where it is dropped, and what.
    const char* target;
    std::function<Paths(const Items&)> dropped;
    friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
};

const DropCase DropCases[] = {
    {"FolderOnStep1", false, "GP1", [](const Items& i) { return Paths{i.folder}; }},
    {"FolderOnTheGameField", false, "TxtDossZRK", [](const Items& i) { return Paths{i.folder}; }},
    {"FolderOnTheGameGoButton", false, "CmdGoDossZRK",
     [](const Items& i) { return Paths{i.folder}; }},
    {"FolderOnStep3", true, "GP3", [](const Items& i) { return Paths{i.folder}; }},
    {"FolderOnTheWorkField", true, "TxtDoss", [](const Items& i) { return Paths{i.folder}; }},
    {"AFileStandsForItsFolder", false, "TxtDossZRK", [](const Items& i) { return Paths{i.file}; }},
    {"SeveralItemsTheFirst", true, "GP3",
     [](const Items& i) {
         return Paths{i.folder, i.file, L"C:\\"};
     }},
    {"AShortcutToTheFolderOnStep1", false, "TxtDossZRK",
     [](const Items& i) { return Paths{i.folderShortcut}; }},
    {"AShortcutToTheFolderOnStep3", true, "GP3",
     [](const Items& i) { return Paths{i.folderShortcut}; }},
    {"AShortcutToAFileStandsForThatFilesFolder", true, "TxtDoss",
     [](const Items& i) { return Paths{i.fileShortcut}; }},
};

class FolderDrop : public MainFormTest, public ::testing::WithParamInterface<DropCase> {
protected:
    Outcome OutcomeOf(TFrmMain& form) {
        return {form.TxtDossZRK.Text(), form.TxtDoss.Text(), ConfigBytes(), form.GP2.Visible(),
                form.GP3.Visible()};
    }
    // A fresh start, then the step's option when step 3 is wanted.
    TFrmMain& Fresh(bool step3) {
        gui::Application::Instance().DestroyForms();
        ::DeleteFileA((install / "config.ini").c_str());
        ResetTestHost();
        TFrmMain& form = Start();
        if (step3) {
            Click(form.OptEXTRACT);
        }
        return form;
    }

    // The folder and its file, and shortcuts to them on a desktop of their own.
    Items MakeItems() {
        dropped.WriteFile("readme.txt", "x");
        const Items items{Wide(dropped.Path()), Wide(dropped / "readme.txt"),
                          Wide(desktop / "ZRK Velmora.lnk"), Wide(desktop / "Readme.lnk")};
        EXPECT_TRUE(MakeShortcut(items.folderShortcut, items.folder));
        EXPECT_TRUE(MakeShortcut(items.fileShortcut, items.file));
        return items;
    }

    TempFolder dropped{"kvb dropped folder"};
    TempFolder desktop{"kvb desktop"};
};

TEST_P(FolderDrop, DoesWhatAPickOfTheSameFolderDoes) {
    const DropCase& c = GetParam();
    const Items items = MakeItems();
    const std::wstring& folder = items.folder;

    TFrmMain& picked = Fresh(c.step3);
    TestHost().pickerAnswers.push_back(folder);
    Click(c.step3 ? picked.CmdParcour2 : picked.CmdParcour);
    const Outcome afterPick = OutcomeOf(picked);

    TFrmMain& form = Fresh(c.step3);
    const DropResult drop = DropFiles(*FindByName(form, c.target), c.dropped(items));
    EXPECT_TRUE(drop.delivered);
    EXPECT_TRUE(drop.released);
    EXPECT_EQ(OutcomeOf(form), afterPick);
    EXPECT_TRUE(TestHost().pickerCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Drops, FolderDrop, ::testing::ValuesIn(DropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderDrop, ElsewhereOnTheWindowNothingHappens) {
    TFrmMain& form = Start();
    Click(form.OptIMPORT);
    const Outcome before = OutcomeOf(form);
    for (const char* target : {"GP2", "OptIMPORT", "CmdQuit", "FrmMain"}) {
        gui::Control& control = *FindByName(form, target);
        EXPECT_FALSE(DropFiles(control, {Wide(dropped.Path())}).delivered) << target;
        // Nor does a drop that reaches such a window all the same.
        EXPECT_TRUE(DeliverDrop(control.Handle(), {Wide(dropped.Path())}).released) << target;
        EXPECT_EQ(OutcomeOf(form), before) << target;
    }
}

// A shortcut whose target is gone, or a file that only looks like a shortcut.
TEST_F(FolderDrop, AShortcutThatLeadsNowhereChangesNothing) {
    const Items items = MakeItems();
    ASSERT_TRUE(::DeleteFileW(items.file.c_str()));
    desktop.WriteFile("Broken.lnk", "not a shortcut");
    TestHost().pickerAnswers.push_back(Wide(install.Path()));
    TFrmMain& form = Start();
    Click(form.CmdParcour);
    Click(form.OptEXTRACT);
    const Outcome before = OutcomeOf(form);
    for (const char* target : {"TxtDossZRK", "GP3"}) {
        for (const std::wstring& shortcut : {items.fileShortcut, Wide(desktop / "Broken.lnk")}) {
            EXPECT_TRUE(DropFiles(*FindByName(form, target), {shortcut}).delivered) << target;
            EXPECT_EQ(OutcomeOf(form), before) << target << " " << Utf8(shortcut);
        }
    }
}

} // namespace
} // namespace kvb::test
