#pragma once
// The one way between UTF-16 text and the bytes of a code page. Text stays wide everywhere
// inside; bytes are made only where they leave (the toolkit's command line, CF_TEXT,
// config.ini) and read only where they come in.
#include <optional>
#include <string>
#include <string_view>

namespace kvb::code_page {

inline constexpr unsigned Utf7 = 65000;
inline constexpr unsigned Utf8 = 65001;

// The system's ANSI code page, the one the ...A functions and the toolkit read bytes in.
unsigned Ansi();

// The text's bytes in the code page, or nothing unless every character has its own place
// there: no replacement, no look-alike, which would name another file.
std::optional<std::string> ToBytes(std::wstring_view text, unsigned codePage);

// The bytes read in the code page.
std::wstring ToWide(std::string_view bytes, unsigned codePage);

} // namespace kvb::code_page
