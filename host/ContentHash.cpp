/*
 * Hashes a stream in 32-byte blocks, one 64-bit word to each of four lanes, then mixes the lanes
 * and the total length into two halves of hex text. Add holds back an incomplete block between
 * calls, so how the input is split does not change the result.
 */
#include "host/ContentHash.h"

#include <algorithm>
#include <cstring>

namespace kvb {

namespace {

// Both multipliers must stay odd: modulo 2^64 an even one could not be undone, and different
// states would merge.
constexpr std::uint64_t Odd = 0x9e3779b97f4a7c15u;
constexpr std::uint64_t OtherOdd = 0xc2b2ae3d27d4eb4fu;

std::uint64_t WordAt(const unsigned char* bytes) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) {
        word = (word << 8) | bytes[i]; // little-endian whatever the machine
    }
    return word;
}

// xor, multiply by an odd number, xor-shift: each undoes, so no two states meet.
std::uint64_t Step(std::uint64_t lane, std::uint64_t word) {
    lane = (lane ^ word) * Odd;
    return lane ^ (lane >> 29);
}

std::uint64_t Spread(std::uint64_t value) {
    value ^= value >> 31;
    value *= OtherOdd;
    value ^= value >> 27;
    value *= Odd;
    return value ^ (value >> 33);
}

std::uint64_t Rotate(std::uint64_t value, int bits) {
    // Valid for 1 to 63 bits; with 0 the right shift would be by 64, which is undefined.
    return (value << bits) | (value >> (64 - bits));
}

void Hex(std::uint64_t value, std::string& into) {
    constexpr char Digits[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) {
        into += Digits[(value >> shift) & 0xF];
    }
}

} // namespace

void ContentHash::Block(const unsigned char* block) {
    for (int lane = 0; lane < 4; ++lane) {
        lanes_[lane] = Step(lanes_[lane], WordAt(block + 8 * lane));
    }
}

void ContentHash::Add(const void* bytes, std::size_t size) {
    const auto* next = static_cast<const unsigned char*>(bytes);
    length_ += size;
    if (tailSize_ > 0) {
        // After 40 bytes the tail holds 8; adding 30 takes 24 to complete the block and leaves 6
        // as the new tail.
        const std::size_t taken = std::min(size, BlockSize - tailSize_);
        std::memcpy(tail_ + tailSize_, next, taken);
        tailSize_ += taken;
        next += taken;
        size -= taken;
        if (tailSize_ < BlockSize) {
            return;
        }
        Block(tail_);
        tailSize_ = 0;
    }
    for (; size >= BlockSize; next += BlockSize, size -= BlockSize) {
        Block(next);
    }
    std::memcpy(tail_, next, size);
    tailSize_ = size;
}

std::string ContentHash::Finish() const {
    // Works on a copy, so more bytes can be added afterwards.
    ContentHash last = *this;
    // The tail, padded with zeros; the length below tells "a" from "a\0".
    std::memset(last.tail_ + last.tailSize_, 0, BlockSize - last.tailSize_);
    last.Block(last.tail_);
    const std::uint64_t* lanes = last.lanes_;
    const std::uint64_t high = Spread(lanes[0] ^ Rotate(lanes[2], 23) ^ length_);
    // Feeding high into low lets the length reach both halves.
    const std::uint64_t low = Spread(lanes[1] ^ Rotate(lanes[3], 41) ^ Spread(high));
    std::string text;
    Hex(high, text);
    Hex(low, text);
    return text;
}

} // namespace kvb
