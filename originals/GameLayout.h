#pragma once
// Where the game keeps what an import rewrites, and the names KVB gives its own files: each
// name has this one home.
#include <string>
#include <vector>

namespace kvb {

enum class BankKind { Sfx, Stream };

struct KindLayout {
    const wchar_t* name;        // as the record and the messages name the kind
    const wchar_t* audioFolder; // below the game's audio folder and below the work folder
    const wchar_t* lookupTable; // in the game's audio\CONFIG
};

inline constexpr KindLayout SfxLayout{L"SFX", L"SFX", L"BankLkup.dat"};
inline constexpr KindLayout StreamLayout{L"STREAM", L"streams", L"TrakLkup.dat"};
inline constexpr wchar_t AudioFolder[] = L"audio";
inline constexpr wchar_t ConfigFolder[] = L"audio\\CONFIG";

// A copy not yet checked and renamed carries this ending beside its final name.
inline constexpr wchar_t PartialEnding[] = L".kvb-partial";
// Below KVB's settings folder: a folder per game folder, each with its record.
inline constexpr wchar_t OriginalsFolderName[] = L"originals";
inline constexpr wchar_t RecordFileName[] = L"record.txt";

inline const KindLayout& LayoutOf(BankKind kind) {
    return kind == BankKind::Sfx ? SfxLayout : StreamLayout;
}

// Below the game folder.
inline std::wstring BankPath(BankKind kind, const std::wstring& bank) {
    return std::wstring(AudioFolder) + L"\\" + LayoutOf(kind).audioFolder + L"\\" + bank;
}
inline std::wstring LookupTablePath(BankKind kind) {
    return std::wstring(ConfigFolder) + L"\\" + LayoutOf(kind).lookupTable;
}
// The bank, then the kind's lookup table.
inline std::vector<std::wstring> FilesAnImportRewrites(BankKind kind, const std::wstring& bank) {
    return {BankPath(kind, bank), LookupTablePath(kind)};
}

} // namespace kvb
