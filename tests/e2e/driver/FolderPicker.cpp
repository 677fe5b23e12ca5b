#include "tests/e2e/driver/FolderPicker.h"

#include "tests/e2e/driver/WindowQuery.h"

#include <commctrl.h>

namespace kvb::e2e {

bool PickOnlySubfolder(const MessageBoxInfo& picker, int levels) {
    HWND tree = ::FindWindowExA(picker.window, nullptr, WC_TREEVIEWA, nullptr);
    if (!tree) {
        return false;
    }
    // Item handles are plain values in these messages, so they work from another process.
    for (int level = 0; level < levels; ++level) {
        const LRESULT item = Query(tree, TVM_GETNEXTITEM, TVGN_CARET);
        if (!item) {
            return false;
        }
        Query(tree, TVM_EXPAND, TVE_EXPAND, item);
        const LRESULT child = Query(tree, TVM_GETNEXTITEM, TVGN_CHILD, item);
        if (!child || Query(tree, TVM_GETNEXTITEM, TVGN_NEXT, child) ||
            !Query(tree, TVM_SELECTITEM, TVGN_CARET, child)) {
            return false;
        }
    }
    return Answer(picker, IDOK);
}

} // namespace kvb::e2e
