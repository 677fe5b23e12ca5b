// Folders dragged from Explorer onto steps 1 and 3: exactly what a pick of the same folder
// with that step's "..." button does, and nothing elsewhere or while the toolkit runs.
#include "tests/forms/MainFormFixture.h"
#include "tests/forms/ShellInput.h"

#include <windows.h>

#include <functional>
#include <ostream>
#include <vector>

namespace kvb::test {
namespace {

using Paths = std::vector<std::wstring>;

// What a user sees of the two folder steps afterwards, and what the file holds.
struct Outcome {
    std::string gameText;
    std::string workText;
    std::string config;
    bool gp2, gp3;
    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << "game '" << o.gameText << "' work '" << o.workText << "' GP2=" << o.gp2
                   << " GP3=" << o.gp3 << " config:\n"
                   << o.config;
    }
};

struct DropCase {
    const char* name;
    bool step3;
    // Where it is dropped, and what: paths built from a folder and a file inside it.
    const char* target;
    std::function<Paths(const std::wstring& folder, const std::wstring& file)> dropped;
    friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
};

const DropCase DropCases[] = {
    {"FolderOnStep1", false, "GP1", [](auto folder, auto) { return Paths{folder}; }},
    {"FolderOnTheGameField", false, "TxtDossZRK", [](auto folder, auto) { return Paths{folder}; }},
    {"FolderOnStep3", true, "GP3", [](auto folder, auto) { return Paths{folder}; }},
    {"FolderOnTheWorkField", true, "TxtDoss", [](auto folder, auto) { return Paths{folder}; }},
    {"AFileStandsForItsFolder", false, "TxtDossZRK", [](auto, auto file) { return Paths{file}; }},
    {"SeveralItemsTheFirst", true, "GP3",
     [](auto folder, auto file) {
         return Paths{folder, file, L"C:\\"};
     }},
};

class FolderDrop : public MainFormTest, public ::testing::WithParamInterface<DropCase> {
protected:
    Outcome OutcomeOf(TFrmMain& form) {
        return {form.TxtDossZRK.Text(), form.TxtDoss.Text(), ConfigBytes(), form.GP2.Visible(),
                form.GP3.Visible()};
    }
    // A fresh start, then the step's option when step 3 is wanted.
    TFrmMain& Fresh(bool step3) {
        gui::Application::Instance().DestroyForms();
        ::DeleteFileA((install / "config.ini").c_str());
        ResetTestHost();
        TFrmMain& form = Start();
        if (step3) {
            Click(form.OptEXTRACT);
        }
        return form;
    }

    TempFolder dropped{"kvb dropped folder"};
};

TEST_P(FolderDrop, DoesWhatAPickOfTheSameFolderDoes) {
    const DropCase& c = GetParam();
    dropped.WriteFile("readme.txt", "x");
    const std::wstring folder = Wide(dropped.Path());

    TFrmMain& picked = Fresh(c.step3);
    TestHost().pickerAnswers.push_back(folder);
    Click(c.step3 ? picked.CmdParcour2 : picked.CmdParcour);
    const Outcome afterPick = OutcomeOf(picked);

    TFrmMain& form = Fresh(c.step3);
    const DropResult drop =
        DropFiles(*FindByName(form, c.target), c.dropped(folder, Wide(dropped / "readme.txt")));
    EXPECT_TRUE(drop.delivered);
    EXPECT_TRUE(drop.released);
    EXPECT_EQ(OutcomeOf(form), afterPick);
    EXPECT_TRUE(TestHost().pickerCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Drops, FolderDrop, ::testing::ValuesIn(DropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderDrop, ElsewhereOnTheWindowNothingHappens) {
    TFrmMain& form = Start();
    Click(form.OptIMPORT);
    const Outcome before = OutcomeOf(form);
    for (const char* target : {"GP2", "OptIMPORT", "CmdQuit", "FrmMain"}) {
        const DropResult drop = DropFiles(*FindByName(form, target), {Wide(dropped.Path())});
        EXPECT_FALSE(drop.delivered) << target;
        EXPECT_EQ(OutcomeOf(form), before) << target;
    }
}

} // namespace
} // namespace kvb::test
