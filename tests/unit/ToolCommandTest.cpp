/*
 * Checks how the texts of one job become the command for a tool. MakeToolJob trims the folders and
 * reads the option, then BuildToolCommand composes the program and arguments to launch, and
 * BuildDebugCommandLine composes the same job as one line. Both take a function that tells whether
 * a folder exists, which FolderProbe supplies while it records the questions. An import needs its
 * bank folder and gives an error text without it, an extract asks nothing, and a job without an
 * option gives neither command nor error. The row table feeds both compositions, so their few
 * differences stand side by side.
 */
#include "toolkit/ToolCommand.h"

#include "host/CodePage.h"
#include "tests/support/TextConversion.h"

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
    // Without an argument no folder exists, and the answer to every question is no.
    explicit FolderProbe(std::vector<std::wstring> existing = {})
        : existing_(std::move(existing)) {}

    FolderExists Answer() {
        // The function holds a pointer to this probe, so the probe must outlive it and must not be
        // moved or copied away in between. The tests keep it as a local variable next to the call.
        return [this](const std::wstring& path) {
            // Recorded before the answer is known, so refused folders are listed as well.
            asked.push_back(path);
            // Compared as exact text: a quoted folder, or one with a backslash too many, counts as
            // missing.
            return std::find(existing_.begin(), existing_.end(), path) != existing_.end();
        };
    }

    // Collects the questions of all calls made through this probe, in order; use a new probe where
    // the questions of one composition are to be compared.
    std::vector<std::wstring> asked;

private:
    std::vector<std::wstring> existing_;
};

// One job as the main window would gather it, and what both compositions must give for it.
// Raw strings with the delimiter "q" so that backslashes and quotes read as is.
struct CommandCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits, without spaces or punctuation.
    const char* name;
    // The defaults let a row name only what differs from the usual job. Rows use designated
    // initialisers, which must follow the order of these members, so a moved member breaks the
    // rows that set it. The tool folder ends in a backslash because the program's name is put
    // straight after it.
    std::wstring toolFolder = LR"q(C:\KVB\)q";
    std::wstring gameText = LR"q(D:\GAMES\ZRKVEL~1)q";
    std::wstring workText = LR"q(C:\Temp)q";
    // Must be exactly Extract or Import to select an option; other spellings mean no option at
    // all.
    std::string actionState{};
    bool sfx = false;
    std::wstring bank{};
    std::wstring bankFolder{}; // the only folder that exists; asked about for an import alone
    std::wstring program{};
    // Compared character by character, including the start: the extract arguments begin with a
    // space, the import arguments do not.
    std::wstring arguments{};
    std::wstring exeName{};
    // The program and its arguments on one line with a single space between them for both options,
    // and with the program quoted where its path needs it.
    std::wstring debugLine{};
};

// GoogleTest finds this through the type's namespace; without it a failing row would be printed as
// raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// Gives both compositions the same job, with the trimming left to MakeToolJob so that the rows can
// hold texts as typed.
ToolJob JobOf(const CommandCase& c) {
    return MakeToolJob(c.toolFolder, c.gameText, c.workText, c.actionState, c.sfx, c.bank);
}

// An import asks once, about the bank folder and not its parent or the ini file in it; an extract
// must not ask.
std::vector<std::wstring> ExpectedQuestions(const CommandCase& c) {
    if (c.actionState == "Import") {
        return {c.bankFolder};
    }
    return {};
}

