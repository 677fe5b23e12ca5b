/*
 * Works the dialog's tree view by messages alone. Each pass reads the caret item, expands it,
 * counts its children and moves the caret to the single child. A step that fails returns its
 * message at once, so OK is pressed only after all `levels` passes succeed; with `levels` 0 it is
 * pressed straight away.
 */
#include "tests/e2e/driver/FolderPicker.h"

#include "tests/e2e/driver/WindowQuery.h"

#include <commctrl.h>

namespace kvb::e2e {

namespace {

int CountChildren(HWND tree, LRESULT item) {
    int count = 0;
    for (LRESULT child = Query(tree, TVM_GETNEXTITEM, TVGN_CHILD, item); child;
         child = Query(tree, TVM_GETNEXTITEM, TVGN_NEXT, child)) {
        ++count;
    }
    return count;
}

} // namespace

std::string PickOnlySubfolder(const MessageBoxInfo& picker, int levels) {
    HWND tree = ::FindWindowExA(picker.window, nullptr, WC_TREEVIEWA, nullptr);
    if (!tree) {
        return "the picker has no folder tree";
    }
    // Item handles are plain values in these messages, so they work from another process.
    for (int level = 0; level < levels; ++level) {
        const std::string step = "level " + std::to_string(level) + ": ";
        const LRESULT item = Query(tree, TVM_GETNEXTITEM, TVGN_CARET);
        if (!item) {
            return step + "no folder is selected";
        }
        // The shell's tree fills in a folder's children when it is expanded, so a count taken
        // before this could be 0.
        Query(tree, TVM_EXPAND, TVE_EXPAND, item);
        const int children = CountChildren(tree, item);
        if (children != 1) {
            return step + "the selected folder has " + std::to_string(children) + " subfolders";
        }
        if (!Query(tree, TVM_SELECTITEM, TVGN_CARET,
                   Query(tree, TVM_GETNEXTITEM, TVGN_CHILD, item))) {
            return step + "its subfolder cannot be selected";
        }
    }
    return Answer(picker, IDOK) ? "" : "OK did not close the picker";
}

} // namespace kvb::e2e
