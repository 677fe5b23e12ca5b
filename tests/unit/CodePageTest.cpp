#include "host/CodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kvb {
namespace {

struct ConversionCase {
    const char* what;
    std::wstring text;
    unsigned codePage;
    std::optional<std::string> bytes; // none: the text does not fit the code page exactly
};

const ConversionCase conversionCases[] = {
    {"ASCII", L"C:\\Temp", 1252, "C:\\Temp"},
    {"nothing", L"", 932, ""},
    {"Western letter", L"Caf\u00E9", 1252, "Caf\xE9"},
    {"euro sign", L"\u20AC", 1252, "\x80"},
    // The system would hand 'L' for it, a look-alike that names another file.
    {"letter with only a look-alike", L"\u0141ukasz", 1252, std::nullopt},
    {"the same letter where it has a place", L"\u0141ukasz", 1250, "\xA3ukasz"},
    {"Cyrillic", L"\u0451\u0436", 1251, "\xB8\xE6"},
    {"Cyrillic on a Western system", L"\u0451", 1252, std::nullopt},
    // Two bytes, the second of them the backslash's.
    {"Japanese letter", L"\u8868", 932, "\x95\x5C"},
    {"Simplified Chinese letter", L"\u6E38\u620F", 936, "\xD3\xCE\xCF\xB7"},
    {"Traditional Chinese letter", L"\u529F", 950, "\xA5\x5C"},
    {"Korean letter", L"\uAC00", 949, "\xB0\xA1"},
    {"Western letter in a double-byte page that lacks it", L"\u00E9", 932, std::nullopt},
    {"Japanese on a Western system", L"\u8868", 1252, std::nullopt},
    // Every character has a place in UTF-8; the flags the other pages take are refused there.
    {"UTF-8", L"\u8868\u0141\u00E9", code_page::Utf8, "\xE8\xA1\xA8\xC5\x81\xC3\xA9"},
    {"UTF-8, a pair of surrogates", L"\U0001F3B5", code_page::Utf8, "\xF0\x9F\x8E\xB5"},
    {"UTF-8, a lone surrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), code_page::Utf8,
     std::nullopt},
};

TEST(CodePage, ABytesFormOnlyForATextThatFitsExactlyAndItReadsBackWhole) {
    for (const ConversionCase& c : conversionCases) {
        EXPECT_EQ(code_page::ToBytes(c.text, c.codePage), c.bytes) << c.what;
        if (c.bytes) {
            EXPECT_EQ(code_page::ToWide(*c.bytes, c.codePage), c.text) << c.what;
        }
    }
}

} // namespace
} // namespace kvb
