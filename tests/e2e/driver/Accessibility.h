#pragma once
// What a screen reader hears of another process's window: its client object through
// AccessibleObjectFromWindow, as assistive programs ask for it.
#include <windows.h>

#include <optional>
#include <string>

namespace kvb::e2e {

struct AccessibleInfo {
    std::wstring name;
    long role = 0; // ROLE_SYSTEM_...
};

// Nothing when the window answers with no object, or the object with no name.
std::optional<AccessibleInfo> AccessibleOf(HWND window);

} // namespace kvb::e2e
