#pragma once
// Finding KVB's windows by the names the GUI library gives them, and reading what a user
// would see of them, from outside the process.
#include "tests/e2e/driver/Wait.h"

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace kvb::e2e {

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Size& size);

// The name of a form or control ("FrmMain", "CmdStart"); empty for a window without one.
std::string ControlName(HWND window);

// The process's top-level windows, in Z order.
std::vector<HWND> TopLevelWindows(DWORD processId);

// The process's top-level window named `formName`; nullptr when none came in time.
HWND WaitForWindow(DWORD processId, const std::string& formName,
                   unsigned timeoutMs = DefaultTimeoutMs, bool mustBeVisible = true);

// The process's balloon tooltip that is on screen now; nullptr when none is.
HWND VisibleBalloon(DWORD processId);

// The descendant of `form` named `name`, at any depth; nullptr when there is none.
HWND FindControl(HWND form, const std::string& name);

// WM_GETTEXT, wide, so it reads other processes' edits too; empty when the target does not
// answer.
std::wstring WideText(HWND window);
// The same in the ANSI code page, converted exactly: each letter the page lacks reads as a NUL,
// never as a look-alike, so such a text equals no text a test can expect.
std::string Text(HWND window);
// Shown to the user: the window and all its ancestors are visible.
bool IsVisible(HWND window);
bool IsEnabled(HWND window);
DWORD WindowStyle(HWND window);
// The window's rectangle in its parent's client coordinates (screen ones for a top-level).
Bounds RectInParent(HWND window);
Size ClientSize(HWND window);
bool IsChecked(HWND button);

std::vector<std::wstring> WideListItems(HWND list);
// Each entry converted as Text converts.
std::vector<std::string> ListItems(HWND list);
int ListSelection(HWND list); // LB_ERR (-1) when no entry is selected

// The window with the keyboard focus in the thread that owns `window`; nullptr when none.
HWND FocusedControl(HWND window);

// Answers a message the target handles with an integer result; `fallback` when it does not
// answer in time (so a hung target cannot hang the test).
LRESULT Query(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
              LRESULT fallback = 0);

} // namespace kvb::e2e
