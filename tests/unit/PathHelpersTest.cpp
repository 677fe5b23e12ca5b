#include "toolkit/PathHelpers.h"

#include "tests/support/InertHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kvb {
namespace {

// Answers short-path queries from a table and reports a chosen executable path; records what
// it was asked. Everything else is inert.
class ShortPathHost : public test::InertHost {
public:
    std::map<std::string, ShortPathAnswer> answers;
    std::string executablePath;
    std::vector<std::string> queried;

    ShortPathAnswer QueryShortPath(const std::string& path) override {
        queried.push_back(path);
        const auto found = answers.find(path);
        return found == answers.end() ? ShortPathAnswer{} : found->second;
    }
    std::string ExecutablePath() override { return executablePath; }
};

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(PathHelpers, TrimTrailingSeparatorDropsExactlyOneBackslash) {
    const TextCase cases[] = {
        {R"(D:\Work\)", R"(D:\Work)"},
        {R"(D:\Work)", R"(D:\Work)"},
        {R"(D:\Work\\)", R"(D:\Work\)"},
        {R"(\)", ""},
        {"", ""},
        {"D:/Work/", "D:/Work/"},
        {R"(C:\)", "C:"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(TrimTrailingSeparator(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(PathHelpers, UpStringUpperCasesAsciiLettersOnly) {
    const TextCase cases[] = {
        {"dunq_Sfx.exe", "DUNQ_SFX.EXE"},
        {"", ""},
        {"azAZ09", "AZAZ09"},
        // The neighbours of the letter ranges stay as they are.
        {"`{@[", "`{@["},
        // Bytes above 127 (here e-acute and a-grave of the ANSI code page) are not letters to us.
        {"\xE9t\xE9 \xE0", "\xE9T\xE9 \xE0"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(UpString(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(PathHelpers, DirectoryOfKeepsEverythingUpToTheLastBackslash) {
    const TextCase cases[] = {
        {R"(C:\Tools\Front\KVB.exe)", R"(C:\Tools\Front\)"},
        {R"(C:\Tools\Front\)", R"(C:\Tools\Front\)"},
        {R"(C:\KVB.exe)", R"(C:\)"},
        {"KVB.exe", ""},
        {"", ""},
        {"C:/Tools/KVB.exe", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(DirectoryOf(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(PathHelpers, ShortPathTakesTheAnswerOnlyWhenItFitsTheBuffer) {
    struct Case {
        const char* what;
        unsigned length;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"no short form", 0, "", ""},
        {"normal answer", 12, R"(C:\PROGRA~1\)", R"(C:\PROGRA~1\)"},
        {"259 characters fit", 259, std::string(259, 'A'), std::string(259, 'A')},
        {"260 does not fit", 260, std::string(260, 'B'), ""},
        {"300 does not fit", 300, std::string(300, 'B'), ""},
        {"text ends at its zero", 5, std::string("C:\\AB\0stale", 11), R"(C:\AB)"},
    };
    for (const Case& c : cases) {
        ShortPathHost host;
        host.answers["C:\\Program Files\\"] = {c.length, c.text};
        EXPECT_EQ(ShortPath(host, "C:\\Program Files\\"), c.expected) << c.what;
        EXPECT_EQ(host.queried, std::vector<std::string>{"C:\\Program Files\\"}) << c.what;
    }
}

TEST(PathHelpers, ToolFolderIsTheShortFormOfTheExecutablesFolderAtEachCall) {
    ShortPathHost host;
    host.executablePath = R"(C:\Tools\Front End\KVB.exe)";
    host.answers[R"(C:\Tools\Front End\)"] = {18, R"(C:\Tools\FRONTE~1\)"};
    host.answers[R"(D:\Moved\)"] = {9, R"(D:\Moved\)"};

    EXPECT_EQ(ToolFolder(host), R"(C:\Tools\FRONTE~1\)");
    EXPECT_EQ(host.queried, std::vector<std::string>{R"(C:\Tools\Front End\)"});

    host.executablePath = R"(D:\Moved\KVB.exe)";
    EXPECT_EQ(ToolFolder(host), R"(D:\Moved\)");

    host.executablePath = R"(E:\Gone\KVB.exe)";
    EXPECT_EQ(ToolFolder(host), "");
}

} // namespace
} // namespace kvb
