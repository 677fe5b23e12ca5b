#pragma once
// Plain types that cross the host interface; no <windows.h> here.
#include <cstdint>
#include <string>
#include <vector>

namespace kvb {

// An opaque window handle (an HWND inside host/ and gui/).
using WindowRef = void*;

enum class ShowCommand { Normal, Show };

enum class WaitOutcome { ProcessEnded, WorkEnded, Input, TimedOut };

// What opening a file for writing met: Refused when the file or its folder refuses writes,
// InUse when another program holds the file open for a moment (a sharing violation).
enum class WriteAccess { Granted, Refused, InUse };

struct ProcessEntry {
    std::uint32_t id = 0;
    std::wstring exeFile; // as the snapshot reports it: a file name or a full path
};

// What GetShortPathNameW answered: the returned length and the buffer's text.
struct ShortPathAnswer {
    unsigned length = 0;
    std::wstring text;
};

// A write to a private-profile file: done, or the system's reason why not, and whether the
// file was only held open by another program for the moment.
struct ProfileWrite {
    bool written = false;
    bool inUse = false;
    std::wstring error;
};

// 24-bit pixels, bottom-up rows of blue, green, red, each row padded to 4 bytes.
struct Pixels24 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    int Stride() const { return (width * 3 + 3) & ~3; }
    void Resize(int w, int h) {
        width = w;
        height = h;
        bytes.assign(static_cast<std::size_t>(Stride()) * static_cast<std::size_t>(h), 0);
    }
    std::uint8_t* Row(int y) { return bytes.data() + static_cast<std::size_t>(y) * Stride(); }
    const std::uint8_t* Row(int y) const {
        return bytes.data() + static_cast<std::size_t>(y) * Stride();
    }
};

} // namespace kvb
