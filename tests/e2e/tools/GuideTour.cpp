// kvb_guide_tour <KVB folder> <game folder> <pictures folder>: walks KVB.exe, installed in its
// folder beside the stand-in toolkit, through the user guide's pictures, and writes each one as
// <name>.bmp into the pictures folder, then tour.done there, or tour.failed holding the reason.
// Run it on the Wine virtual desktop the pictures are taken of: KVB starts on the desktop of
// the program that starts it. The pictures are Wine's own copy of the screen, which is what
// its windows have drawn.
#include "mainform/MainLayout.h"
#include "tests/e2e/driver/KvbDriver.h"
#include "tests/e2e/tools/ToolChecks.h"
#include "tests/fixtures/FixtureLog.h"

#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace kvb::e2e;
using tools::Require;
using tools::WriteFile;

// Long enough for a picture to be taken while the button reads "Extracting".
constexpr unsigned long BusyToolkitMs = 5000;
// What Wine still draws after the last message has been handled.
constexpr DWORD PaintSettleMs = 500;

// The toolkit's console window, titled with its path; nullptr while there is none.
HWND ToolkitWindow() {
    HWND found = nullptr;
    ::EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            if (::IsWindowVisible(window) && Text(window).ends_with("dunq_sfx.exe")) {
                *reinterpret_cast<HWND*>(context) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The toolkit's console window opens over KVB's: it goes to the right of it, no taller.
void MoveBeside(HWND window, HWND mainWindow) {
    RECT main{};
    ::GetWindowRect(mainWindow, &main);
    const int left = main.right + 8;
    ::SetWindowPos(window, nullptr, left, main.top, ::GetSystemMetrics(SM_CXSCREEN) - left - 8,
                   (main.bottom - main.top) * 9 / 10, SWP_NOZORDER | SWP_NOACTIVATE);
}

class Tour {
public:
    Tour(std::string kvbFolder, std::string gameFolder, std::string pictures)
        : kvbFolder_(std::move(kvbFolder)), gameFolder_(std::move(gameFolder)),
          pictures_(std::move(pictures)) {}

    void Run();

private:
    // Takes the picture once `window`'s program has handled everything sent so far and drawn it.
    void Picture(const std::string& name, HWND window) {
        Query(window, WM_NULL);
        ::Sleep(PaintSettleMs);
        WriteFile(pictures_ + "\\" + name + ".bmp", ScreenAsBmp());
    }
    HWND Control(const std::string& name) const {
        HWND control = FindControl(main_, name);
        Require(control != nullptr, "no control " + name);
        return control;
    }
    MessageBoxInfo NextMessage(const std::string& startsWith) {
        const auto box = WaitForMessageBox(kvb_->Id(), kvb::ApplicationTitle, 20000);
        Require(box.has_value(), "no message box came");
        Require(box->text.starts_with(startsWith), "unexpected message: " + box->text);
        return *box;
    }

    std::string kvbFolder_, gameFolder_, pictures_;
    std::optional<Process> kvb_;
    HWND main_ = nullptr;
};

void Tour::Run() {
    kvb::fixtures::FixtureConfig busy;
    busy.sleepMs = BusyToolkitMs;
    kvb::fixtures::WriteFixtureConfig(kvbFolder_ + "\\dunq_sfx.exe", busy);

    kvb_.emplace(Process::Start(kvbFolder_ + "\\KVB.exe"));
    main_ = WaitForWindow(kvb_->Id(), "FrmMain", 30000);
    Require(main_ != nullptr, "KVB showed no main window");
    Picture("guide-1-first-start", main_);

    // As after picking the folder with "...": the field shows its short form.
    Require(TypeText(Control("TxtDossZRK"), gameFolder_), "cannot type the game folder");
    Require(SetFocusTo(Control("CmdParcour")), "cannot leave the game folder field");
    Require(IsVisible(Control("GP2")), "step 2 did not show");
    Picture("guide-2-option", main_);

    Require(Click(Control("OptEXTRACT")) && IsVisible(Control("GP3")), "step 3 did not show");
    Picture("guide-3-work-folder", main_);

    Require(Click(Control("OptSFX")) && IsVisible(Control("GP5")), "step 5 did not show");
    Picture("guide-4-sfx-list", main_);

    Require(SelectListItem(Control("LstFiles"), 1) && IsVisible(Control("CmdStart")),
            "choosing a bank showed no start button");
    Picture("guide-5-bank", main_);

    Require(Click(Control("CmdStart")), "cannot press Extract");
    Require(WaitUntil([&] { return Text(Control("CmdStart")) == "Extracting"; }),
            "the start button never read Extracting");
    HWND toolkit = nullptr;
    Require(WaitUntil([&] { return (toolkit = ToolkitWindow()) != nullptr; }),
            "the toolkit opened no window");
    MoveBeside(toolkit, main_);
    Picture("guide-busy", main_);
    Require(Text(Control("CmdStart")) == "Extracting",
            "the toolkit ended before its picture was taken");

    const MessageBoxInfo done = NextMessage("File has been sucessfully extracted");
    Picture("guide-done", done.window);
    Require(Answer(done), "cannot close the end message");

    Require(Click(Control("CmdDebug")), "cannot press Debug");
    const MessageBoxInfo copied = NextMessage("Command Line Execution has been copied");
    Picture("guide-debug", copied.window);
    Require(Answer(copied), "cannot close the Debug confirmation");
    // The command prompt opens last; it has no place in the next picture.
    WaitUntil([&] { return !FindDescendants(IdentityOf(kvb_->Id()), "cmd.exe").empty(); });
    KillDescendants(kvb_->Id());

    Require(Click(Control("CmdAbout")), "cannot press About");
    HWND about = WaitForWindow(kvb_->Id(), "FrmAbout");
    Require(about != nullptr, "the About box did not open");
    Picture("guide-about", about);
    Require(CloseForm(about) && WaitUntil([&] { return !IsVisible(about); }),
            "cannot close the About box");

    Require(Click(Control("CmdQuit")) && kvb_->WaitForExit(), "KVB did not quit");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const std::string pictures = argv[3];
    try {
        Tour(argv[1], argv[2], pictures).Run();
        WriteFile(pictures + "\\tour.done", "");
        return 0;
    } catch (const std::exception& error) {
        std::ofstream(pictures + "\\tour.failed", std::ios::binary) << error.what();
        return 1;
    }
}
