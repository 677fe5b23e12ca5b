/*
 * Looks a code's text up in a fixed buffer, trims its end and falls back to the number.
 */
#include "host/SystemError.h"

#include <windows.h>

#include <iterator>

namespace kvb {

std::wstring SystemMessage(unsigned long error) {
    wchar_t buffer[512] = {};
    DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                         0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    // "Access is denied." plus CR LF loses three characters here.
    while (length > 0 && (buffer[length - 1] == L'\r' || buffer[length - 1] == L'\n' ||
                          buffer[length - 1] == L' ' || buffer[length - 1] == L'.')) {
        --length;
    }
    // Also reached when the lookup fails or trimming leaves nothing.
    if (length == 0) {
        return L"error " + std::to_wstring(error);
    }
    return std::wstring(buffer, length);
}

} // namespace kvb
