/*
 * Hashes bytes with functions looked up once in bcrypt.dll and shared by all hashers. The
 * constructor opens a provider and a hash, Add feeds it in pieces of any size, and Finish turns
 * the digest into hex. Failures throw nothing here: they leave a null handle or set failed_, and
 * Finish then returns an empty string. Finish ends the hash, so each object serves one message.
 */
#include "host/Sha256.h"

#include "host/SystemLibrary.h"

namespace kvb {

namespace {

// bcrypt.dll is no KnownDLL: taken from the system folder at run time, never imported.
struct Bcrypt {
    // Stays first: the initialisers below run in declaration order and search it.
    SystemLibrary library{L"bcrypt.dll"};
    decltype(&::BCryptOpenAlgorithmProvider) open =
        library.Find<decltype(open)>("BCryptOpenAlgorithmProvider");
    decltype(&::BCryptCloseAlgorithmProvider) close =
        library.Find<decltype(close)>("BCryptCloseAlgorithmProvider");
    decltype(&::BCryptCreateHash) create = library.Find<decltype(create)>("BCryptCreateHash");
    decltype(&::BCryptHashData) add = library.Find<decltype(add)>("BCryptHashData");
    decltype(&::BCryptFinishHash) finish = library.Find<decltype(finish)>("BCryptFinishHash");
    decltype(&::BCryptDestroyHash) destroy = library.Find<decltype(destroy)>("BCryptDestroyHash");

    bool Complete() const { return open && close && create && add && finish && destroy; }
};

const Bcrypt& System() {
    static const Bcrypt bcrypt; // made once, by whichever thread hashes first
    return bcrypt;
}

} // namespace

Sha256::Sha256() {
    const Bcrypt& bcrypt = System();
    if (!bcrypt.Complete() ||
        !BCRYPT_SUCCESS(bcrypt.open(&algorithm_, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
        // Null tells the destructor that there is nothing to close.
        algorithm_ = nullptr;
        return;
    }
    if (!BCRYPT_SUCCESS(bcrypt.create(algorithm_, &hash_, nullptr, 0, nullptr, 0, 0))) {
        hash_ = nullptr;
    }
}

Sha256::~Sha256() {
    // The hash goes before the provider it was made from.
    if (hash_) {
        System().destroy(hash_);
    }
    if (algorithm_) {
        System().close(algorithm_, 0);
    }
}

void Sha256::Add(const void* bytes, unsigned long size) {
    // The cast only suits the API's signature; the input is not modified.
    if (hash_ && size != 0 &&
        !BCRYPT_SUCCESS(
            System().add(hash_, static_cast<PUCHAR>(const_cast<void*>(bytes)), size, 0))) {
        failed_ = true;
    }
}

std::string Sha256::Finish() {
    UCHAR digest[32] = {};
    if (!hash_ || failed_ || !BCRYPT_SUCCESS(System().finish(hash_, digest, sizeof digest, 0))) {
        return {};
    }
    constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const UCHAR byte : digest) {
        // High half first, leading zeros kept: 0x0A becomes "0a".
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

} // namespace kvb
