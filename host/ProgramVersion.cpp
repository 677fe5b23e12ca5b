/*
 * Finds the version resource inside the running module and turns its fixed block into text,
 * checking size and signature before it uses the numbers.
 */
#include "host/ProgramVersion.h"

#include <windows.h>

#include <cstring>

namespace kvb {

namespace {

// The resource's root block: its header, the key, then the fixed part on a 32-bit boundary.
struct VersionHeader {
    WORD length;
    WORD valueLength;
    WORD type;
    wchar_t key[16]; // L"VS_VERSION_INFO"
};
// The header takes 6 + 32 = 38 bytes, which rounds up to 40.
constexpr std::size_t FixedInfoOffset = (sizeof(VersionHeader) + 3) & ~std::size_t{3};

} // namespace

std::string ProgramVersion() {
    HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
    HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = found ? ::SizeofResource(nullptr, found) : 0;
    if (!bytes || size < FixedInfoOffset + sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    VersionHeader header;
    // Copied out, so the reads need no alignment from the resource bytes.
    std::memcpy(&header, bytes, sizeof(header));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, bytes + FixedInfoOffset, sizeof(fixed));
    if (header.valueLength < sizeof(fixed) || fixed.dwSignature != VS_FFI_SIGNATURE) {
        return {};
    }
    // Each DWORD packs two numbers: 0x00010002 and 0x00030004 give "1.2.3", and the fourth is
    // dropped.
    return std::to_string(HIWORD(fixed.dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed.dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed.dwFileVersionLS));
}

} // namespace kvb
