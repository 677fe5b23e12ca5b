#include "tests/e2e/driver/Files.h"

#include "host/Handles.h"

namespace kvb::e2e {

namespace {

std::optional<std::string> ReadWhole(const FileHandle& file) {
    if (!file) {
        return std::nullopt;
    }
    std::string contents;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.Get(), buffer, static_cast<DWORD>(std::size(buffer)), &read, nullptr) &&
           read > 0) {
        contents.append(buffer, read);
    }
    return contents;
}

// Shared for writing too: the program may still have its settings file open.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    return ReadWhole(FileHandle(::CreateFileA(path.c_str(), GENERIC_READ, ShareAll, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

std::optional<std::string> ReadFile(const std::wstring& path) {
    return ReadWhole(FileHandle(::CreateFileW(path.c_str(), GENERIC_READ, ShareAll, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

} // namespace kvb::e2e
