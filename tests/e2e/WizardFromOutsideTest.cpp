// The five steps from outside: choices made, remembered in config.ini, found again.
#include "tests/e2e/KvbSession.h"

namespace kvb::e2e {
namespace {

using WizardFromOutside = KvbTest;

TEST_F(WizardFromOutside, ChoicesComeBackAfterARestart) {
    install.MakeFolder("ZRK Velmora");
    const std::string game = install.FilePath("ZRK Velmora");
    ASSERT_TRUE(Start());

    ASSERT_TRUE(TypeText(Control("TxtDossZRK"), game));
    EXPECT_TRUE(ControlVisible("OptEXTRACT"));
    ASSERT_TRUE(ClickControl("OptEXTRACT"));
    EXPECT_EQ(ControlText("TxtDossZRK"), ShortForm(game)); // left the field: short form
    EXPECT_TRUE(ControlVisible("TxtDoss"));
    EXPECT_EQ(ControlText("CmdStart"), "Extract");
    ASSERT_TRUE(ClickControl("OptSFX"));
    EXPECT_EQ(ListItems(Control("LstFiles")).size(), 9u);
    EXPECT_FALSE(ControlVisible("CmdStart"));
    EXPECT_FALSE(ControlVisible("CmdDebug"));
    ASSERT_TRUE(SelectListItem(Control("LstFiles"), 1));
    EXPECT_TRUE(ControlVisible("CmdStart"));
    EXPECT_TRUE(ControlVisible("CmdDebug"));
    EXPECT_EQ(ControlText("CmdStart"), "Extract");
    ASSERT_TRUE(Quit());

    // The default work folder is shown, not stored: nothing chose it yet. The game folder is
    // kept in its long form.
    EXPECT_EQ(Config(),
              "[config]\r\ndossier=" + LongForm(game) + "\r\noption=extract\r\nmethod=sfx\r\n");

    ASSERT_TRUE(Start());
    EXPECT_EQ(ControlText("TxtDossZRK"), ShortForm(game));
    for (const char* shown : {"OptEXTRACT", "TxtDoss", "OptSFX", "LstFiles"}) {
        EXPECT_TRUE(ControlVisible(shown)) << shown;
    }
    EXPECT_TRUE(IsChecked(Control("OptEXTRACT")));
    EXPECT_TRUE(IsChecked(Control("OptSFX")));
    EXPECT_EQ(ListItems(Control("LstFiles")).at(1), "GENRL");
    EXPECT_EQ(ListSelection(Control("LstFiles")), -1);
    EXPECT_EQ(ControlText("CmdStart"), "Extract");
    EXPECT_FALSE(ControlVisible("CmdStart"));
}

// Letter by letter through folders that exist, Backspace over the saved one, then away to a
// folder that does not exist: the saved folder stays, and comes back after a restart.
TEST_F(WizardFromOutside, TypingAGameFolderLeavesTheSavedOneUntilTheFieldIsLeft) {
    install.MakeFolder("saved game");
    install.MakeFolder("Games\\ZRK");
    const std::string saved = ShortForm(install.FilePath("saved game"));
    const std::string config = "[config]\r\ndossier=" + saved + "\r\n";
    WriteConfig(config);
    ASSERT_TRUE(Start());
    // Empties the field first, because typing without Typing::Replace adds to the text already
    // there, as "\\New" does further down.
    ASSERT_TRUE(TypeText(Control("TxtDossZRK"), "", Typing::Replace));
    // Every existing folder on the way: the drive, the install, Games, Games\ZRK.
    ASSERT_TRUE(TypeText(Control("TxtDossZRK"), install.FilePath("Games\\ZRK\\New")));
    EXPECT_EQ(Config(), config);
    // Four Backspaces take off the backslash and the three letters of "New", which leaves
    // Games\ZRK, a folder that exists. Even then nothing may be stored while the field still has
    // the focus.
    for (int back = 0; back < 4; ++back) {
        ASSERT_TRUE(PressKey(Control("TxtDossZRK"), VK_BACK));
    }
    EXPECT_EQ(ControlText("TxtDossZRK"), install.FilePath("Games\\ZRK"));
    EXPECT_EQ(Config(), config);
    ASSERT_TRUE(TypeText(Control("TxtDossZRK"), "\\New"));
    // Moving the focus ends the edit. The path names no folder at this point, so the field is
    // emptied and the stored folder is kept.
    ASSERT_TRUE(SetFocusTo(Control("CmdAbout")));
    EXPECT_EQ(ControlText("TxtDossZRK"), "");
    EXPECT_EQ(Config(), config);
    ASSERT_TRUE(Quit());
    // Quitting with the field empty must not write that emptiness over the saved folder.
    EXPECT_EQ(Config(), config);
    ASSERT_TRUE(Start());
    EXPECT_EQ(ControlText("TxtDossZRK"), saved);
}

// A drive not plugged in at start: the work folder saved on it is shown, and stays saved.
TEST_F(WizardFromOutside, ASavedWorkFolderMissingAtStartStaysSaved) {
    install.MakeFolder("game");
    // Nothing creates the "unplugged" folder, so the work folder is missing at each of the starts
    // below.
    const std::string config = "[config]\r\ndossier=" + ShortForm(install.FilePath("game")) +
                               "\r\ndossexportimport=" + install.FilePath("unplugged\\mods") +
                               "\r\noption=import\r\n";
    WriteConfig(config);
    // The second and third starts read a file that an earlier session had the chance to rewrite,
    // so a loss that builds up over restarts shows too.
    for (int start = 0; start < 3; ++start) {
        ASSERT_TRUE(Start());
        EXPECT_EQ(ControlText("TxtDoss"), install.FilePath("unplugged\\mods"));
        ASSERT_TRUE(Quit());
        EXPECT_EQ(Config(), config) << "after start " << start + 1;
    }
}

TEST_F(WizardFromOutside, ABalloonSaysWhenTheGameFolderIsNotTheGames) {
    install.MakeFolder("Games");
    install.MakeFile("Games\\ZRK Velmora\\audio\\CONFIG\\BankLkup.dat", "lookup");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(TypeText(Control("TxtDossZRK"), install.FilePath("Games")));
    ASSERT_TRUE(SetFocusTo(Control("CmdAbout"))); // the focus leaves the field
    HWND balloon = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (balloon = VisibleBalloon(kvb->Id())) != nullptr; }));
    RECT field = {};
    RECT shown = {};
    ::GetWindowRect(Control("TxtDossZRK"), &field);
    ::GetWindowRect(balloon, &shown);
    EXPECT_GE(shown.top, field.bottom - 2) << "its stem on the field's lower edge";
    EXPECT_LT(shown.left, field.right);

    ASSERT_TRUE(
        TypeText(Control("TxtDossZRK"), install.FilePath("Games\\ZRK Velmora"), Typing::Replace));
    EXPECT_EQ(VisibleBalloon(kvb->Id()), nullptr) << "gone when the field is entered";
    ASSERT_TRUE(SetFocusTo(Control("CmdAbout")));
    EXPECT_TRUE(NoMessageBoxFor(kvb->Id(), 300));
    EXPECT_EQ(VisibleBalloon(kvb->Id()), nullptr) << "none for the game's folder";
}

TEST_F(WizardFromOutside, BothPickersShowTheirTitles) {
    ASSERT_TRUE(Start());
    // An existing folder opens the choice of operation, and that choice opens the step with the
    // second picker's button.
    ASSERT_TRUE(TypeText(Control("TxtDossZRK"), "C:\\"));
    ASSERT_TRUE(ClickControl("OptIMPORT"));

    const struct {
        const char* button;
        const char* title;
    } pickers[] = {
        {"CmdParcour", "Choose the folder where ZRK Velmora is installed"},
        {"CmdParcour2", "Choose the folder where you want to export/import the SFX and streams. "
                        "you will edit sounds in this folder and then reimport"},
    };
    for (const auto& picker : pickers) {
        ASSERT_TRUE(ClickControl(picker.button));
        auto dialog = WaitForMessageBox(kvb->Id(), "");
        ASSERT_TRUE(dialog) << picker.button;
        EXPECT_EQ(dialog->text, picker.title);
        // Cancelling closes the picker without choosing a folder, so the next button can be
        // clicked.
        EXPECT_TRUE(Answer(*dialog, IDCANCEL));
    }
}

} // namespace
} // namespace kvb::e2e
