// KVB.exe's load configuration, which the system reads before any of KVB's code runs: its
// DependentLoadFlags have the loader look for what it resolves as the program starts in the
// system folder only, never in the program's own folder first. Windows 10 (1607) and later
// honour it.
//
// A linker points data directory 10 at this symbol by its name; GNU ld 2.40 leaves the entry
// empty, and cmake/set-load-config-directory fills it after the link.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace kvb {

// IMAGE_LOAD_CONFIG_DIRECTORY64 as far as SEHandlerCount, 112 bytes: the loader reads as much
// as Size says. Ours, not the toolchain's, which names the field at 78 Reserved1 in older
// headers and grows the structure in newer ones.
struct LoadConfig64 {
    std::uint32_t Size = 0;
    std::uint32_t TimeDateStamp = 0;
    std::uint16_t MajorVersion = 0;
    std::uint16_t MinorVersion = 0;
    std::uint32_t GlobalFlagsClear = 0;
    std::uint32_t GlobalFlagsSet = 0;
    std::uint32_t CriticalSectionDefaultTimeout = 0;
    std::uint64_t DeCommitFreeBlockThreshold = 0;
    std::uint64_t DeCommitTotalFreeThreshold = 0;
    std::uint64_t LockPrefixTable = 0;
    std::uint64_t MaximumAllocationSize = 0;
    std::uint64_t VirtualMemoryThreshold = 0;
    std::uint64_t ProcessAffinityMask = 0;
    std::uint32_t ProcessHeapFlags = 0;
    std::uint16_t CSDVersion = 0;
    std::uint16_t DependentLoadFlags = 0;
    std::uint64_t EditList = 0;
    std::uint64_t SecurityCookie = 0;
    std::uint64_t SEHandlerTable = 0;
    std::uint64_t SEHandlerCount = 0;
};
static_assert(sizeof(LoadConfig64) == 112);
static_assert(offsetof(LoadConfig64, DependentLoadFlags) == 78);

} // namespace kvb

// The loader takes the structure only when its Size equals the size in the data directory.
extern "C" __attribute__((used)) const kvb::LoadConfig64 _load_config_used = {
    .Size = sizeof(kvb::LoadConfig64),
    .DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32,
};
