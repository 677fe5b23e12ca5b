#include "toolkit/ProcessLookup.h"

#include "paths/PathHelpers.h"

namespace kvb {

std::wstring ExecutableFileName(const std::wstring& exeFile) {
    const auto separator = exeFile.find_last_of(L"\\:");
    return separator == std::wstring::npos ? exeFile : exeFile.substr(separator + 1);
}

std::uint32_t GetProcessId(Host& host, const std::wstring& exeName) {
    // Wide names compared: the ASCII letters of the toolkit's name fold, nothing else does.
    const std::wstring wanted = UpString(exeName);
    std::uint32_t found = 0;
    for (const ProcessEntry& entry : host.Processes()) {
        if (UpString(ExecutableFileName(entry.exeFile)) == wanted) {
            found = entry.id;
        }
    }
    return found;
}

} // namespace kvb
