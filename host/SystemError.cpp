#include "host/SystemError.h"

#include <windows.h>

#include <iterator>

namespace kvb {

std::string SystemMessage(unsigned long error) {
    char buffer[512] = {};
    DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                         0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' ||
                          buffer[length - 1] == ' ' || buffer[length - 1] == '.')) {
        --length;
    }
    if (length == 0) {
        return "error " + std::to_string(error);
    }
    return std::string(buffer, length);
}

} // namespace kvb
