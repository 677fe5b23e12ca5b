/*
 * Feeds a window wide characters and file drops by posting messages. Pump then handles them before
 * the caller looks at the outcome. DropFiles refuses a window that does not accept files and
 * otherwise leaves the work to DeliverDrop, which posts a block and finds out whether the receiver
 * freed it.
 */
#include "tests/forms/ShellInput.h"

#include "tests/forms/FormsTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstring>

namespace kvb::test {

namespace {

// A drop block as the shell builds it: DROPFILES, then each name and its zero, then one more.
HGLOBAL MakeDropBlock(const std::vector<std::wstring>& paths) {
    std::wstring names;
    for (const std::wstring& path : paths) {
        names += path;
        names += L'\0';
    }
    names += L'\0';
    // For the one path C:\a, 4 characters and 2 zeros make 12 bytes after the 20 of DROPFILES.
    const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GHND, bytes);
    if (!block) {
        return nullptr;
    }
    auto* header = static_cast<DROPFILES*>(::GlobalLock(block));
    // The names start this many bytes into the block.
    header->pFiles = sizeof(DROPFILES);
    header->pt = {4, 4};
    header->fNC = FALSE;
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    ::GlobalUnlock(block);
    return block;
}

} // namespace

void TypeWide(gui::Control& control, const std::wstring& text) {
    for (wchar_t c : text) {
        ::PostMessageW(static_cast<HWND>(control.Handle()), WM_CHAR, c, 1);
    }
    Pump();
}

DropResult DeliverDrop(void* window, const std::vector<std::wstring>& paths) {
    DropResult result;
    HGLOBAL block = MakeDropBlock(paths);
    if (!block) {
        ADD_FAILURE() << "No memory for a drop block";
        return result;
    }
    result.delivered = ::PostMessageW(static_cast<HWND>(window), WM_DROPFILES,
                                      reinterpret_cast<WPARAM>(block), 0) != FALSE;
    Pump();
    // A freed handle has no size any more.
    result.released = ::GlobalSize(block) == 0;
    // Still allocated if the post failed or the receiver did not finish the drop, so ownership
    // stays here.
    if (!result.released) {
        ::GlobalFree(block);
    }
    return result;
}

DropResult DropFiles(gui::Control& control, const std::vector<std::wstring>& paths) {
    HWND window = static_cast<HWND>(control.Handle());
    if (!(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
        return {};
    }
    return DeliverDrop(window, paths);
}

} // namespace kvb::test
