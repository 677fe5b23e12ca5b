// KVB.exe as a user without a mouse, or with a screen reader, meets it: the names the
// accessibility interface gives, the Tab order, the radio pairs, the About box's keys, and a
// whole extract and import done with the keyboard alone.
#include "about/AboutLayout.h"
#include "tests/e2e/KvbSession.h"
#include "tests/fixtures/FixtureLog.h"

#include <oleacc.h>

#include <algorithm>
#include <map>

namespace kvb::e2e {
namespace {

// Base of the plain tests and of both parameterised fixtures below. SetUp adds the toolkit but
// does not start KVB: a test makes its folders and any config.ini first, then calls Start.
class EveryUser : public KvbTest {
protected:
    void SetUp() override { AddToolkit(); }

    // Steps 1 to 4 restored from config.ini, so that every step shows.
    void StartWithEveryStep() {
        install.MakeFolder("game");
        install.MakeFolder("work");
        WriteConfig("[config]\r\ndossier=" + install.FilePath("game") + "\r\ndossexportimport=" +
                    install.FilePath("work") + "\r\noption=extract\r\nmethod=sfx\r\n");
        ASSERT_TRUE(Start());
        // The list belongs to step 5, so seeing it shows that the four choices before it were
        // taken from config.ini. The tests that call this rely on the controls of all the steps
        // being there.
        ASSERT_TRUE(ControlVisible("LstFiles"));
    }
    std::string Focused() const { return ControlName(FocusedControl(main)); }
    // Tab (or Shift+Tab) once; the name of the control that has the focus afterwards.
    std::string Tab(Modifier modifier = Modifier::None) {
        // An EXPECT, because the fatal ASSERT macros need a function that returns nothing and this
        // one returns a name.
        EXPECT_TRUE(PressKey(main, VK_TAB, modifier));
        return Focused();
    }
    std::vector<fixtures::FixtureRecord> Records(const std::string& tool) const {
        return fixtures::ReadFixtureLog(fixtures::DefaultLogPathFor(install.FilePath(tool)));
    }
    // Hands back whatever the wait gives, so callers check for a null handle before they use the
    // box.
    HWND OpenAbout() {
        EXPECT_TRUE(ClickControl("CmdAbout"));
        return WaitForWindow(kvb->Id(), "FrmAbout");
    }
};

// The name each control is called by, and what it is where KVB says so; the standard
// controls' roles are the system's (Wine calls them all clients).
struct NamedControl {
    const char* control;
    std::wstring name;
    // 0 means that the role is not compared: ExpectNames then checks the name alone.
    long role = 0;
};

// Checks both ways. A named control without a row stops the walk at once, and a row whose control
// is never met shows in the count at the end. A control added to a form therefore needs a row in
// the test's list.
void ExpectNames(HWND form, const std::vector<NamedControl>& expected) {
    std::map<std::string, NamedControl> byName;
    for (const NamedControl& row : expected) {
        // Control names must differ within a list: emplace keeps the first row of a repeated name
        // and ignores the later one.
        byName.emplace(row.control, row);
    }
    // Every control of the form, as a screen reader walks it.
    std::vector<HWND> children;
    ::EnumChildWindows(
        form,
        [](HWND child, LPARAM into) {
            // The callback must be a plain function pointer, so the lambda captures nothing and
            // reaches the vector through the LPARAM. Windows nested inside other controls are
            // enumerated as well, not just the form's direct children.
            reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
            // TRUE keeps the enumeration going; FALSE would end it after the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    std::size_t heard = 0;
    for (HWND child : children) {
        const std::string control = ControlName(child);
        if (control.empty()) {
            continue; // a window of the system's own, a list's scroll bar say
        }
        SCOPED_TRACE(control);
        const auto row = byName.find(control);
        // Fatal, because the row is dereferenced below; the same holds for the accessibility info
        // two lines on.
        ASSERT_NE(row, byName.end()) << "a control the walk did not expect";
        const std::optional<AccessibleInfo> info = AccessibleOf(child);
        ASSERT_TRUE(info) << "no name";
        EXPECT_EQ(info->name, row->second.name);
        if (row->second.role) {
            EXPECT_EQ(info->role, row->second.role);
        }
        ++heard;
    }
    // The main window's list has 20 rows, for example: if one of those controls is missing, 19 are
    // heard and this fails, though each control that was met had the right name.
    EXPECT_EQ(heard, expected.size()) << "controls the walk did not reach";
}

TEST_F(EveryUser, AScreenReaderNamesEveryControl) {
    StartWithEveryStep();
    ASSERT_TRUE(SelectListItem(Control("LstFiles"), 1));
    ExpectNames(main, {
                          {"GP1", L"1 - ZRK Velmora Folder Location"},
                          {"TxtDossZRK", L"Game folder"},
                          {"CmdParcour", L"Choose the game folder"},
                          {
                              "CmdGoDossZRK",
                              L"Open the game folder in Explorer",
                          },
                          {"GP2", L"2 - Choose Your Option"},
                          {"OptEXTRACT", L"Extract"},
                          {"OptIMPORT", L"Import"},
                          {"GP3", L"3 - Import/Export Folder"},
                          {"TxtDoss", L"Work folder"},
                          {"CmdParcour2", L"Choose the work folder"},
                          {
                              "CmdGoDoss",
                              L"Open the work folder in Explorer",
                          },
                          {"GPX", L"4 - Choose Your Method"},
                          {"OptSTREAM", L"STREAM"},
                          {"OptSFX", L"SFX"},
                          {"GP5", L"5 - Choose Your File"},
                          {"LstFiles", L"Bank"},
                          {"CmdStart", L"Extract"},
                          {"CmdDebug", L"Debug"},
                          {"CmdAbout", L"About"},
                          {"CmdQuit", L"Quit"},
                      });

    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    // Taken from the label itself, so the list below checks that the accessible name matches the
    // text on show. What that text must say about the version is left to the version test.
    const std::wstring credit = WideText(FindControl(about, "Label1"));
    ExpectNames(about, {
                           {"Label1", credit},
                           {"Image1", L"Loudspeaker", ROLE_SYSTEM_GRAPHIC},
                           {"Memo1", L"Description"},
                           {"Image2", L"Record", ROLE_SYSTEM_GRAPHIC},
                           {"Label4", L"Boardlyn Post for DUNQ", ROLE_SYSTEM_LINK},
                           {"Label2", L"Original Manual For DUNQ", ROLE_SYSTEM_LINK},
                           {"Label6", WideText(FindControl(about, "Label6")), ROLE_SYSTEM_LINK},
                           {"Label3", WideText(FindControl(about, "Label3")), ROLE_SYSTEM_LINK},
                       });
}

TEST_F(EveryUser, TabFollowsTheStepsThenTheButtons) {
    StartWithEveryStep();
    ASSERT_TRUE(SelectListItem(Control("LstFiles"), 1));
    // The expected order is counted from this field, so the focus is put there first instead of
    // relying on where start-up left it.
    ASSERT_TRUE(SetFocusTo(Control("TxtDossZRK")));
    // Each radio pair is one stop: the checked button.
    const std::vector<std::string> order = {
        "TxtDossZRK",  "CmdParcour", "CmdGoDossZRK", "OptEXTRACT", "TxtDoss",
        "CmdParcour2", "CmdGoDoss",  "OptSFX",       "LstFiles",   "CmdStart",
        "CmdDebug",    "CmdAbout",   "CmdQuit"};
    // The remainder closes the circle: with 13 stops, i = 13 gives index 0, so the last Tab must
    // lead from CmdQuit back to TxtDossZRK.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        EXPECT_EQ(Tab(), order[i % order.size()]) << "after " << order[i - 1];
    }
    // The focus is on the first stop again, so the first Shift+Tab must reach CmdQuit (index 12)
    // and the last one TxtDossZRK. Indexing with i - 1 lets the unsigned counter stop at 0 without
    // wrapping.
    for (std::size_t i = order.size(); i > 0; --i) {
        EXPECT_EQ(Tab(Modifier::Shift), order[i - 1]) << "Shift+Tab";
    }
}

struct PairCase {
    const char* name;
    const char* before; // the control Tab leaves to reach the pair
    const char* first;
    const char* second;
    const char* key;
    // What config.ini holds under the key while the first button is checked; secondValue is the
    // same for the second.
    const char* firstValue;
    const char* secondValue;
    friend void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }
};

const PairCase Pairs[] = {
    {"Option", "CmdGoDossZRK", "OptEXTRACT", "OptIMPORT", "option", "extract", "import"},
    {"Method", "CmdGoDoss", "OptSTREAM", "OptSFX", "method", "stream", "sfx"},
};

class EachRadioPair : public EveryUser, public testing::WithParamInterface<PairCase> {};

TEST_P(EachRadioPair, IsOneTabStopThatTheArrowsCheck) {
    const PairCase& c = GetParam();
    StartWithEveryStep();
    // Reads config.ini afresh at each call and cuts out the text between "key=" and the carriage
    // return. For "option=import" the key with its sign takes 7 characters and the return stands
    // 13 after the start, which leaves the 6 of "import". A missing key gives an empty string.
    const auto stored = [&] {
        const std::string config = Config();
        const std::string key = std::string(c.key) + "=";
        const std::size_t at = config.find(key);
        return at == std::string::npos
                   ? std::string()
                   : config.substr(at + key.size(), config.find('\r', at) - at - key.size());
    };
    // Tab stops at the checked button of a pair, and the restored method is sfx, the second one.
    // Without this click the Method case would land on OptSFX, not on the first button.
    ASSERT_TRUE(ClickControl(c.first));
    ASSERT_TRUE(SetFocusTo(Control(c.before)));
    EXPECT_EQ(Tab(), c.first);
    // Right and Down go on to the second button, Left and Up come back. The last two Downs show
    // the wrap: the first reaches the second button, the next returns to the first.
    const struct {
        UINT key;
        const char* focused;
        const char* value;
    } moves[] = {
        {VK_RIGHT, c.second, c.secondValue}, {VK_LEFT, c.first, c.firstValue},
        {VK_DOWN, c.second, c.secondValue},  {VK_UP, c.first, c.firstValue},
        {VK_DOWN, c.second, c.secondValue},  {VK_DOWN, c.first, c.firstValue},
    };
    for (const auto& move : moves) {
        ASSERT_TRUE(PressKey(main, move.key));
        EXPECT_EQ(Focused(), move.focused);
        EXPECT_TRUE(IsChecked(Control(move.focused)));
        // Compares pointers, not text. That works because the table's entries are copied from
        // c.first and c.second themselves.
        EXPECT_FALSE(IsChecked(Control(move.focused == c.first ? c.second : c.first)));
        EXPECT_EQ(stored(), move.value) << "the arrow is a click the choices see";
    }
    // The six moves end on the first button, so one more Right leaves the second checked. Coming
    // back with Shift+Tab must then find the second button, and another Shift+Tab must skip the
    // first and reach the control before the pair.
    ASSERT_TRUE(PressKey(main, VK_RIGHT));
    // The pair is left at once, from the button the arrows reached.
    EXPECT_NE(Tab(), c.first);
    EXPECT_EQ(Tab(Modifier::Shift), c.second);
    EXPECT_EQ(Tab(Modifier::Shift), c.before);
}

INSTANTIATE_TEST_SUITE_P(Pairs, EachRadioPair, testing::ValuesIn(Pairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EveryUser, TheAboutBoxTakesTheFocusAndClosesWithEscOrEnter) {
    ASSERT_TRUE(Start());
    for (const UINT key : {VK_ESCAPE, VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        HWND about = OpenAbout();
        ASSERT_NE(about, nullptr);
        // With the form itself focused, Enter has no link to act on and can close the box.
        EXPECT_EQ(FocusedControl(about), about) << "the box holds the focus, no link";
        ASSERT_TRUE(PressKey(about, key));
        // Both conditions are awaited before the focus is read: the box has to be gone and the
        // main window enabled again before CmdAbout can be expected to have the focus.
        ASSERT_TRUE(WaitUntil([&] { return !IsVisible(about) && IsEnabled(main); }));
        EXPECT_EQ(Focused(), "CmdAbout");
    }
    // Tab reaches the links, top to bottom; Esc closes from a link too.
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    // Five Tabs over four links: the fifth has to wrap from Label3 to Label4, which also leaves
    // the focus on a link for the Esc that follows.
    for (const char* link : {"Label4", "Label2", "Label6", "Label3", "Label4"}) {
        ASSERT_TRUE(PressKey(about, VK_TAB));
        EXPECT_EQ(ControlName(FocusedControl(about)), link);
    }
    ASSERT_TRUE(PressKey(about, VK_ESCAPE));
    ASSERT_TRUE(WaitUntil([&] { return !IsVisible(about) && IsEnabled(main); }));
}

TEST_F(EveryUser, TheAboutBoxShowsTheVersionOfTheFileItself) {
    ASSERT_TRUE(Start());
    const std::string exe = install.FilePath("KVB.exe");
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource. The block is then empty, and the check
    // below stops the test before its data is used.
    std::vector<char> block(::GetFileVersionInfoSizeA(exe.c_str(), &ignored));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(
        ::GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    // Will point into the block, not to a copy, so the block has to stay alive and unchanged while
    // the version is read.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // The high and low words of the first half and the high word of the second, joined by dots;
    // the fourth number is left out. Halves of 0x00010002 and 0x00030000 give "1.2.3".
    const std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS));
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(Text(FindControl(about, "Label1")), CreditLine(version));
    // If CreditLine ignored its argument, the comparison above could pass without any version on
    // show.
    EXPECT_NE(CreditLine(version), CreditLine("")) << "the line names the version";
}

// What the keyboard does, in the steps' order, for a whole operation.
struct KeyboardCase {
    const char* name;
    bool import;
    const char* bank;
    const char* message;
    const char* tool;
    // Relative to the install and made before KVB starts; null when the operation needs no such
    // folder.
    const char* bankFolder;
    friend void PrintTo(const KeyboardCase& c, std::ostream* out) { *out << c.name; }
};

const KeyboardCase KeyboardRuns[] = {
    {"Extract", false, "GENRL", "File has been sucessfully extracted", "dunq_sfx.exe", nullptr},
    {"Import", true, "FEET", "File has been sucessfully imported", "dunq_sfx.exe",
     "work\\SFX\\FEET"},
};

class KeyboardAlone : public EveryUser, public testing::WithParamInterface<KeyboardCase> {};

// No config.ini is written here, so folders, option, method and bank all have to come from the
// keys pressed. Both cases use the SFX method, so the arrow to OptSFX is common to them.
TEST_P(KeyboardAlone, DoesAWholeOperationInTheStepsOrder) {
    const KeyboardCase& c = GetParam();
    install.MakeFolder("game");
    install.MakeFolder("work");
    if (c.bankFolder) {
        install.MakeFolder(c.bankFolder);
    }
    const std::string game = ShortForm(install.FilePath("game"));
    const std::string work = ShortForm(install.FilePath("work"));
    ASSERT_TRUE(Start());
    // The window is the active one, as after a user's click on it; without a window manager
    // Wine may hand the activation over late.
    ASSERT_TRUE(ActivateAndSettle(main, Control("TxtDossZRK")));
    // Typed into the field that has the focus, never clicked into.
    const auto type = [&](const char* field, const std::string& text) {
        // TypeText is handed the field directly, so the focus is checked first; otherwise the text
        // would not prove that the Tab order led there.
        ASSERT_EQ(Focused(), field);
        ASSERT_TRUE(TypeText(Control(field), text, Typing::Replace));
    };
    type("TxtDossZRK", game);
    EXPECT_EQ(Tab(), "CmdParcour");
    EXPECT_EQ(Tab(), "CmdGoDossZRK");
    EXPECT_EQ(Tab(), "OptEXTRACT");
    // Space checks the button with the focus; the arrow checks the other one.
    ASSERT_TRUE(PressKey(main, c.import ? VK_RIGHT : VK_SPACE));
    EXPECT_TRUE(IsChecked(Control(c.import ? "OptIMPORT" : "OptEXTRACT")));
    EXPECT_EQ(Tab(), "TxtDoss");
    type("TxtDoss", work);
    EXPECT_EQ(Tab(), "CmdParcour2");
    EXPECT_EQ(Tab(), "CmdGoDoss");
    EXPECT_EQ(Tab(), "OptSTREAM");
    ASSERT_TRUE(PressKey(main, VK_RIGHT));
    EXPECT_TRUE(IsChecked(Control("OptSFX")));
    EXPECT_EQ(Tab(), "LstFiles");
    const std::vector<std::string> banks = ListItems(Control("LstFiles"));
    const auto wanted = std::find(banks.begin(), banks.end(), c.bank);
    // Past this check the iterator gives a real index. The end iterator would give banks.size(), a
    // selection the list cannot have.
    ASSERT_NE(wanted, banks.end());
    // Presses Down until the selection equals the bank's index. The bound, one press per bank at
    // most, turns a list that does not react into a failure instead of an endless loop.
    for (int pressed = 0; ListSelection(Control("LstFiles")) != wanted - banks.begin(); ++pressed) {
        ASSERT_LT(pressed, static_cast<int>(banks.size())) << "Down never reached " << c.bank;
        ASSERT_TRUE(PressKey(main, VK_DOWN));
    }
    EXPECT_EQ(Tab(), "CmdStart");
    EXPECT_EQ(ControlText("CmdStart"), c.import ? "Import" : "Extract");
    ASSERT_TRUE(PressKey(main, VK_RETURN));
    // The message is awaited before the log is read, because it reports the finished run whose
    // record is checked next.
    EXPECT_EQ(NextMessage(), c.message);
    const auto records = Records(c.tool);
    ASSERT_EQ(records.size(), 1u);
    const std::string bankPath = game + "\\audio\\SFX\\" + c.bank;
    // args[0] is the program, so the operation and the bank path need at least three entries.
    // Extracting GENRL must show "-e", then the game folder followed by \audio\SFX\GENRL.
    ASSERT_GE(records[0].args.size(), 3u);
    EXPECT_EQ(records[0].args[1], c.import ? "-i" : "-e");
    EXPECT_EQ(records[0].args[2], bankPath) << records[0].raw;
}

INSTANTIATE_TEST_SUITE_P(Operations, KeyboardAlone, testing::ValuesIn(KeyboardRuns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvb::e2e
