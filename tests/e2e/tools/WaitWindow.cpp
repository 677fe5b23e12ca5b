// kvb_wait_window <form name> <timeout ms> [desktop]: exits 0 once a visible top-level window
// of that name shows on the desktop (the caller's own, or the one named, as a Wine virtual
// desktop is), 1 when none came in time.
#include "tests/e2e/driver/KvbDriver.h"

#include <cstdlib>
#include <string>

namespace {

struct Search {
    const std::string& form;
    bool found;
};

BOOL CALLBACK Look(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    // The window's own style: seen from another desktop, no window counts as visible.
    const bool shown = (::GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown && kvb::e2e::ControlName(window) == search.form) {
        search.found = true;
        return FALSE;
    }
    return TRUE;
}

bool Shows(const std::string& form, const char* desktopName) {
    Search search{form, false};
    HDESK desktop =
        desktopName ? ::OpenDesktopA(desktopName, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE)
                    : ::GetThreadDesktop(::GetCurrentThreadId());
    if (!desktop) {
        return false;
    }
    ::EnumDesktopWindows(desktop, Look, reinterpret_cast<LPARAM>(&search));
    if (desktopName) {
        ::CloseDesktop(desktop);
    }
    return search.found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        return 2;
    }
    const std::string form = argv[1];
    const auto timeout = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    const char* desktop = argc == 4 ? argv[3] : nullptr;
    return kvb::e2e::WaitUntil([&] { return Shows(form, desktop); }, timeout, 100) ? 0 : 1;
}
