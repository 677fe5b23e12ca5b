#include "toolkit/ToolCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kvb {
namespace {

// Says yes only for the folders it was given, and records every question.
class FolderProbe {
public:
    explicit FolderProbe(std::vector<std::string> existing = {}) : existing_(std::move(existing)) {}

    FolderExists Answer() {
        return [this](const std::string& path) {
            asked.push_back(path);
            return std::find(existing_.begin(), existing_.end(), path) != existing_.end();
        };
    }

    std::vector<std::string> asked;

private:
    std::vector<std::string> existing_;
};

// One job as the main window would gather it, and what both compositions must give for it.
// Raw strings with the delimiter "q" so that backslashes and quotes read as is.
struct CommandCase {
    const char* name;
    std::string toolFolder = R"q(C:\KVB\)q";
    std::string gameText = R"q(D:\GAMES\ZRKVEL~1)q";
    std::string workText = R"q(C:\Temp)q";
    std::string actionState{};
    bool sfx = false;
    std::string bank{};
    std::string bankFolder{}; // the only folder that exists; asked about for an import alone
    std::string program{};
    std::string arguments{};
    std::string exeName{};
    std::string debugLine{};
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

ToolJob JobOf(const CommandCase& c) {
    return MakeToolJob(c.toolFolder, c.gameText, c.workText, c.actionState, c.sfx, c.bank);
}

std::vector<std::string> ExpectedQuestions(const CommandCase& c) {
    if (c.actionState == "Import") {
        return {c.bankFolder};
    }
    return {};
}

const CommandCase commandCases[] = {
    {.name = "ExtractSfx",
     .actionState = "Extract",
     .sfx = true,
     .bank = "GENRL",
     .program = R"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         R"q( -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q",
     .exeName = "dunq_sfx.exe",
     .debugLine =
         R"q(C:\KVB\dunq_sfx.exe -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    // The launched SFX lookup path starts from the game text as typed; nothing else does.
    {.name = "ExtractSfxGameTextEndingInBackslash",
     .gameText = R"q(D:\GAMES\ZRKVEL~1\)q",
     .actionState = "Extract",
     .sfx = true,
     .bank = "GENRL",
     .program = R"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         R"q( -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\\audio\CONFIG\BankLkup.dat)q",
     .exeName = "dunq_sfx.exe",
     .debugLine =
         R"q(C:\KVB\dunq_sfx.exe -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "ExtractStream",
     .actionState = "Extract",
     .bank = "AA",
     .program = R"q(C:\KVB\dunq_stream.exe)q",
     .arguments = R"q( -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q",
     .exeName = "dunq_stream.exe",
     .debugLine =
         R"q(C:\KVB\dunq_stream.exe -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q"},
    {.name = "ExtractStreamGameTextEndingInBackslash",
     .gameText = R"q(D:\GAMES\ZRKVEL~1\)q",
     .actionState = "Extract",
     .bank = "AA",
     .program = R"q(C:\KVB\dunq_stream.exe)q",
     .arguments = R"q( -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q",
     .exeName = "dunq_stream.exe",
     .debugLine =
         R"q(C:\KVB\dunq_stream.exe -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q"},
    {.name = "ImportSfx",
     .actionState = "Import",
     .sfx = true,
     .bank = "FEET",
     .bankFolder = R"q(C:\Temp\SFX\FEET)q",
     .program = R"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         R"q(-i D:\GAMES\ZRKVEL~1\audio\SFX\FEET C:\Temp\SFX\FEET\sfx_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q",
     .exeName = "dunq_sfx.exe",
     .debugLine =
         R"q(C:\KVB\dunq_sfx.exe -i D:\GAMES\ZRKVEL~1\audio\SFX\FEET C:\Temp\SFX\FEET\sfx_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "ImportSfxGameTextEndingInBackslash",
     .gameText = R"q(D:\GAMES\ZRKVEL~1\)q",
     .actionState = "Import",
     .sfx = true,
     .bank = "FEET",
     .bankFolder = R"q(C:\Temp\SFX\FEET)q",
     .program = R"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         R"q(-i D:\GAMES\ZRKVEL~1\audio\SFX\FEET C:\Temp\SFX\FEET\sfx_import.ini D:\GAMES\ZRKVEL~1\\audio\CONFIG\BankLkup.dat)q",
     .exeName = "dunq_sfx.exe",
     .debugLine =
         R"q(C:\KVB\dunq_sfx.exe -i D:\GAMES\ZRKVEL~1\audio\SFX\FEET C:\Temp\SFX\FEET\sfx_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "ImportStream",
     .actionState = "Import",
     .bank = "RE",
     .bankFolder = R"q(C:\Temp\streams\RE)q",
     .program = R"q(C:\KVB\dunq_stream.exe)q",
     .arguments =
         R"q(-i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q",
     .exeName = "dunq_stream.exe",
     .debugLine =
         R"q(C:\KVB\dunq_stream.exe -i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q"},
    {.name = "ImportStreamGameTextEndingInBackslash",
     .gameText = R"q(D:\GAMES\ZRKVEL~1\)q",
     .actionState = "Import",
     .bank = "RE",
     .bankFolder = R"q(C:\Temp\streams\RE)q",
     .program = R"q(C:\KVB\dunq_stream.exe)q",
     .arguments =
         R"q(-i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q",
     .exeName = "dunq_stream.exe",
     .debugLine =
         R"q(C:\KVB\dunq_stream.exe -i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q"},
    {.name = "WorkTextEndingInBackslashIsTrimmed",
     .workText = R"q(C:\Temp\)q",
     .actionState = "Extract",
     .sfx = true,
     .bank = "GENRL",
     .program = R"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         R"q( -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q",
     .exeName = "dunq_sfx.exe",
     .debugLine =
         R"q(C:\KVB\dunq_sfx.exe -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "WorkTextEndingInTwoBackslashesKeepsOne",
     .workText = R"q(C:\Temp\\)q",
     .actionState = "Import",
     .bank = "RE",
     .bankFolder = R"q(C:\Temp\\streams\RE)q",
     .program = R"q(C:\KVB\dunq_stream.exe)q",
     .arguments =
         R"q(-i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q",
     .exeName = "dunq_stream.exe",
     .debugLine =
         R"q(C:\KVB\dunq_stream.exe -i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q"},
    {.name = "EmptyFieldsComposeAsEmptyText",
     .toolFolder = "",
     .gameText = "",
     .actionState = "Extract",
     .sfx = true,
     .bank = "GENRL",
     .program = "dunq_sfx.exe",
     .arguments = R"q( -e \audio\SFX\GENRL C:\Temp\SFX \audio\CONFIG\BankLkup.dat)q",
     .exeName = "dunq_sfx.exe",
     .debugLine = R"q(dunq_sfx.exe -e \audio\SFX\GENRL C:\Temp\SFX \audio\CONFIG\BankLkup.dat)q"},
    // The folder question is about the folder itself, never its quoted form.
    {.name = "WorkFolderWithSpaceIsQuoted",
     .workText = R"q(C:\My Mods)q",
     .actionState = "Import",
     .sfx = true,
     .bank = "FEET",
     .bankFolder = R"q(C:\My Mods\SFX\FEET)q",
     .program = R"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         R"q(-i D:\GAMES\ZRKVEL~1\audio\SFX\FEET "C:\My Mods\SFX\FEET\sfx_import.ini" D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q",
     .exeName = "dunq_sfx.exe",
     .debugLine =
         R"q(C:\KVB\dunq_sfx.exe -i D:\GAMES\ZRKVEL~1\audio\SFX\FEET "C:\My Mods\SFX\FEET\sfx_import.ini" D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "GameFolderWithAmpersandIsQuoted",
     .gameText = R"q(D:\Rock&Roll\)q",
     .actionState = "Extract",
     .sfx = true,
     .bank = "GENRL",
     .program = R"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         R"q( -e "D:\Rock&Roll\audio\SFX\GENRL" C:\Temp\SFX "D:\Rock&Roll\\audio\CONFIG\BankLkup.dat")q",
     .exeName = "dunq_sfx.exe",
     .debugLine =
         R"q(C:\KVB\dunq_sfx.exe -e "D:\Rock&Roll\audio\SFX\GENRL" C:\Temp\SFX "D:\Rock&Roll\audio\CONFIG\BankLkup.dat")q"},
    {.name = "GameFolderWithParenthesesIsQuoted",
     .gameText = R"q(D:\GAMES(X86))q",
     .actionState = "Import",
     .bank = "RE",
     .bankFolder = R"q(C:\Temp\streams\RE)q",
     .program = R"q(C:\KVB\dunq_stream.exe)q",
     .arguments =
         R"q(-i "D:\GAMES(X86)\audio\streams\RE" C:\Temp\streams\RE\stream_import.ini "D:\GAMES(X86)\audio\CONFIG\TrakLkup.dat")q",
     .exeName = "dunq_stream.exe",
     .debugLine =
         R"q(C:\KVB\dunq_stream.exe -i "D:\GAMES(X86)\audio\streams\RE" C:\Temp\streams\RE\stream_import.ini "D:\GAMES(X86)\audio\CONFIG\TrakLkup.dat")q"},
    // The launch program goes to the shell on its own; only the copyable line needs quotes.
    {.name = "ToolFolderWithSpaceIsQuotedInTheDebugLineOnly",
     .toolFolder = R"q(C:\Program Files\KVB\)q",
     .actionState = "Extract",
     .bank = "AA",
     .program = R"q(C:\Program Files\KVB\dunq_stream.exe)q",
     .arguments = R"q( -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q",
     .exeName = "dunq_stream.exe",
     .debugLine =
         R"q("C:\Program Files\KVB\dunq_stream.exe" -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q"},
    // Without a bank the bank path ends in a backslash, which must not escape the closing quote.
    {.name = "BankPathEndingInBackslashBeforeClosingQuote",
     .gameText = R"q(D:\A B)q",
     .actionState = "Extract",
     .sfx = true,
     .bank = "",
     .program = R"q(C:\KVB\dunq_sfx.exe)q",
     .arguments = R"q( -e "D:\A B\audio\SFX\\" C:\Temp\SFX "D:\A B\audio\CONFIG\BankLkup.dat")q",
     .exeName = "dunq_sfx.exe",
     .debugLine =
         R"q(C:\KVB\dunq_sfx.exe -e "D:\A B\audio\SFX\\" C:\Temp\SFX "D:\A B\audio\CONFIG\BankLkup.dat")q"},
};

class ToolCommandRows : public testing::TestWithParam<CommandCase> {};

TEST_P(ToolCommandRows, LaunchCommand) {
    const CommandCase& c = GetParam();
    FolderProbe probe({c.bankFolder});
    const ToolCommandResult result = BuildToolCommand(JobOf(c), probe.Answer());
    ASSERT_TRUE(result.command.has_value()) << result.error;
    EXPECT_EQ(result.command->program, c.program);
    EXPECT_EQ(result.command->arguments, c.arguments);
    EXPECT_EQ(result.command->exeName, c.exeName);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(probe.asked, ExpectedQuestions(c));
}

TEST_P(ToolCommandRows, DebugLine) {
    const CommandCase& c = GetParam();
    FolderProbe probe({c.bankFolder});
    const DebugLineResult result = BuildDebugCommandLine(JobOf(c), probe.Answer());
    ASSERT_TRUE(result.line.has_value()) << result.error;
    EXPECT_EQ(*result.line, c.debugLine);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(probe.asked, ExpectedQuestions(c));
}

INSTANTIATE_TEST_SUITE_P(Jobs, ToolCommandRows, testing::ValuesIn(commandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

struct MissingFolderCase {
    const char* what;
    std::string workText;
    bool sfx;
    std::string bank;
    std::string folder;
};

TEST(ToolCommand, ImportWithoutTheBankFolderGivesTheErrorTextAndNoCommand) {
    const MissingFolderCase cases[] = {
        {"sfx", R"q(C:\Temp)q", true, "FEET", R"q(C:\Temp\SFX\FEET)q"},
        {"stream", R"q(C:\Temp)q", false, "RE", R"q(C:\Temp\streams\RE)q"},
        {"work text trimmed", R"q(C:\Temp\)q", true, "FEET", R"q(C:\Temp\SFX\FEET)q"},
        {"error text unquoted", R"q(C:\My Mods)q", true, "FEET", R"q(C:\My Mods\SFX\FEET)q"},
    };
    for (const MissingFolderCase& c : cases) {
        const ToolJob job = MakeToolJob(R"q(C:\KVB\)q", R"q(D:\GAMES\ZRKVEL~1)q", c.workText,
                                        "Import", c.sfx, c.bank);
        const std::string error = "ERROR! Directory " + c.folder + " must exist";
        // The same folder under the other method's subfolder does not count.
        const std::string otherFolder = c.sfx ? R"q(C:\Temp\streams\FEET)q" : R"q(C:\Temp\SFX\RE)q";

        FolderProbe launchProbe({otherFolder});
        const ToolCommandResult launch = BuildToolCommand(job, launchProbe.Answer());
        EXPECT_FALSE(launch.command.has_value()) << c.what;
        EXPECT_EQ(launch.error, error) << c.what;
        EXPECT_EQ(launchProbe.asked, std::vector<std::string>{c.folder}) << c.what;

        FolderProbe debugProbe({otherFolder});
        const DebugLineResult debug = BuildDebugCommandLine(job, debugProbe.Answer());
        EXPECT_FALSE(debug.line.has_value()) << c.what;
        EXPECT_EQ(debug.error, error) << c.what;
        EXPECT_EQ(debugProbe.asked, std::vector<std::string>{c.folder}) << c.what;
    }
}

TEST(ToolCommand, NoOptionGivesNothingAndAsksNothing) {
    // The unset caption, the busy captions, and near misses of the two option names.
    const char* const states[] = {"Extract/Import", "Extracting", "Importing", "extract",
                                  "IMPORT",         "",           "Import "};
    for (const char* state : states) {
        for (const bool sfx : {true, false}) {
            const ToolJob job = MakeToolJob(R"q(C:\KVB\)q", R"q(D:\GAMES\ZRKVEL~1)q",
                                            R"q(C:\Temp)q", state, sfx, "FEET");
            EXPECT_EQ(job.option, ToolOption::None) << state;

            FolderProbe probe;
            const ToolCommandResult launch = BuildToolCommand(job, probe.Answer());
            EXPECT_FALSE(launch.command.has_value()) << state;
            EXPECT_EQ(launch.error, "") << state;
            const DebugLineResult debug = BuildDebugCommandLine(job, probe.Answer());
            EXPECT_FALSE(debug.line.has_value()) << state;
            EXPECT_EQ(debug.error, "") << state;
            EXPECT_TRUE(probe.asked.empty()) << state;
        }
    }
}

TEST(ToolCommand, MakeToolJobKeepsTheTypedTextsBesideTheTrimmedOnes) {
    const ToolJob job =
        MakeToolJob(R"q(C:\KVB\)q", R"q(D:\Game\)q", R"q(C:\Work\\)q", "Import", true, "FEET");
    EXPECT_EQ(job.toolFolder, R"q(C:\KVB\)q");
    EXPECT_EQ(job.gameText, R"q(D:\Game\)q");
    EXPECT_EQ(job.game, R"q(D:\Game)q");
    EXPECT_EQ(job.workText, R"q(C:\Work\\)q");
    EXPECT_EQ(job.work, R"q(C:\Work\)q");
    EXPECT_EQ(job.option, ToolOption::Import);
    EXPECT_EQ(job.method, ToolMethod::Sfx);
    EXPECT_EQ(job.bank, "FEET");
}

} // namespace
} // namespace kvb
