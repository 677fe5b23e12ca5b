/*
 * Converts through the host's code_page functions, so tests and host agree on the bytes. Where a
 * text has no byte form, a readable marker takes its place and shows up in a failed comparison.
 */
#include "tests/support/TextConversion.h"

#include "host/CodePage.h"

namespace kvb::test {

std::wstring Wide(const std::string& ansi) {
    return code_page::ToWide(ansi, code_page::Ansi());
}

std::string Ansi(const std::wstring& wide) {
    return code_page::ToBytes(wide, code_page::Ansi()).value_or("<outside the code page>");
}

std::wstring FromUtf8(const std::string& utf8) {
    return code_page::ToWide(utf8, code_page::Utf8);
}

std::string Utf8(const std::wstring& wide) {
    return code_page::ToBytes(wide, code_page::Utf8).value_or("(not UTF-16)");
}

std::vector<wchar_t> LettersEndingInTheBackslashByte(unsigned codePage) {
    // The counter is wider than the 16-bit wchar_t of Windows, which would wrap after 0xFFFF and
    // never end the loop.
    std::vector<wchar_t> letters;
    // The surrogates are no letters on their own.
    for (unsigned point = 0x80; point <= 0xFFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF) {
            continue;
        }
        const wchar_t letter = static_cast<wchar_t>(point);
        const auto bytes = code_page::ToBytes(std::wstring_view(&letter, 1), codePage);
        // The size check keeps out single bytes and failed conversions before the second byte is
        // read.
        if (bytes && bytes->size() == 2 && (*bytes)[1] == '\\') {
            letters.push_back(letter);
        }
    }
    return letters;
}

} // namespace kvb::test
