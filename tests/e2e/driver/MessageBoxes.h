#pragma once
// The message boxes a process shows: standard dialogs of class #32770.
#include "tests/e2e/driver/Wait.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kvb::e2e {

struct MessageBoxInfo {
    HWND window = nullptr;
    std::string title;
    std::string text;
    std::vector<int> buttonIds; // IDOK, IDCANCEL, ... in the box's child order
};

// A visible message box of the process titled `title` (any title when empty).
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD processId, const std::string& title,
                                                unsigned timeoutMs = DefaultTimeoutMs);
// Presses the box's button `buttonId`; true when the box has gone.
bool Answer(const MessageBoxInfo& box, int buttonId = IDOK);
// True when the process shows no message box during the next `ms` milliseconds.
bool NoMessageBoxFor(DWORD processId, unsigned ms);

} // namespace kvb::e2e
