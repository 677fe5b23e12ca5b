#pragma once
// Letters of an ANSI code page to name folders with, found through the conversion itself.
#include <string>

namespace kvb::e2e {

struct PageLetters {
    // Letters of the page outside ASCII, none of which the Western page (1252) holds unless
    // it is the page itself.
    std::wstring plain;
    // In a double-byte page, letters whose second byte is 0x5C, the backslash's: a trim or a
    // search for '\' on the page's bytes cuts them in half. Elsewhere more plain letters.
    std::wstring backslashTrail;
};

// `count` letters of each kind; fewer when the page has no more in the scripts it is for.
PageLetters FindLetters(unsigned codePage, std::size_t count);

} // namespace kvb::e2e
