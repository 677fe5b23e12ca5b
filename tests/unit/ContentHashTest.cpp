#include "host/ContentHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace kvb {
namespace {

std::string HashOf(const std::string& bytes) {
    ContentHash hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.Finish();
}

// Bytes of every value, long enough for many blocks and a tail.
std::string Sample() {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes += static_cast<char>(i * 7 + i / 256);
    }
    return bytes;
}

TEST(ContentHash, PiecesOfAnySizeGiveTheHashOfTheWhole) {
    const std::string bytes = Sample();
    const std::string whole = HashOf(bytes);
    EXPECT_EQ(whole.size(), 32u);
    for (const std::size_t piece : {1u, 3u, 7u, 31u, 32u, 33u, 100u, 999u}) {
        ContentHash hash;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            const std::string part = bytes.substr(at, piece);
            hash.Add(part.data(), part.size());
        }
        EXPECT_EQ(hash.Finish(), whole) << "pieces of " << piece;
    }
}

TEST(ContentHash, EveryChangedByteAndEveryLengthGivesAnotherHash) {
    const std::string bytes = Sample();
    std::set<std::string> seen{HashOf(bytes)};
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const char flip : {'\x01', '\x80'}) {
            std::string changed = bytes;
            changed[at] ^= flip;
            EXPECT_TRUE(seen.insert(HashOf(changed)).second) << "byte " << at;
        }
    }
    // Zeros of every length up to two blocks: the padding of the tail is no byte of the file.
    for (std::size_t length = 0; length <= 64; ++length) {
        EXPECT_TRUE(seen.insert(HashOf(std::string(length, '\0'))).second) << length;
    }
    // Two words swapped within a block, and two blocks swapped.
    std::string swapped = bytes;
    std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 8);
    EXPECT_TRUE(seen.insert(HashOf(swapped)).second);
    swapped = bytes;
    std::swap_ranges(swapped.begin(), swapped.begin() + 32, swapped.begin() + 32);
    EXPECT_TRUE(seen.insert(HashOf(swapped)).second);
}

} // namespace
} // namespace kvb
