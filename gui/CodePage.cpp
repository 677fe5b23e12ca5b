/*
 * Converts in two calls to the same Windows function: the first, without a buffer, returns the
 * length needed, and the second fills a string of that size.
 */
#include "gui/CodePage.h"

#include <windows.h>

namespace kvb::gui {

std::wstring WideFromAnsi(const std::string& text) {
    // The API treats a length of zero as an error, so empty text returns early.
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int needed = ::MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), needed);
    return wide;
}

std::string AnsiFromWide(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    // With an explicit length no terminator is added, and embedded zeros are converted too.
    const int length = static_cast<int>(text.size());
    const int needed =
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), length, ansi.data(), needed, nullptr, nullptr);
    return ansi;
}

} // namespace kvb::gui
