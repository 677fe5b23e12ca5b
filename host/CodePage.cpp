/*
 * Converts between UTF-16 and code page bytes with the Windows conversion calls, each run once to
 * measure and once to fill. ToBytes uses ToWide to prove that its result reads back unchanged.
 */
#include "host/CodePage.h"

#include <windows.h>

namespace kvb::code_page {

unsigned Ansi() {
    return ::GetACP();
}

std::optional<std::string> ToBytes(std::wstring_view text, unsigned codePage) {
    // The system call rejects a length of 0, so empty text is answered here as a success.
    if (text.empty()) {
        return std::string();
    }
    // The UTF code pages refuse both the flag and the used-default question; a character
    // they cannot carry (a lone surrogate) shows in the way back instead.
    const bool unicode = codePage == Utf8 || codePage == Utf7;
    const DWORD flags = unicode ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const askUsedDefault = unicode ? nullptr : &usedDefault;
    const int size = static_cast<int>(text.size());
    const int length = ::WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0,
                                             nullptr, askUsedDefault);
    if (length <= 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // On code page 1252 "é" becomes the one byte E9 and passes, while a Cyrillic letter sets
    // usedDefault and gives nothing.
    if (::WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, nullptr,
                              askUsedDefault) != length ||
        usedDefault || ToWide(bytes, codePage) != text) {
        return std::nullopt;
    }
    return bytes;
}

// More lenient than ToBytes: without flags, invalid bytes are not refused, and a failed conversion
// gives an empty string, just as empty input does.
std::wstring ToWide(std::string_view bytes, unsigned codePage) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

} // namespace kvb::code_page
