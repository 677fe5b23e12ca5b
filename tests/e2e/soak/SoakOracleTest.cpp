// The soak's checks themselves: each must let what KVB writes and shows pass, and catch what
// it must never write or show.
#include "tests/e2e/soak/SoakOracle.h"

#include <gtest/gtest.h>

namespace kvb::e2e::soak {
namespace {

// Gives the soak's checks literal texts and hand-made form states and compares their answers with
// expected ones, without running KVB. Two tables drive parameterized tests that report each row
// under its name, while the other tests hold their own cases. Each event row passes through
// StoreModel::After and then Check, in that order, since Check judges by the values After left
// allowed. TestShortForm replaces the file system, so the folders that exist are the same on every
// machine.
struct ConfigCase {
    const char* name;
    const char* text;
    bool fine;
};

// The rows marked false each break a rule that LineProblem checks. SectionTwice, for one, passes
// its first two lines and fails on the third, where sectionSeen is already true. EmptyFolders is
// fine while EmptyMethod is not, because the rule for a folder lists no values and so takes any,
// and the rule for method takes only sfx or stream.
const ConfigCase ConfigCases[] = {
    {"Absent", "", true},
    {"AsKvbWritesIt",
     "[config]\r\ndossexportimport=C:\\W\r\ndossier=C:\\PROGRA~1\\ZRK\r\noption=extract\r\n"
     "method=sfx\r\n",
     true},
    {"EmptyFolders", "[config]\r\ndossexportimport=\r\ndossier=\r\n", true},
    {"OtherChoices", "[config]\r\noption=import\r\nmethod=stream\r\n", true},
    {"BlankLines", "\r\n[config]\r\n\r\nmethod=sfx\r\n", true},
    {"AnotherSection", "[config]\r\noption=import\r\n[fixture]\r\nlog=x\r\n", false},
    {"OnlyAnotherSection", "[settings]\r\n", false},
    {"UnknownKey", "[config]\r\nfolder=C:\\W\r\n", false},
    {"KeyBeforeTheSection", "dossier=C:\\W\r\n[config]\r\n", false},
    {"KeyTwice", "[config]\r\ndossier=C:\\A\r\ndossier=C:\\B\r\n", false},
    {"SectionTwice", "[config]\r\ndossier=C:\\A\r\n[config]\r\n", false},
    {"OptionInOtherCase", "[config]\r\noption=Extract\r\n", false},
    {"EmptyMethod", "[config]\r\nmethod=\r\n", false},
    {"LineWithoutKey", "[config]\r\nC:\\W\r\n", false},
};

class EachConfig : public testing::TestWithParam<ConfigCase> {};

TEST_P(EachConfig, PassesOnlyWhatKvbMayWrite) {
    const ConfigCase& c = GetParam();
    const std::optional<std::string> problem = ConfigProblem(c.text);
    EXPECT_EQ(!problem.has_value(), c.fine) << problem.value_or("no problem found");
}

INSTANTIATE_TEST_SUITE_P(Configs, EachConfig, testing::ValuesIn(ConfigCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoakOracle, KvbsOwnMessagesPassAndExceptionReportsDoNot) {
    // One text for each entry of MessagePrefixes, so a prefix added there needs a text here to be
    // covered.
    for (const char* own : {
             "File has been sucessfully extracted",
             "File has not been imported: dunq_sfx.exe ended with exit code 3",
             "Cannot start C:\\K\\dunq_sfx.exe: The system cannot find the file specified.",
             "ERROR! Directory C:\\W\\SFX\\FEET must exist",
             "Command Line Execution has been copied in memory. Just paste it ;)",
             "Choose a file in step 5 first.",
             "Choose your option, method and file first: there is no command line to copy yet.",
             "The toolkit is running: there is no command line to copy until it has finished.",
             "The command line could not be copied to the clipboard.",
             "The game folder C:\\G does not exist: choose it in step 1.",
             "The work folder C:\\W does not exist: choose it in step 3.",
             "No game folder is chosen: choose it in step 1.",
             "No work folder is chosen: choose it in step 3.",
             "KVB's folder C:\\K has no short form.",
         }) {
        EXPECT_TRUE(KvbMessageKind(own)) << own;
    }
    EXPECT_EQ(KvbMessageKind("ERROR! Directory C:\\W\\streams\\AA must exist"),
              "ERROR! Directory ");
    // Near misses: the comparison minds case, and "Choose a file" is shorter than the prefix it
    // resembles, so it cannot start with it.
    for (const char* report : {"List index out of bounds (0)", "vector::_M_range_check", "",
                               "file has been sucessfully extracted", "Choose a file"}) {
        EXPECT_EQ(KvbMessageKind(report), std::nullopt) << report;
    }
}

TEST(SoakOracle, StartCaptionsAreTheFiveStates) {
    for (const char* state : {"Extract/Import", "Extract", "Import", "Extracting", "Importing"}) {
        EXPECT_TRUE(IsStartCaption(state)) << state;
    }
    // The whole caption must match: "Extract " fails for its trailing space and "Extracting..."
    // for its dots.
    for (const char* other : {"", "extract", "Extract ", "Start", "Extracting..."}) {
        EXPECT_FALSE(IsStartCaption(other)) << other;
    }
}

TEST(SoakOracle, RunOutcomesAreReadFromTheirReports) {
    struct Case {
        const char* text;
        std::optional<RunOutcome> outcome;
    };
    // A success must match to its last character, which rules out "extracted twice". A failure
    // must end in a number with nothing after it: for "7x" from_chars reads 7 and stops at the x,
    // short of the end, and for a missing code it finds no digits, so both give nothing.
    for (const Case& c : {
             Case{"File has been sucessfully extracted", RunOutcome{true, 0, ""}},
             Case{"File has been sucessfully imported", RunOutcome{false, 0, ""}},
             Case{"File has not been extracted: dunq_sfx.exe ended with exit code 7",
                  RunOutcome{true, 7, "dunq_sfx.exe"}},
             Case{"File has not been imported: dunq_stream.exe ended with exit code 254",
                  RunOutcome{false, 254, "dunq_stream.exe"}},
             Case{"File has not been extracted: dunq_sfx.exe ended with exit code ", std::nullopt},
             Case{"File has not been extracted: dunq_sfx.exe ended with exit code 7x",
                  std::nullopt},
             Case{"File has been sucessfully extracted twice", std::nullopt},
             Case{"ERROR! Directory C:\\W\\SFX\\FEET must exist", std::nullopt},
         }) {
        EXPECT_EQ(ParseRunOutcome(c.text), c.outcome) << c.text;
    }
}

TEST(SoakOracle, TheRefusalFollowsFromTheFields) {
    const auto exists = [](const std::string& text) { return text == "C:\\G" || text == "C:\\W"; };
    // The folders are examined in the order game, work, and the first failure decides: with both
    // fields empty the answer names step 1 alone.
    const struct {
        const char* game;
        const char* work;
        const char* refusal;
    } cases[] = {
        {"C:\\G", "C:\\W", ""},
        {"", "C:\\W", "No game folder is chosen: choose it in step 1."},
        {"", "", "No game folder is chosen: choose it in step 1."},
        {"C:\\X", "", "The game folder C:\\X does not exist: choose it in step 1."},
        {"C:\\G", "", "No work folder is chosen: choose it in step 3."},
        {"C:\\G", "C:\\W\\new", "The work folder C:\\W\\new does not exist: choose it in step 3."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpectedRefusal(c.game, c.work, exists), c.refusal) << c.game << " " << c.work;
    }
}

// The stores that follow from one event, from a form that shows the saved folders.
struct StoreCase {
    const char* name;
    FormView before;
    EventFacts event;
    FormView after;
    Stored dossier;          // the one value allowed after the event
    Stored dossexportimport; // likewise
    Stored alsoAllowed;      // a second value of dossier the outside cannot rule out
    // CTest's list and a failure name the case, not its bytes.
    friend void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }
};

// "C:\\Games\\ZRK Velmora" and "C:\\Mods\\Work" exist; their short forms end in ~1.
std::string TestShortForm(const std::string& text) {
    // A short form maps to itself, as GameFolderAfter takes a text that differs from its short
    // form to mean that the field has not been left yet.
    if (text == "C:\\Games\\ZRK Velmora" || text == "C:\\Games\\ZRKVEL~1") {
        return "C:\\Games\\ZRKVEL~1";
    }
    if (text == "C:\\Mods\\Work" || text == "C:\\Mods\\WORK~1") {
        return "C:\\Mods\\WORK~1";
    }
    if (text == "C:" || text == "C:\\") {
        return "C:\\";
    }
    // Anything else names no folder. That includes the saved C:\Old, so leaving the game field
    // with that text in it stores nothing.
    return text == "C:\\Games" ? text : "";
}

// No choice is checked and no toolkit runs; with option and method empty, After leaves those two
// stores alone.
FormView Form(std::string game, std::string work, std::string focus) {
    return {std::move(game), std::move(work), std::move(focus), "", "", false};
}

// Rows differ in how the model learns that the game field was left. In
// LeavingTheGameFieldStoresItsShortForm the text turned from the long to the short form. In
// AShortTextLeftAndFocusedAgain the text tells nothing, but the event first focused CmdParcour,
// which is enough even though the focus ended up back in the field. In
// AShortTextWhoseFocusWentToNoWindow the focus ended nowhere, so the old value and the new both
// stay allowed. A row's fields need not agree with the saved values, because the model starts from
// those and changes only what the event touches.
const StoreCase StoreCases[] = {
    {"TypingThroughFoldersStoresNothing", Form("C:\\Old", "C:\\Mods\\WORK~1", "TxtDossZRK"),
     {Act::TypeGame, "C:\\Games\\ZRK Velmora", {}, "TxtDossZRK"},
     Form("C:\\Games\\ZRK Velmora", "C:\\Mods\\WORK~1", "TxtDossZRK"), "C:\\Old",
     "C:\\Mods\\WORK~1", std::nullopt},
    {"LeavingTheGameFieldStoresItsShortForm",
     Form("C:\\Games\\ZRK Velmora", "C:\\Mods\\WORK~1", "TxtDossZRK"), {Act::Key, {}, {}, {}},
     Form("C:\\Games\\ZRKVEL~1", "C:\\Mods\\WORK~1", "OptEXTRACT"), "C:\\Games\\ZRKVEL~1",
     "C:\\Mods\\WORK~1", std::nullopt},
    {"LeavingForAMissingFolderStoresNothing", Form("C:\\Nope", "C:\\Mods\\WORK~1", "TxtDossZRK"),
     {Act::Key, {}, {}, {}}, Form("", "C:\\Mods\\WORK~1", "OptEXTRACT"), "C:\\Old",
     "C:\\Mods\\WORK~1", std::nullopt},
    {"AShortTextLeftAndFocusedAgain", Form("C:\\Games\\ZRKVEL~1", "C:\\Mods\\WORK~1", "TxtDossZRK"),
     {Act::Key, {}, {}, "CmdParcour"}, Form("C:\\Games\\ZRKVEL~1", "C:\\Mods\\WORK~1", "TxtDossZRK"),
     "C:\\Games\\ZRKVEL~1", "C:\\Mods\\WORK~1", std::nullopt},
    {"AShortTextWhoseFocusWentToNoWindow",
     Form("C:\\Games\\ZRKVEL~1", "C:\\Mods\\WORK~1", "TxtDossZRK"), {Act::Other, {}, {}, {}},
     Form("C:\\Games\\ZRKVEL~1", "C:\\Mods\\WORK~1", ""), "C:\\Old", "C:\\Mods\\WORK~1",
     "C:\\Games\\ZRKVEL~1"},
    {"ABareDriveIsItsRoot", Form("C:", "C:\\Mods\\WORK~1", "TxtDossZRK"), {Act::Other, {}, {}, "CmdAbout"},
     Form("C:\\", "C:\\Mods\\WORK~1", "CmdAbout"), "C:\\", "C:\\Mods\\WORK~1", std::nullopt},
    {"EveryWorkTextChangeStoresItsShortForm", Form("C:\\Old", "C:\\Mods\\WORK~1", "TxtDoss"),
     {Act::TypeWork, "C:\\Games", {}, "TxtDoss"}, Form("C:\\Old", "C:\\Games", "TxtDoss"),
     "C:\\Old", "C:\\Games", std::nullopt},
    {"AWorkTextOnItsWay", Form("C:\\Old", "C:\\Mods\\WORK~1", "TxtDoss"),
     {Act::TypeWork, "C:\\Games\\Z", {}, "TxtDoss"}, Form("C:\\Old", "C:\\Games\\Z", "TxtDoss"),
     "C:\\Old", "", std::nullopt},
    {"APickerCancelledKeepsTheWorkTextItself", Form("C:\\Old", "C:\\Mods\\Work", "CmdAbout"),
     {Act::PickWork, {}, {}, "CmdParcour2"}, Form("C:\\Old", "C:\\Mods\\WORK~1", "CmdParcour2"),
     "C:\\Old", "C:\\Mods\\Work", std::nullopt},
    {"AGamePickerCancelledStoresTheFieldsFolder", Form("C:\\Games\\ZRK Velmora", "", "CmdAbout"),
     {Act::PickGame, {}, {}, "CmdParcour"}, Form("C:\\Games\\ZRKVEL~1", "", "CmdParcour"),
     "C:\\Games\\ZRKVEL~1", "C:\\Mods\\WORK~1", std::nullopt},
    {"AWorkDropStoresTheFolderAsItCame", Form("C:\\Old", "", "CmdAbout"),
     {Act::DropWork, {}, "C:\\Mods\\Work", {}}, Form("C:\\Old", "C:\\Mods\\WORK~1", "CmdAbout"),
     "C:\\Old", "C:\\Mods\\Work", std::nullopt},
    {"ADropWhileTheToolkitRunsChangesNothing",
     {"C:\\Old", "C:\\Mods\\WORK~1", "CmdAbout", "", "", true},
     {Act::DropGame, {}, "C:\\Games\\ZRK Velmora", {}},
     {"C:\\Old", "C:\\Mods\\WORK~1", "CmdAbout", "", "", true}, "C:\\Old", "C:\\Mods\\WORK~1",
     std::nullopt},
};

class EachStore : public testing::TestWithParam<StoreCase> {};

TEST_P(EachStore, AllowsOnlyWhatTheEventsLeave) {
    const StoreCase& c = GetParam();
    // With option and method left out, the constructor allows them only as absent, and Check reads
    // a missing key as absent too, so the two agree.
    const StoredValues saved = {{"dossier", "C:\\Old"}, {"dossexportimport", "C:\\Mods\\WORK~1"}};
    // Builds a new model for each check, because Check narrows the allowed values to the one it
    // read; a shared model would carry one check's outcome into the next.
    const auto modelAfter = [&] {
        StoreModel model(saved, TestShortForm);
        model.After(c.before, c.event, c.after);
        return model;
    };
    StoredValues expected = saved;
    expected["dossier"] = c.dossier;
    expected["dossexportimport"] = c.dossexportimport;
    EXPECT_EQ(modelAfter().Check(expected), std::nullopt);
    // Any other value of either folder is caught.
    for (const char* key : {"dossier", "dossexportimport"}) {
        // An absent key counts as wrong too: both keys start with a value, and no event takes a
        // key away.
        for (const Stored& other : {Stored("C:\\Other"), Stored()}) {
            StoredValues wrong = expected;
            wrong[key] = other;
            if (c.alsoAllowed && std::string(key) == "dossier" && other == c.alsoAllowed) {
                continue;
            }
            EXPECT_NE(modelAfter().Check(wrong), std::nullopt) << key;
        }
    }
    if (c.alsoAllowed) {
        StoredValues also = expected;
        also["dossier"] = c.alsoAllowed;
        // One model serves both checks here. Reading the second value, C:\Games\ZRKVEL~1, makes it
        // the only one allowed, so C:\Old, which a new model accepts, is then refused.
        StoreModel model = modelAfter();
        EXPECT_EQ(model.Check(also), std::nullopt);
        EXPECT_NE(model.Check(expected), std::nullopt) << "the value read is taken";
    }
}

INSTANTIATE_TEST_SUITE_P(Events, EachStore, testing::ValuesIn(StoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoakOracle, TheCheckedChoicesAreStored) {
    StoreModel model({}, TestShortForm);
    FormView before = Form("", "", "");
    FormView after = before;
    after.option = "import";
    model.After(before, {}, after);
    // A refused value leaves the key's allowed set untouched, so the next check still finds
    // "import" there.
    EXPECT_NE(model.Check({}), std::nullopt) << "option absent after a check";
    EXPECT_EQ(model.Check({{"option", "import"}}), std::nullopt);
    EXPECT_NE(model.Check({{"option", "extract"}}), std::nullopt);
    model.After(after, {}, after); // nothing checked anew: the value stays
    EXPECT_EQ(model.Check({{"option", "import"}}), std::nullopt);
}

TEST(SoakOracle, StoredValuesAreReadByKey) {
    const StoredValues read =
        ReadStoredValues("[config]\r\ndossier=C:\\G\r\ndossexportimport=\r\noption=import\r\n");
    EXPECT_EQ(read.at("dossier"), "C:\\G");
    // A key with nothing after the equals sign is present with an empty value, which differs from
    // an absent key.
    EXPECT_EQ(read.at("dossexportimport"), "");
    EXPECT_EQ(read.at("option"), "import");
    // The lookup does not throw for the missing key, because ReadStoredValues enters all four keys
    // as absent before it reads a line.
    EXPECT_EQ(read.at("method"), std::nullopt);
}

} // namespace
} // namespace kvb::e2e::soak
