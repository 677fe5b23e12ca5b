#pragma once
// The real file store with faults a test asks for: a full disk, a slow or a changing copy, a
// rename that fails as a power cut would stop it.
#include "host/Win32FileStore.h"

#include <functional>
#include <optional>

namespace kvb::test {

class FakeFileStore : public Win32FileStore {
public:
    FileFacts Look(const std::wstring& path) override;
    FileFacts WriteCopy(const std::wstring& from, const std::wstring& to) override;
    FileOutcome Rename(const std::wstring& from, const std::wstring& to, bool replace) override;
    std::optional<std::uint64_t> FreeSpace(const std::wstring& folder) override;

    // The drive seems to have this much room left.
    std::optional<std::uint64_t> freeSpace;
    // Copies meet a full disk once this many bytes of them are written, all copies counted
    // together; the copy is left cut short.
    std::optional<std::uint64_t> diskFullAfterBytes;
    // Each copy takes this much longer, as on a slow drive.
    unsigned copyDelayMs = 0;
    // Runs in the copying thread before each copy.
    std::function<void()> beforeCopy;
    // Each copy's written file gets one byte changed after the write, as a failing drive
    // would: the comparison must see it.
    bool flipAByte = false;
    // Looks at a path this answers true for fail, as on a network drive gone away.
    std::function<bool(const std::wstring& path)> lookFails;
    // Renames to a path this answers true for fail, nothing renamed.
    std::function<bool(const std::wstring& to)> renameFails;

    std::vector<std::wstring> copiedFrom; // every copy's source, in order

private:
    std::uint64_t copiedBytes_ = 0;
};

} // namespace kvb::test
