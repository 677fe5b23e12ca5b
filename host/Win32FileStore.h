#pragma once
// The real file store: Win32 calls, each checked and turned into a plain answer.
#include "host/FileStore.h"

namespace kvb {

class Win32FileStore : public FileStore {
public:
    FileFacts Look(const std::wstring& path) override;
    FileFacts Digest(const std::wstring& path) override;
    FileFacts WriteCopy(const std::wstring& from, const std::wstring& to) override;
    std::wstring Compare(const std::wstring& a, const std::wstring& b) override;
    FileOutcome Rename(const std::wstring& from, const std::wstring& to, bool replace) override;
    FileOutcome Remove(const std::wstring& path) override;
    FileText ReadText(const std::wstring& path) override;
    FileOutcome WriteText(const std::wstring& path, const std::string& bytes) override;
    std::optional<std::uint64_t> FreeSpace(const std::wstring& folder) override;
};

} // namespace kvb
