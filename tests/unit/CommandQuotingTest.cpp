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
    std::wstring argument;
    std::wstring expected;
};

// Raw strings with the delimiter "q" so that backslashes, quotes and parentheses read as is.
const QuotingCase quotingCases[] = {
    {LR"q(C:\Temp\SFX)q", LR"q(C:\Temp\SFX)q"},
    {L"", L""},
    {LR"q(D:\GAMES\ZRKVEL~1\\audio\CONFIG\BankLkup.dat)q",
     LR"q(D:\GAMES\ZRKVEL~1\\audio\CONFIG\BankLkup.dat)q"},
    {LR"q(C:\My Mods\SFX)q", LR"q("C:\My Mods\SFX")q"},
    {L"C:\\My\tMods", L"\"C:\\My\tMods\""},
    {LR"q(D:\Rock&Roll)q", LR"q("D:\Rock&Roll")q"},
    {LR"q(D:\A|B)q", LR"q("D:\A|B")q"},
    {LR"q(D:\A<B)q", LR"q("D:\A<B")q"},
    {LR"q(D:\A>B)q", LR"q("D:\A>B")q"},
    {LR"q(D:\A^B)q", LR"q("D:\A^B")q"},
    {LR"q(D:\GAMES(X86))q", LR"q("D:\GAMES(X86)")q"},
    {LR"q(D:\X)Y)q", LR"q("D:\X)Y")q"},
    // A backslash run that meets the closing quote is doubled; one inside the text is not.
    {LR"q(C:\A B\)q", LR"q("C:\A B\\")q"},
    {LR"q(C:\A B\\)q", LR"q("C:\A B\\\\")q"},
    {LR"q(C:\A B\C\D)q", LR"q("C:\A B\C\D")q"},
    // An embedded quote is escaped, and so is every backslash before it.
    {LR"q(A B"C)q", LR"q("A B\"C")q"},
    {LR"q(A B\"C)q", LR"q("A B\\\"C")q"},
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
std::vector<std::wstring> ParsedArguments(const std::wstring& arguments) {
    const std::wstring commandLine = L"tool.exe " + arguments;
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalMemoryFree> argv(
        ::CommandLineToArgvW(commandLine.c_str(), &count));
    std::vector<std::wstring> parsed;
    for (int i = 1; argv && i < count; ++i) {
        parsed.emplace_back(argv.get()[i]);
    }
    return parsed;
}

TEST(CommandQuoting, TheSystemParserReadsEachQuotedArgumentBackWhole) {
    for (const QuotingCase& c : quotingCases) {
        if (c.argument.empty()) {
            continue; // an empty argument leaves no trace on a command line
        }
        const std::wstring line = QuoteArgumentIfNeeded(c.argument) + L" next";
        EXPECT_EQ(ParsedArguments(line), (std::vector<std::wstring>{c.argument, L"next"}))
            << "argument: " << c.argument;
    }
}

} // namespace
} // namespace kvb
