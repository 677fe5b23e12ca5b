/*
 * Passes file calls on to the real store unless a test has set a fault for them. A copy is really
 * written first and only then cut short or altered, so the damage is in the target file. The byte
 * count runs across all copies, so their order decides which one meets the full disk.
 */
#include "tests/support/FakeFileStore.h"

#include "host/SystemError.h"

#include <windows.h>

namespace kvb::test {

FileFacts FakeFileStore::Look(const std::wstring& path) {
    if (lookFails && lookFails(path)) {
        return {FileState::Failed, 0, {}, SystemMessage(ERROR_NETWORK_UNREACHABLE)};
    }
    return Win32FileStore::Look(path);
}

FileFacts FakeFileStore::WriteCopy(const std::wstring& from, const std::wstring& to) {
    copiedFrom.push_back(from);
    if (beforeCopy) {
        beforeCopy();
    }
    ::Sleep(copyDelayMs);
    FileFacts facts = Win32FileStore::WriteCopy(from, to);
    if (facts.state != FileState::Present) {
        return facts;
    }
    // With a limit of 100, copies of 60 and 70 bytes leave the second cut to 40; the count then
    // stays at 100 and a later non-empty copy is cut to nothing.
    if (diskFullAfterBytes && copiedBytes_ + facts.size > *diskFullAfterBytes) {
        const FileText written = ReadText(to);
        WriteText(to, written.bytes.substr(0, *diskFullAfterBytes - copiedBytes_));
        copiedBytes_ = *diskFullAfterBytes;
        return {FileState::Failed, 0, {}, SystemMessage(ERROR_DISK_FULL)};
    }
    copiedBytes_ += facts.size;
    if (flipAByte && facts.size > 0) {
        FileText written = ReadText(to);
        written.bytes[written.bytes.size() / 2] ^= 0x20;
        WriteText(to, written.bytes);
    }
    return facts;
}

FileOutcome FakeFileStore::Rename(const std::wstring& from, const std::wstring& to, bool replace) {
    if (renameFails && renameFails(to)) {
        return {false, false, SystemMessage(ERROR_NOT_READY)};
    }
    return Win32FileStore::Rename(from, to, replace);
}

std::optional<std::uint64_t> FakeFileStore::FreeSpace(const std::wstring& folder) {
    return freeSpace ? freeSpace : Win32FileStore::FreeSpace(folder);
}

} // namespace kvb::test
