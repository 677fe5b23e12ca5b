#pragma once
// SHA-256 through the system's own provider: a kept file's bytes are known by it, so a game
// file that an update changed is never taken for one KVB has seen.
#include "host/Handles.h"

#include <bcrypt.h>

#include <string>

namespace kvb {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const void* bytes, unsigned long size);
    std::string Finish(); // 64 lower-case hex digits, or "" when the provider failed

private:
    BCRYPT_ALG_HANDLE algorithm_ = nullptr;
    BCRYPT_HASH_HANDLE hash_ = nullptr;
    bool failed_ = false;
};

} // namespace kvb
