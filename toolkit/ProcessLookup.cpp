#include "toolkit/ProcessLookup.h"

#include "paths/PathHelpers.h"

namespace kvb {

std::string ExecutableFileName(const std::string& exeFile) {
    const auto separator = exeFile.find_last_of("\\:");
    return separator == std::string::npos ? exeFile : exeFile.substr(separator + 1);
}

std::uint32_t GetProcessId(Host& host, const std::string& exeName) {
    const std::string wanted = UpString(exeName);
    std::uint32_t found = 0;
    for (const ProcessEntry& entry : host.Processes()) {
        if (UpString(ExecutableFileName(entry.exeFile)) == wanted) {
            found = entry.id;
        }
    }
    return found;
}

} // namespace kvb
