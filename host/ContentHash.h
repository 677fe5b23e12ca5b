#pragma once
// A 128-bit hash of a file's bytes, fed as they are read, made to tell a changed file from a
// kept one at the speed of the disk: four lanes of 64-bit words, each step of a lane a
// bijection of its state, so bytes that differ in one word always give another hash. It
// stands against accidents (an update, a repair, a failing drive), not against someone who
// forges a file to match.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvb {

class ContentHash {
public:
    void Add(const void* bytes, std::size_t size);
    std::string Finish() const; // 32 lower-case hex digits

private:
    static constexpr std::size_t BlockSize = 32;
    void Block(const unsigned char* block);

    std::uint64_t lanes_[4] = {0x243f6a8885a308d3u, 0x13198a2e03707344u, 0xa4093822299f31d0u,
                               0x082efa98ec4e6c89u};
    unsigned char tail_[BlockSize] = {};
    std::size_t tailSize_ = 0;
    std::uint64_t length_ = 0;
};

} // namespace kvb
