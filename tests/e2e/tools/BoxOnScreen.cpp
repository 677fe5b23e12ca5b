// kvb_box_on_screen <KVB.exe> <button> <folder>: installs KVB.exe in a fresh folder, starts it,
// presses the main window's button (CmdDebug, CmdParcour, ...) and waits for the box it opens
// (a message box or the folder picker). Then it writes into the folder Wine's own copy of the
// screen (wine.bmp) and the box's place on it (box.txt: "left top width height"), waits until
// the caller has taken its picture of the X display (the file "taken" appears there), closes
// the box and quits KVB. Exits 0 when all went through, 1 with the reason on stderr otherwise.
#include "tests/e2e/driver/KvbDriver.h"
#include "tests/e2e/tools/ToolChecks.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace kvb::e2e;
using tools::Require;
using tools::WriteFile;

// What Wine still draws after the last message has been handled.
constexpr DWORD PaintSettleMs = 500;
constexpr unsigned PictureTimeoutMs = 60000;

void Run(const std::string& kvbExe, const std::string& button, const std::string& folder) {
    const Install install = Install::Fresh();
    install.CopyIn(kvbExe, "KVB.exe");
    Process kvb = Process::Start(install.FilePath("KVB.exe"));
    HWND main = WaitForWindow(kvb.Id(), "FrmMain", 30000);
    Require(main != nullptr, "KVB showed no main window");
    HWND control = FindControl(main, button);
    Require(control != nullptr, "no control " + button);
    Require(Click(control), "cannot press " + button);
    const auto box = WaitForMessageBox(kvb.Id(), {}, 20000);
    Require(box.has_value(), button + " opened no box");
    Query(box->window, WM_NULL);
    ::Sleep(PaintSettleMs);

    RECT place{};
    Require(::GetWindowRect(box->window, &place) != FALSE, "the box has no place");
    WriteFile(folder + "\\wine.bmp", ScreenAsBmp());
    WriteFile(folder + "\\box.txt", std::to_string(place.left) + " " + std::to_string(place.top) +
                                        " " + std::to_string(place.right - place.left) + " " +
                                        std::to_string(place.bottom - place.top) + "\n");
    const std::string taken = folder + "\\taken";
    Require(WaitUntil([&] { return ReadFile(taken).has_value(); }, PictureTimeoutMs, 100),
            "no picture of the X display was taken");

    // The picker closes without choosing, a message box with its one button.
    const auto& ids = box->buttonIds;
    const int closeWith = std::ranges::find(ids, IDCANCEL) != ids.end() ? IDCANCEL : IDOK;
    Require(Answer(*box, closeWith), "cannot close the box");
    Require(Click(FindControl(main, "CmdQuit")) && kvb.WaitForExit(), "KVB did not quit");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: kvb_box_on_screen <KVB.exe> <button> <folder>\n", stderr);
        return 2;
    }
    try {
        Run(argv[1], argv[2], argv[3]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvb_box_on_screen: %s\n", error.what());
        return 1;
    }
}
