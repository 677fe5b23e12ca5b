// The clipboard through the host: the text arrives as ANSI and as Unicode text.
#include "host/Win32Host.h"
#include "tests/support/TextConversion.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

namespace kvb {
namespace {

using test::Wide;

// The clipboard's Unicode text, read as a console or an editor reads it.
std::optional<std::wstring> ClipboardUnicodeText() {
    if (!::OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

TEST(ClipboardOnWindows, TextRoundTripAnsiAndUnicode) {
    Win32Host host;
    const std::string text = "C:\\KVB\\dunq_sfx.exe -e D:\\GAMES\\ZRKVEL~1\\audio\\SFX\\GENRL";
    ASSERT_TRUE(host.SetClipboardText(nullptr, Wide(text)));
    EXPECT_EQ(host.ClipboardText(), text);
    EXPECT_EQ(ClipboardUnicodeText(), Wide(text));

    // An e-acute of the code page arrives as U+00E9, whatever the keyboard language.
    ASSERT_TRUE(host.SetClipboardText(nullptr, L"C:\\Jos\u00E9\\Mods"));
    EXPECT_EQ(host.ClipboardText(), "C:\\Jos\xE9\\Mods");
    EXPECT_EQ(ClipboardUnicodeText(), L"C:\\Jos\u00E9\\Mods");

    // A letter the code page lacks goes on the clipboard whole, as Unicode text.
    ASSERT_TRUE(host.SetClipboardText(nullptr, L"C:\\\u0141ukasz \u8868\\Mods"));
    EXPECT_EQ(ClipboardUnicodeText(), L"C:\\\u0141ukasz \u8868\\Mods");
}

} // namespace
} // namespace kvb
