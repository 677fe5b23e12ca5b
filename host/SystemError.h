#pragma once
// The system's own words for a Win32 error code, as a user is shown them.
#include <string>

namespace kvb {

// The text for the code, without the trailing line break and full stop; "error <n>" when
// the system has none.
std::wstring SystemMessage(unsigned long error);

} // namespace kvb
