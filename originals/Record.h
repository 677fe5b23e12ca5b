#pragma once
// The record of one game folder's kept files, as a small text file a user can read: for each
// file its path below the game folder, its kind, the size and hash of the original, and
// those of what the toolkit left at its last run.
#include "originals/GameLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvb {

struct Bytes {
    std::uint64_t size = 0;
    std::string hash;
    bool operator==(const Bytes&) const = default;
};

struct KeptFile {
    std::wstring path; // below the game folder
    BankKind kind = BankKind::Sfx;
    Bytes original;
    std::optional<Bytes> left; // none before the first run of the toolkit after keeping
};

struct Record {
    std::wstring game; // the game folder's long name
    std::vector<KeptFile> files;
    // Files whose putting back began and was not seen to end.
    std::vector<std::wstring> puttingBack;

    KeptFile* Find(const std::wstring& path);
    void Put(KeptFile file); // replaces the entry of the same path
};

// UTF-8 text, one line a fact.
std::string FormatRecord(const Record& record);
// None when the text is no record KVB wrote.
std::optional<Record> ParseRecord(const std::string& text);

} // namespace kvb
