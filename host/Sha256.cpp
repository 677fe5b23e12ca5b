#include "host/Sha256.h"

namespace kvb {

Sha256::Sha256() {
    if (!BCRYPT_SUCCESS(
            ::BCryptOpenAlgorithmProvider(&algorithm_, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
        algorithm_ = nullptr;
        return;
    }
    if (!BCRYPT_SUCCESS(::BCryptCreateHash(algorithm_, &hash_, nullptr, 0, nullptr, 0, 0))) {
        hash_ = nullptr;
    }
}

Sha256::~Sha256() {
    if (hash_) {
        ::BCryptDestroyHash(hash_);
    }
    if (algorithm_) {
        ::BCryptCloseAlgorithmProvider(algorithm_, 0);
    }
}

void Sha256::Add(const void* bytes, unsigned long size) {
    if (hash_ && size != 0 &&
        !BCRYPT_SUCCESS(
            ::BCryptHashData(hash_, static_cast<PUCHAR>(const_cast<void*>(bytes)), size, 0))) {
        failed_ = true;
    }
}

std::string Sha256::Finish() {
    UCHAR digest[32] = {};
    if (!hash_ || failed_ || !BCRYPT_SUCCESS(::BCryptFinishHash(hash_, digest, sizeof digest, 0))) {
        return {};
    }
    constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const UCHAR byte : digest) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

} // namespace kvb
