#pragma once
// Whether a program of a given file name is running, whoever started it.
#include "host/Host.h"

#include <cstdint>
#include <string>

namespace kvb {

// The file name of a snapshot entry: what follows the last backslash or colon.
std::wstring ExecutableFileName(const std::wstring& exeFile);

// The identifier of a running process whose file name equals exeName without regard to
// ASCII case (the last such entry of the snapshot), or 0 when there is none.
std::uint32_t GetProcessId(Host& host, const std::wstring& exeName);

} // namespace kvb
