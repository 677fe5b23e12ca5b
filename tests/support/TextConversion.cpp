#include "tests/support/TextConversion.h"

#include <windows.h>

namespace kvb::test {

namespace {

std::wstring ToWide(unsigned codePage, const std::string& text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), size);
    wide.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return wide;
}

} // namespace

std::wstring Wide(const std::string& ansi) {
    return ToWide(CP_ACP, ansi);
}

std::wstring FromUtf8(const std::string& utf8) {
    return ToWide(CP_UTF8, utf8);
}

std::string Utf8(const std::wstring& wide) {
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

} // namespace kvb::test
