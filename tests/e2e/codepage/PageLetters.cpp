#include "tests/e2e/codepage/PageLetters.h"

#include "host/CodePage.h"

#include <utility>
#include <vector>

namespace kvb::e2e {
namespace {

constexpr unsigned WesternPage = 1252;

// The scripts each page is written in, as Unicode ranges: the letters come from the page.
std::vector<std::pair<wchar_t, wchar_t>> ScriptsOf(unsigned codePage) {
    switch (codePage) {
    case 932:
        return {{L'\u3041', L'\u30FF'}, {L'\u4E00', L'\u9FFF'}}; // kana, then kanji
    case 936:
    case 950:
        return {{L'\u4E00', L'\u9FFF'}};
    case 949:
        return {{L'\uAC00', L'\uD7A3'}}; // Hangul syllables
    case 1251:
        return {{L'\u0410', L'\u044F'}};
    case 1250:
        return {{L'\u0100', L'\u017F'}};
    default:
        return {{L'\u00C0', L'\u00FF'}};
    }
}

} // namespace

PageLetters FindLetters(unsigned codePage, std::size_t count) {
    PageLetters letters;
    std::wstring morePlain;
    for (const auto& [first, last] : ScriptsOf(codePage)) {
        for (wchar_t letter = first; letter <= last; ++letter) {
            const std::wstring_view one(&letter, 1);
            const auto bytes = code_page::ToBytes(one, codePage);
            if (!bytes) {
                continue;
            }
            if (bytes->size() == 2 && (*bytes)[1] == '\\') {
                if (letters.backslashTrail.size() < count) {
                    letters.backslashTrail += letter;
                }
            } else if (bytes->find('\\') == std::string::npos &&
                       (codePage == WesternPage || !code_page::ToBytes(one, WesternPage))) {
                std::wstring& kept = letters.plain.size() < count ? letters.plain : morePlain;
                if (kept.size() < count) {
                    kept += letter;
                }
            }
        }
    }
    // A page without such letters names its folders with more of its own.
    if (letters.backslashTrail.empty()) {
        letters.backslashTrail = morePlain.substr(0, count);
    }
    return letters;
}

} // namespace kvb::e2e
