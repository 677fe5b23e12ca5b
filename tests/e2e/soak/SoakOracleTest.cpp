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
             Case{"File has not been imported: dunq_sfx.exe ended with exit code 3\n\nPut back "
                  "these original files into the game folder C:\\G?\naudio\\SFX\\FEET",
                  RunOutcome{false, 3, "dunq_sfx.exe"}},
             Case{"File has been sucessfully imported\nThe game's files had changed since KVB "
                  "kept them",
                  RunOutcome{false, 0, ""}},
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
