/*
 * Lists a shell drop's names by count, then length, then text, and leaves releasing the block to
 * the caller.
 */
#include "gui/DroppedFiles.h"

namespace kvb::gui {

std::vector<std::wstring> DroppedPaths(HDROP drop) {
    constexpr UINT CountQuery = 0xFFFFFFFF;
    const UINT count = ::DragQueryFileW(drop, CountQuery, nullptr, 0);
    std::vector<std::wstring> paths;
    paths.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        // The reported length leaves out the terminator, which the copy also writes.
        std::wstring path(length + 1, L'\0');
        const UINT copied = ::DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(copied);
        paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace kvb::gui
