/*
 * Finds a process's dialogs by polling its top-level windows, copies title, text and button ids
 * into a MessageBoxInfo, and answers by clicking a button. The info is a snapshot: its `window`
 * may be gone by the time it is used.
 */
#include "tests/e2e/driver/MessageBoxes.h"

#include "tests/e2e/driver/WindowInput.h"
#include "tests/e2e/driver/WindowQuery.h"

namespace kvb::e2e {
namespace {

// The id the standard message box gives the static that holds its text.
constexpr int MessageTextId = 0xFFFF;

std::string ClassOf(HWND window) {
    char name[64] = {};
    const int length = ::GetClassNameA(window, name, static_cast<int>(std::size(name)));
    return std::string(name, static_cast<size_t>(length));
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// A dialog without that id falls back to its first Static child with text; empty ones, such as an
// icon's, are passed over.
std::string MessageText(HWND box) {
    if (HWND text = ::GetDlgItem(box, MessageTextId)) {
        return Text(text);
    }
    for (HWND child : Children(box)) {
        if (ClassOf(child) == "Static" && !Text(child).empty()) {
            return Text(child);
        }
    }
    return {};
}

MessageBoxInfo Describe(HWND box) {
    MessageBoxInfo info{box, Text(box), MessageText(box), {}};
    for (HWND child : Children(box)) {
        if (ClassOf(child) == "Button") {
            info.buttonIds.push_back(::GetDlgCtrlID(child));
        }
    }
    return info;
}

// The class is shared by standard dialogs in general, so with an empty title a folder picker
// matches as well.
std::optional<MessageBoxInfo> ShownBox(DWORD processId, const std::string& title) {
    for (HWND window : TopLevelWindows(processId)) {
        if (ClassOf(window) == "#32770" && ::IsWindowVisible(window) &&
            (title.empty() || Text(window) == title)) {
            return Describe(window);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<MessageBoxInfo> WaitForMessageBox(DWORD processId, const std::string& title,
                                                unsigned timeoutMs) {
    std::optional<MessageBoxInfo> box;
    // The predicate stores each look in `box`, so after a timeout it holds nullopt from the last
    // one.
    WaitUntil([&] { return (box = ShownBox(processId, title)).has_value(); }, timeoutMs);
    return box;
}

bool Answer(const MessageBoxInfo& box, int buttonId) {
    HWND button = ::GetDlgItem(box.window, buttonId);
    // A missing button or a refused click returns false at once; only a click that went through is
    // followed by the wait.
    return button && Click(button) && WaitUntil([&] { return !::IsWindow(box.window); });
}

bool NoMessageBoxFor(DWORD processId, unsigned ms) {
    // A box that appears ends the wait early with false; true takes the full `ms`.
    return !WaitForMessageBox(processId, {}, ms).has_value();
}

} // namespace kvb::e2e