const CommandCase commandCases[] = {
    {.name = "ExtractSfx",
     .actionState = "Extract",
     .sfx = true,
     .bank = L"GENRL",
     .program = LR"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         LR"q( -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q",
     .exeName = L"dunq_sfx.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_sfx.exe -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    // The launched SFX lookup path starts from the game text as typed; nothing else does.
    {.name = "ExtractSfxGameTextEndingInBackslash",
     .gameText = LR"q(D:\GAMES\ZRKVEL~1\)q",
     .actionState = "Extract",
     .sfx = true,
     .bank = L"GENRL",
     .program = LR"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         LR"q( -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\\audio\CONFIG\BankLkup.dat)q",
     .exeName = L"dunq_sfx.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_sfx.exe -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "ExtractStream",
     .actionState = "Extract",
     .bank = L"AA",
     .program = LR"q(C:\KVB\dunq_stream.exe)q",
     .arguments = LR"q( -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q",
     .exeName = L"dunq_stream.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_stream.exe -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q"},
    {.name = "ExtractStreamGameTextEndingInBackslash",
     .gameText = LR"q(D:\GAMES\ZRKVEL~1\)q",
     .actionState = "Extract",
     .bank = L"AA",
     .program = LR"q(C:\KVB\dunq_stream.exe)q",
     .arguments = LR"q( -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q",
     .exeName = L"dunq_stream.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_stream.exe -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q"},
    {.name = "ImportSfx",
     .actionState = "Import",
     .sfx = true,
     .bank = L"FEET",
     .bankFolder = LR"q(C:\Temp\SFX\FEET)q",
     .program = LR"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         LR"q(-i D:\GAMES\ZRKVEL~1\audio\SFX\FEET C:\Temp\SFX\FEET\sfx_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q",
     .exeName = L"dunq_sfx.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_sfx.exe -i D:\GAMES\ZRKVEL~1\audio\SFX\FEET C:\Temp\SFX\FEET\sfx_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "ImportSfxGameTextEndingInBackslash",
     .gameText = LR"q(D:\GAMES\ZRKVEL~1\)q",
     .actionState = "Import",
     .sfx = true,
     .bank = L"FEET",
     .bankFolder = LR"q(C:\Temp\SFX\FEET)q",
     .program = LR"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         LR"q(-i D:\GAMES\ZRKVEL~1\audio\SFX\FEET C:\Temp\SFX\FEET\sfx_import.ini D:\GAMES\ZRKVEL~1\\audio\CONFIG\BankLkup.dat)q",
     .exeName = L"dunq_sfx.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_sfx.exe -i D:\GAMES\ZRKVEL~1\audio\SFX\FEET C:\Temp\SFX\FEET\sfx_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "ImportStream",
     .actionState = "Import",
     .bank = L"RE",
     .bankFolder = LR"q(C:\Temp\streams\RE)q",
     .program = LR"q(C:\KVB\dunq_stream.exe)q",
     .arguments =
         LR"q(-i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q",
     .exeName = L"dunq_stream.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_stream.exe -i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q"},
    {.name = "ImportStreamGameTextEndingInBackslash",
     .gameText = LR"q(D:\GAMES\ZRKVEL~1\)q",
     .actionState = "Import",
     .bank = L"RE",
     .bankFolder = LR"q(C:\Temp\streams\RE)q",
     .program = LR"q(C:\KVB\dunq_stream.exe)q",
     .arguments =
         LR"q(-i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q",
     .exeName = L"dunq_stream.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_stream.exe -i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q"},
    {.name = "WorkTextEndingInBackslashIsTrimmed",
     .workText = LR"q(C:\Temp\)q",
     .actionState = "Extract",
     .sfx = true,
     .bank = L"GENRL",
     .program = LR"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         LR"q( -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q",
     .exeName = L"dunq_sfx.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_sfx.exe -e D:\GAMES\ZRKVEL~1\audio\SFX\GENRL C:\Temp\SFX D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "WorkTextEndingInTwoBackslashesKeepsOne",
     .workText = LR"q(C:\Temp\\)q",
     .actionState = "Import",
     .bank = L"RE",
     .bankFolder = LR"q(C:\Temp\\streams\RE)q",
     .program = LR"q(C:\KVB\dunq_stream.exe)q",
     .arguments =
         LR"q(-i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q",
     .exeName = L"dunq_stream.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_stream.exe -i D:\GAMES\ZRKVEL~1\audio\streams\RE C:\Temp\\streams\RE\stream_import.ini D:\GAMES\ZRKVEL~1\audio\CONFIG\TrakLkup.dat)q"},
    {.name = "EmptyFieldsComposeAsEmptyText",
     .toolFolder = L"",
     .gameText = L"",
     .actionState = "Extract",
     .sfx = true,
     .bank = L"GENRL",
     .program = L"dunq_sfx.exe",
     .arguments = LR"q( -e \audio\SFX\GENRL C:\Temp\SFX \audio\CONFIG\BankLkup.dat)q",
     .exeName = L"dunq_sfx.exe",
     .debugLine = LR"q(dunq_sfx.exe -e \audio\SFX\GENRL C:\Temp\SFX \audio\CONFIG\BankLkup.dat)q"},
    // The folder question is about the folder itself, never its quoted form.
    {.name = "WorkFolderWithSpaceIsQuoted",
     .workText = LR"q(C:\My Mods)q",
     .actionState = "Import",
     .sfx = true,
     .bank = L"FEET",
     .bankFolder = LR"q(C:\My Mods\SFX\FEET)q",
     .program = LR"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         LR"q(-i D:\GAMES\ZRKVEL~1\audio\SFX\FEET "C:\My Mods\SFX\FEET\sfx_import.ini" D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q",
     .exeName = L"dunq_sfx.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_sfx.exe -i D:\GAMES\ZRKVEL~1\audio\SFX\FEET "C:\My Mods\SFX\FEET\sfx_import.ini" D:\GAMES\ZRKVEL~1\audio\CONFIG\BankLkup.dat)q"},
    {.name = "GameFolderWithAmpersandIsQuoted",
     .gameText = LR"q(D:\Rock&Roll\)q",
     .actionState = "Extract",
     .sfx = true,
     .bank = L"GENRL",
     .program = LR"q(C:\KVB\dunq_sfx.exe)q",
     .arguments =
         LR"q( -e "D:\Rock&Roll\audio\SFX\GENRL" C:\Temp\SFX "D:\Rock&Roll\\audio\CONFIG\BankLkup.dat")q",
     .exeName = L"dunq_sfx.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_sfx.exe -e "D:\Rock&Roll\audio\SFX\GENRL" C:\Temp\SFX "D:\Rock&Roll\audio\CONFIG\BankLkup.dat")q"},
    {.name = "GameFolderWithParenthesesIsQuoted",
     .gameText = LR"q(D:\GAMES(X86))q",
     .actionState = "Import",
     .bank = L"RE",
     .bankFolder = LR"q(C:\Temp\streams\RE)q",
     .program = LR"q(C:\KVB\dunq_stream.exe)q",
     .arguments =
         LR"q(-i "D:\GAMES(X86)\audio\streams\RE" C:\Temp\streams\RE\stream_import.ini "D:\GAMES(X86)\audio\CONFIG\TrakLkup.dat")q",
     .exeName = L"dunq_stream.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_stream.exe -i "D:\GAMES(X86)\audio\streams\RE" C:\Temp\streams\RE\stream_import.ini "D:\GAMES(X86)\audio\CONFIG\TrakLkup.dat")q"},
    // The launch program goes to the shell on its own; only the copyable line needs quotes.
    {.name = "ToolFolderWithSpaceIsQuotedInTheDebugLineOnly",
     .toolFolder = LR"q(C:\Program Files\KVB\)q",
     .actionState = "Extract",
     .bank = L"AA",
     .program = LR"q(C:\Program Files\KVB\dunq_stream.exe)q",
     .arguments = LR"q( -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q",
     .exeName = L"dunq_stream.exe",
     .debugLine =
         LR"q("C:\Program Files\KVB\dunq_stream.exe" -e D:\GAMES\ZRKVEL~1\audio\streams\AA C:\Temp\streams)q"},
    // Without a bank the bank path ends in a backslash, which must not escape the closing quote.
    {.name = "BankPathEndingInBackslashBeforeClosingQuote",
     .gameText = LR"q(D:\A B)q",
     .actionState = "Extract",
     .sfx = true,
     .bank = L"",
     .program = LR"q(C:\KVB\dunq_sfx.exe)q",
     .arguments = LR"q( -e "D:\A B\audio\SFX\\" C:\Temp\SFX "D:\A B\audio\CONFIG\BankLkup.dat")q",
     .exeName = L"dunq_sfx.exe",
     .debugLine =
         LR"q(C:\KVB\dunq_sfx.exe -e "D:\A B\audio\SFX\\" C:\Temp\SFX "D:\A B\audio\CONFIG\BankLkup.dat")q"},
};

// Each row runs through both tests below, so a new row must give the launch texts and the debug
// line.
class ToolCommandRows : public testing::TestWithParam<CommandCase> {};

TEST_P(ToolCommandRows, LaunchCommand) {
    const CommandCase& c = GetParam();
    // For an extract row the bank folder is empty, so no real folder exists for the probe, and the
    // command must be composed all the same.
    FolderProbe probe({c.bankFolder});
    const ToolCommandResult result = BuildToolCommand(JobOf(c), probe.Answer());
    // Stops the test here, since the lines below read the command and must not do so when there is
    // none; the error text tells why.
    ASSERT_TRUE(result.command.has_value()) << result.error;
    EXPECT_EQ(result.command->program, c.program);
    EXPECT_EQ(result.command->arguments, c.arguments);
    EXPECT_EQ(result.command->exeName, c.exeName);
    EXPECT_EQ(result.error, L"");
    EXPECT_EQ(probe.asked, ExpectedQuestions(c));
}

TEST_P(ToolCommandRows, DebugLine) {
    const CommandCase& c = GetParam();
    // A probe of its own, so that the list holds only the questions of this composition.
    FolderProbe probe({c.bankFolder});
    const DebugLineResult result = BuildDebugCommandLine(JobOf(c), probe.Answer());
    ASSERT_TRUE(result.line.has_value()) << result.error;
    EXPECT_EQ(*result.line, c.debugLine);
    EXPECT_EQ(result.error, L"");
    EXPECT_EQ(probe.asked, ExpectedQuestions(c));
}

INSTANTIATE_TEST_SUITE_P(Jobs, ToolCommandRows, testing::ValuesIn(commandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             // The row's name replaces the running number, which keeps a test's
                             // name the same when rows are added or moved.
                             return std::string(info.param.name);
                         });

struct MissingFolderCase {
    const char* what;
    std::wstring workText;
    bool sfx;
    std::wstring bank;
    // The folder the question and the error text must both name, trimmed but without quotes.
    std::wstring folder;
};

TEST(ToolCommand, ImportWithoutTheBankFolderGivesTheErrorTextAndNoCommand) {
    const MissingFolderCase cases[] = {
        {"sfx", LR"q(C:\Temp)q", true, L"FEET", LR"q(C:\Temp\SFX\FEET)q"},
        {"stream", LR"q(C:\Temp)q", false, L"RE", LR"q(C:\Temp\streams\RE)q"},
        {"work text trimmed", LR"q(C:\Temp\)q", true, L"FEET", LR"q(C:\Temp\SFX\FEET)q"},
        {"error text unquoted", LR"q(C:\My Mods)q", true, L"FEET", LR"q(C:\My Mods\SFX\FEET)q"},
    };
    for (const MissingFolderCase& c : cases) {
        const ToolJob job = MakeToolJob(LR"q(C:\KVB\)q", LR"q(D:\GAMES\ZRKVEL~1)q", c.workText,
                                        "Import", c.sfx, c.bank);
        // The whole text is compared, so the wording and the bare folder are both fixed. For C:\My
        // Mods the folder stands in it without the quotes that the arguments would have.
        const std::wstring error = L"ERROR! Directory " + c.folder + L" must exist";
        // The same folder under the other method's subfolder does not count.
        const std::wstring otherFolder =
            c.sfx ? LR"q(C:\Temp\streams\FEET)q" : LR"q(C:\Temp\SFX\RE)q";

        // Only the folder of the other method exists here. For the SFX bank FEET that is
        // streams\FEET, so a check that mixed up the two subfolders would find it and wrongly give
        // a command.
        FolderProbe launchProbe({otherFolder});
        const ToolCommandResult launch = BuildToolCommand(job, launchProbe.Answer());
        EXPECT_FALSE(launch.command.has_value()) << c.what;
        EXPECT_EQ(launch.error, error) << c.what;
        // One question and no more: after the first no, nothing else is tried.
        EXPECT_EQ(launchProbe.asked, std::vector<std::wstring>{c.folder}) << c.what;

        FolderProbe debugProbe({otherFolder});
        const DebugLineResult debug = BuildDebugCommandLine(job, debugProbe.Answer());
        EXPECT_FALSE(debug.line.has_value()) << c.what;
        EXPECT_EQ(debug.error, error) << c.what;
        EXPECT_EQ(debugProbe.asked, std::vector<std::wstring>{c.folder}) << c.what;
    }
}

TEST(ToolCommand, NoOptionGivesNothingAndAsksNothing) {
    // The unset caption, the busy captions, and near misses of the two option names.
    const char* const states[] = {"Extract/Import", "Extracting", "Importing", "extract",
                                  "IMPORT",         "",           "Import "};
    // The option is matched by its exact text, so another case, a longer word or a space at the
    // end selects nothing, whichever method is set.
    for (const char* state : states) {
        for (const bool sfx : {true, false}) {
            const ToolJob job = MakeToolJob(LR"q(C:\KVB\)q", LR"q(D:\GAMES\ZRKVEL~1)q",
                                            LR"q(C:\Temp)q", state, sfx, L"FEET");
            EXPECT_EQ(job.option, ToolOption::None) << state;

            // One probe serves both compositions, so the empty list at the end speaks for the two
            // of them.
            FolderProbe probe;
            const ToolCommandResult launch = BuildToolCommand(job, probe.Answer());
            EXPECT_FALSE(launch.command.has_value()) << state;
            // No command and no error together mean that there was nothing to do; a missing import
            // folder also gives no command, but does set the error.
            EXPECT_EQ(launch.error, L"") << state;
            const DebugLineResult debug = BuildDebugCommandLine(job, probe.Answer());
            EXPECT_FALSE(debug.line.has_value()) << state;
            EXPECT_EQ(debug.error, L"") << state;
            EXPECT_TRUE(probe.asked.empty()) << state;
        }
    }
}

TEST(ToolCommand, MakeToolJobKeepsTheTypedTextsBesideTheTrimmedOnes) {
    const ToolJob job =
        MakeToolJob(LR"q(C:\KVB\)q", LR"q(D:\Game\)q", LR"q(C:\Work\\)q", "Import", true, L"FEET");
    // Not trimmed, as the program's name follows the backslash directly.
    EXPECT_EQ(job.toolFolder, LR"q(C:\KVB\)q");
    // The typed text has to survive next to the trimmed one because the launched SFX lookup path
    // is built from it.
    EXPECT_EQ(job.gameText, LR"q(D:\Game\)q");
    EXPECT_EQ(job.game, LR"q(D:\Game)q");
    EXPECT_EQ(job.workText, LR"q(C:\Work\\)q");
    // Only one of the two backslashes goes, so this trimmed text still ends in one.
    EXPECT_EQ(job.work, LR"q(C:\Work\)q");
    EXPECT_EQ(job.option, ToolOption::Import);
    EXPECT_EQ(job.method, ToolMethod::Sfx);
    EXPECT_EQ(job.bank, L"FEET");
}

// Letters whose second byte in code page 932, 936 or 950 is the backslash's: a folder ending in
// one, or holding one before a separator, composes whole, and the command reaches the code
// page as exactly those letters and separators.
TEST(ToolCommand, FoldersWithALetterWhoseSecondByteIsTheBackslashsComposeWhole) {
    for (const unsigned codePage : {932u, 936u, 950u}) {
        const std::vector<wchar_t> letters = test::LettersEndingInTheBackslashByte(codePage);
        // The front, middle and back letters taken below exist only in a list that is not empty.
        ASSERT_FALSE(letters.empty()) << "code page " << codePage;
        for (const wchar_t letter :
             {letters.front(), letters[letters.size() / 2], letters.back()}) {
            // Puts the letter before a separator and at the very end. For U+8868 in page 932 the
            // game folder ends in the bytes 95 5C, and the backslash added for the job makes a
            // second 5C that alone may be trimmed.
            const std::wstring game = std::wstring(L"D:\\") + letter + L"\\G" + letter;
            struct Work {
                std::wstring folder;
                std::wstring quotedSfx; // the folder's SFX path as the command line has it
            };
            // The space makes the command line quote this folder's path, so the letter is tried
            // inside quotes as well.
            const std::wstring spaced = std::wstring(L"C:\\My ") + letter;
            const Work works[] = {
                {std::wstring(L"C:\\W") + letter, std::wstring(L"C:\\W") + letter + L"\\SFX"},
                {spaced, L"\"" + spaced + L"\\SFX\""}};
            for (const Work& work : works) {
                const std::wstring what =
                    L"code page " + std::to_wstring(codePage) + L": " + game + L" " + work.folder;
                // Both folders are handed over with one backslash more than they should keep, so
                // the trimmed texts must equal the folders built above, letter included.
                const ToolJob extract = MakeToolJob(L"C:\\KVB\\", game + L"\\", work.folder + L"\\",
                                                    "Extract", true, L"GENRL");
                EXPECT_EQ(extract.game, game) << what;
                EXPECT_EQ(extract.work, work.folder) << what;
                // Knows no folder, which is enough because an extract does not ask.
                FolderProbe probe;
                const ToolCommandResult launch = BuildToolCommand(extract, probe.Answer());
                ASSERT_TRUE(launch.command.has_value()) << what;
                const std::wstring& arguments = launch.command->arguments;
                // The double backslash before audio comes from the typed game text, which still
                // has its own at the end, while the bank path before it uses the trimmed folder.
                EXPECT_EQ(arguments, L" -e " + game + L"\\audio\\SFX\\GENRL " + work.quotedSfx +
                                         L" " + game + L"\\\\audio\\CONFIG\\BankLkup.dat")
                    << what;
                const auto bytes = code_page::ToBytes(arguments, codePage);
                // There are bytes only if each character fits the page. The page is passed by
                // number, so the check does not depend on the system's own.
                ASSERT_TRUE(bytes.has_value()) << what;
                // Reading the bytes back must give the same text, which shows that no letter lost
                // its second byte and no separator was taken for a part of one.
                EXPECT_EQ(code_page::ToWide(*bytes, codePage), arguments) << what;

                // The import pre-check asks about the bank folder under the whole work folder.
                const ToolJob import = MakeToolJob(L"C:\\KVB\\", game + L"\\", work.folder + L"\\",
                                                   "Import", true, L"GENRL");
                // Only this exact folder exists, so a letter cut or changed on the way would turn
                // the answer into no and leave the line empty.
                FolderProbe importProbe({work.folder + L"\\SFX\\GENRL"});
                EXPECT_TRUE(BuildDebugCommandLine(import, importProbe.Answer()).line.has_value())
                    << what;
                // Also holds for the folder with a space: the question names it without the
                // quotes.
                EXPECT_EQ(importProbe.asked,
                          std::vector<std::wstring>{work.folder + L"\\SFX\\GENRL"})
                    << what;
            }
        }
    }
}

} // namespace
} // namespace kvb
