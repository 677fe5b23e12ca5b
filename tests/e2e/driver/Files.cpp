#include "tests/e2e/driver/Files.h"

#include "host/Handles.h"

namespace kvb::e2e {

std::optional<std::string> ReadFile(const std::string& path) {
    // Shared for writing too: the program may still have its settings file open.
    FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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

} // namespace kvb::e2e
