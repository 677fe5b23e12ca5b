/*
 * Checks the choice model and its text field against a made-up disk, without a window or real
 * files. The helpers build lists of happenings, and a table joins them into short user stories,
 * each run on a new disk and model and compared with the two saved folders and the two field
 * texts. Separate tests cover a folder that a press makes, which needs BeforeEvent, the option a
 * run starts with, and the caret and selection of a field.
 */
#include "tests/e2e/soak/ChoiceModel.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>

namespace kvb::e2e::soak {
namespace {

using Kind = Happening::Kind;

// "C:\Games\ZRK Velmora" and "C:\Mods\Work" exist, with short forms of their own; "C:\Games"
// is its own short form; a bare drive names its root. Folders can be made.
struct TestDisk {
    // Folders that come to exist in the course of a test; each is its own short form.
    std::set<std::string> made;

    // Texts are compared exactly, so C:\Mods does not exist here, though C:\Mods\Work does.
    std::string ShortForm(const std::string& text) const {
        if (text == "C:\\Games\\ZRK Velmora" || text == "C:\\Games\\ZRKVEL~1") {
            return "C:\\Games\\ZRKVEL~1";
        }
        if (text == "C:\\Mods\\Work" || text == "C:\\Mods\\WORK~1") {
            return "C:\\Mods\\WORK~1";
        }
        if (text == "C:" || text == "C:\\") {
            return "C:\\";
        }
        return text == "C:\\Games" || made.contains(text) ? text : "";
    }
    static std::string LongForm(const std::string& shortForm) {
        if (shortForm == "C:\\Games\\ZRKVEL~1") {
            return "C:\\Games\\ZRK Velmora";
        }
        // A short form without a long one of its own comes back as it is, so a bare C: ends up
        // saved as the root.
        return shortForm == "C:\\Mods\\WORK~1" ? "C:\\Mods\\Work" : shortForm;
    }
};

std::vector<Happening> Typed(const char* field, const std::string& text) {
    // Selects the whole text first, so the first character replaces what the field held.
    std::vector<Happening> typed{{Kind::Selection, field, 0, -1}};
    for (const char c : text) {
        // Passed through unsigned char, as a negative char would turn into a huge code.
        typed.push_back({Kind::Char, field, static_cast<unsigned char>(c)});
    }
    return typed;
}

std::vector<Happening> operator+(std::vector<Happening> first, const std::vector<Happening>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// These constants stand above ChoiceCases, whose initializer copies them: within one source file,
// such objects are initialized in the order of their definitions.
const Happening LeftGame{Kind::FieldLeft, "TxtDossZRK"};
const Happening LeftWork{Kind::FieldLeft, "TxtDoss"};
// Code 0 is the start button disabled, which makes the model busy; 1 makes it idle again.
const Happening RunStarts{Kind::StartEnabled, "CmdStart", 0};
const Happening RunEnds{Kind::StartEnabled, "CmdStart", 1};
Happening Pressed(const char* button) {
    return {Kind::Click, button};
}
// The second half of a click. It matters for a picker button, where the folder noted by Pressed is
// chosen at this point.
Happening Handled(const char* button) {
    return {Kind::ClickDone, button};
}
Happening Dropped(const char* field, const char* folder) {
    Happening drop{Kind::Drop, field};
    // The constructor takes no folder, so it is set afterwards; an empty one is a drop that names
    // nothing.
    drop.folder = folder;
    return drop;
}

// From a config.ini that keeps a game folder that is gone ("C:\Old") and a work folder.
struct ChoiceCase {
    const char* name;
    std::vector<Happening> happenings;
    bool closed; // Quit, the close box or Alt+F4 after them
    Stored dossier;
    Stored dossexportimport;
    // What the fields show at the end, which may differ from what is saved: C:\Mods\WORK~1 for
    // C:\Mods\Work.
    const char* gameText;
    const char* workText;
    // Lets GoogleTest print a case by its name instead of its bytes.
    friend void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }
};

// At the start the game field shows C:\Old in full, as the disk has no short form for it, and the
// work field C:\Mods\WORK~1. In the halfway case, leaving the field sets the same C:\Games again,
// so the caret stays at its end and the next two characters give C:\Games\Z. In the case of a drop
// while the picker is open, the click notes C:\Games, the drop saves C:\Games\ZRK Velmora, and the
// end of the click saves C:\Games again.
const ChoiceCase ChoiceCases[] = {
    {"KeystrokesStoreNothing",
     Typed("TxtDossZRK", "C:\\Games\\ZRK Velmora") + Typed("TxtDoss", "C:\\Games"), false,
     "C:\\Old", "C:\\Mods\\Work", "C:\\Games\\ZRK Velmora", "C:\\Games"},
    {"LeavingAFieldStoresTheLongForm",
     Typed("TxtDossZRK", "C:\\Games\\ZRKVEL~1") + std::vector{LeftGame}, false,
     "C:\\Games\\ZRK Velmora", "C:\\Mods\\Work", "C:\\Games\\ZRKVEL~1", "C:\\Mods\\WORK~1"},
    {"ATextThatNamesNoFolderEmptiesTheFieldAndKeepsTheSavedOne",
     Typed("TxtDoss", "C:\\Nope") + std::vector{LeftWork}, false, "C:\\Old", "C:\\Mods\\Work",
     "C:\\Old", ""},
    {"WalkingThroughAGameFolderThatIsGoneKeepsIt",
     {LeftGame},
     true,
     "C:\\Old",
     "C:\\Mods\\Work",
     "",
     "C:\\Mods\\WORK~1"},
    {"AStraySpaceOnTheSelectedTextKeepsTheSavedFolder",
     Typed("TxtDoss", " ") + std::vector{LeftWork}, true, "C:\\Old", "C:\\Mods\\Work", "C:\\Old",
     ""},
    {"ClosingKeepsAFieldNeverLeft", Typed("TxtDossZRK", "C:\\Games"), true, "C:\\Games",
     "C:\\Mods\\Work", "C:\\Games", "C:\\Mods\\WORK~1"},
    {"StartKeepsTheTypedFoldersAndLeavesTheirTexts",
     Typed("TxtDossZRK", "C:\\Games\\ZRK Velmora") + std::vector{Pressed("CmdStart")}, false,
     "C:\\Games\\ZRK Velmora", "C:\\Mods\\Work", "C:\\Games\\ZRK Velmora", "C:\\Mods\\WORK~1"},
    {"ALogoffKeepsTheTypedFolders",
     Typed("TxtDoss", "C:\\Games") + std::vector{Happening{Kind::EndSession, "TFrmMain"}}, false,
     "C:\\Old", "C:\\Games", "C:\\Old", "C:\\Games"},
    {"TheFieldLeftHalfwayKeepsWhatItHeldThen",
     Typed("TxtDossZRK", "C:\\Games") + std::vector{LeftGame} +
         std::vector<Happening>{{Kind::Char, "TxtDossZRK", '\\'}, {Kind::Char, "TxtDossZRK", 'Z'}},
     false, "C:\\Games", "C:\\Mods\\Work", "C:\\Games\\Z", "C:\\Mods\\WORK~1"},
    {"ADropKeepsItsFolder",
     {Dropped("TxtDoss", "C:\\Games\\ZRK Velmora")},
     false,
     "C:\\Old",
     "C:\\Games\\ZRK Velmora",
     "C:\\Old",
     "C:\\Games\\ZRKVEL~1"},
    {"AnEmptyDropChangesNothing",
     {Dropped("TxtDoss", "")},
     true,
     "C:\\Old",
     "C:\\Mods\\Work",
     "C:\\Old",
     "C:\\Mods\\WORK~1"},
    {"ADropDuringARunChangesNothing",
     {RunStarts, Dropped("TxtDossZRK", "C:\\Games")},
     false,
     "C:\\Old",
     "C:\\Mods\\Work",
     "C:\\Old",
     "C:\\Mods\\WORK~1"},
    {"ACancelledPickerKeepsTheFolderTheFieldNames",
     Typed("TxtDoss", "C:\\Games") + std::vector{Pressed("CmdParcour2"), Handled("CmdParcour2")},
     false, "C:\\Old", "C:\\Games", "C:\\Old", "C:\\Games"},
    {"ADropWhileThePickerIsOpenGivesWayToThePick",
     Typed("TxtDoss", "C:\\Games") + std::vector{Pressed("CmdParcour2"),
                                                 Dropped("TxtDoss", "C:\\Games\\ZRK Velmora"),
                                                 Handled("CmdParcour2")},
     false, "C:\\Old", "C:\\Games", "C:\\Old", "C:\\Games"},
    {"ABareDriveIsItsRoot", Typed("TxtDossZRK", "C:") + std::vector{LeftGame}, false, "C:\\",
     "C:\\Mods\\Work", "C:\\", "C:\\Mods\\WORK~1"},
};

class EachChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(EachChoice, KeepsAndShowsWhatTheUserChoseLast) {
    const ChoiceCase& c = GetParam();
    TestDisk disk;
    // The lambda reads disk by reference, so disk is declared first and outlives the model.
    // BeforeEvent is not called in these cases, so no folder is held back as not yet made.
    ChoiceModel model(
        {{"dossier", "C:\\Old"}, {"dossexportimport", "C:\\Mods\\Work"}},
        {[&](const std::string& text) { return disk.ShortForm(text); }, TestDisk::LongForm});
    for (const Happening& happening : c.happenings) {
        model.Apply(happening);
    }
    if (c.closed) {
        model.Close();
    }
    EXPECT_EQ(model.Stored().at("dossier"), c.dossier);
    EXPECT_EQ(model.Stored().at("dossexportimport"), c.dossexportimport);
    EXPECT_EQ(model.GameField().text, c.gameText);
    EXPECT_EQ(model.WorkField().text, c.workText);
}

// The case names become part of the test names, so they keep to letters, digits and underscores
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Happenings, EachChoice, testing::ValuesIn(ChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceModel, AFolderThePressMakesDoesNotExistBeforeIt) {
    TestDisk disk;
    // No dossier is given; the model's constructor adds the key without a value, so at() finds it
    // below.
    ChoiceModel model(
        {{"dossexportimport", "C:\\Mods\\Work"}},
        {[&](const std::string& text) { return disk.ShortForm(text); }, TestDisk::LongForm});
    for (const Happening& happening :
         Typed("TxtDoss", "C:\\Mods\\New") + Typed("TxtDossZRK", "C:\\Mods\\New")) {
        model.Apply(happening);
    }
    // Lists C:\Mods\New and C:\Mods and stops at C:. Were the folder made before this call, the
    // list would be empty and leaving the game field would save it.
    model.BeforeEvent();
    disk.made = {"C:\\Mods\\New"}; // by the press, read only after it
    model.Apply(LeftGame);
    EXPECT_EQ(model.Stored().at("dossier"), std::nullopt) << "the game field left before it";
    model.Apply(Pressed("CmdStart"));
    EXPECT_EQ(model.Stored().at("dossexportimport"), "C:\\Mods\\New");
    // Leaving the field emptied it, and the press then finds no folder in it to save.
    EXPECT_EQ(model.GameField().text, "");
}

TEST(ChoiceModel, OnePressRunsTheOptionCheckedWhenItCame) {
    // No text names a folder on this disk, so the presses of Start save no folder.
    ChoiceModel model({{"option", "extract"}},
                      {[](const std::string&) { return std::string(); }, TestDisk::LongForm});
    model.Apply(Pressed("CmdStart"));
    model.Apply(RunStarts);
    // The option can be checked during a run: it is saved at once, while the run keeps the one it
    // started with.
    model.Apply(Pressed("OptIMPORT"));
    model.Apply(Pressed("CmdStart")); // disabled: a notification that reached KVB all the same
    EXPECT_EQ(model.StartedOption(), "extract");
    EXPECT_EQ(model.Stored().at("option"), "import");
    model.Apply(RunEnds);
    EXPECT_EQ(model.IdleCaption(), "Import");
    model.Apply(Pressed("CmdStart"));
    EXPECT_EQ(model.StartedOption(), "import");
}

TEST(FieldText, EditsAsASingleLineEditDoes) {
    const struct {
        const char* name;
        std::vector<std::pair<Kind, unsigned>> steps; // Char or Key
        const char* text;
        std::size_t caret;
    } cases[] = {
        {"TypingReplacesTheSelection", {{Kind::Char, 'x'}}, "x", 1},
        {"HomeThenALetterPutsItFirst", {{Kind::Key, VK_HOME}, {Kind::Char, 'x'}}, "xabc", 1},
        {"LeftThenBackspace",
         {{Kind::Key, VK_END}, {Kind::Key, VK_LEFT}, {Kind::Char, VK_BACK}},
         "ac",
         1},
        {"UpAndDownMoveAsLeftAndRight",
         {{Kind::Key, VK_HOME},
          {Kind::Key, VK_DOWN},
          {Kind::Key, VK_DOWN},
          {Kind::Key, VK_UP},
          {Kind::Char, 'x'}},
         "axbc",
         2},
        {"ControlCharactersChangeNothing",
         {{Kind::Key, VK_END}, {Kind::Char, '\t'}, {Kind::Char, '\r'}},
         "abc",
         3},
    };
    for (const auto& c : cases) {
        // All of abc is selected, with the caret at 3. In LeftThenBackspace, End and Left put the
        // caret at 2, and the backspace takes the b and leaves it at 1.
        FieldText field{"abc", 0, 3};
        for (const auto& [kind, code] : c.steps) {
            // The steps hold characters and keys alone; another kind would be handled as a key.
            kind == Kind::Char ? field.Type(code) : field.Key(code);
        }
        EXPECT_EQ(field.text, c.text) << c.name;
        EXPECT_EQ(field.caret, c.caret) << c.name;
        // No case may end with a selection. The one with control characters needs its End key for
        // that, as an ignored character leaves the selection as it was.
        EXPECT_EQ(field.anchor, field.caret) << c.name;
    }
}

} // namespace
} // namespace kvb::e2e::soak
