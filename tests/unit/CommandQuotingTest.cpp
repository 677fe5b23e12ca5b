#include "toolkit/CommandQuoting.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

namespace kvb {
namespace {

struct QuotingCase {
    std::string argument;
    std::string expected;
};

// Raw strings with the delimiter "q" so that backslashes, quotes and parentheses read as is.
const QuotingCase quotingCases[] = {
    {R"q(C:\Temp\SFX)q", R"q(C:\Temp\SFX)q"},
    {"", ""},
    {R"q(D:\GAMES\ZRKVEL~1\\audio\CONFIG\BankLkup.dat)q",
     R"q(D:\GAMES\ZRKVEL~1\\audio\CONFIG\BankLkup.dat)q"},
    {R"q(C:\My Mods\SFX)q", R"q("C:\My Mods\SFX")q"},
    {"C:\\My\tMods", "\"C:\\My\tMods\""},
    {R"q(D:\Rock&Roll)q", R"q("D:\Rock&Roll")q"},
    {R"q(D:\A|B)q", R"q("D:\A|B")q"},
    {R"q(D:\A<B)q", R"q("D:\A<B")q"},
    {R"q(D:\A>B)q", R"q("D:\A>B")q"},
    {R"q(D:\A^B)q", R"q("D:\A^B")q"},
    {R"q(D:\GAMES(X86))q", R"q("D:\GAMES(X86)")q"},
    {R"q(D:\X)Y)q", R"q("D:\X)Y")q"},
    // A backslash run that meets the closing quote is doubled; one inside the text is not.
    {R"q(C:\A B\)q", R"q("C:\A B\\")q"},
    {R"q(C:\A B\\)q", R"q("C:\A B\\\\")q"},
    {R"q(C:\A B\C\D)q", R"q("C:\A B\C\D")q"},
    // An embedded quote is escaped, and so is every backslash before it.
    {R"q(A B"C)q", R"q("A B\"C")q"},
    {R"q(A B\"C)q", R"q("A B\\\"C")q"},
};

TEST(CommandQuoting, QuotesOnlyArgumentsWithSpacesTabsOrShellCharacters) {
    for (const QuotingCase& c : quotingCases) {
        EXPECT_EQ(QuoteArgumentIfNeeded(c.argument), c.expected) << "argument: " << c.argument;
    }
}

struct LocalMemoryFree {
    void operator()(LPWSTR* memory) const { ::LocalFree(memory); }
};

// The system's own command-line parser, with a program name in front as a process sees it.
std::vector<std::string> ParsedArguments(const std::string& arguments) {
    const std::string commandLine = "tool.exe " + arguments;
    const std::wstring wide(commandLine.begin(), commandLine.end());
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalMemoryFree> argv(::CommandLineToArgvW(wide.c_str(), &count));
    std::vector<std::string> parsed;
    for (int i = 1; argv && i < count; ++i) {
        const std::wstring argument = argv.get()[i];
        parsed.emplace_back(argument.begin(), argument.end());
    }
    return parsed;
}

TEST(CommandQuoting, TheSystemParserReadsEachQuotedArgumentBackWhole) {
    for (const QuotingCase& c : quotingCases) {
        if (c.argument.empty()) {
            continue; // an empty argument leaves no trace on a command line
        }
        const std::string line = QuoteArgumentIfNeeded(c.argument) + " next";
        EXPECT_EQ(ParsedArguments(line), (std::vector<std::string>{c.argument, "next"}))
            << "argument: " << c.argument;
    }
}

} // namespace
} // namespace kvb
