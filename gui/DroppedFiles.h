#pragma once
// Files dropped from the shell: the drop block's owner and the names it holds.
#include "host/Handles.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace kvb::gui {

struct DropTraits {
    static HDROP Invalid() { return nullptr; }
    static void Close(HDROP drop) { ::DragFinish(drop); }
};
using OwnedDrop = UniqueHandle<HDROP, DropTraits>;

// Every name in the drop, whole and of any length, in the drop's order.
std::vector<std::wstring> DroppedPaths(HDROP drop);

} // namespace kvb::gui
