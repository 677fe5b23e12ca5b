#include "toolkit/CommandQuoting.h"

namespace kvb {

namespace {

bool NeedsQuotes(const std::wstring& argument) {
    return argument.find_first_of(L" \t&|<>^()") != std::wstring::npos;
}

} // namespace

std::wstring QuoteArgumentIfNeeded(const std::wstring& argument) {
    if (!NeedsQuotes(argument)) {
        return argument;
    }
    // Backslashes are literal unless a quote follows them: a run before a quote is doubled
    // (plus one to escape an embedded quote), so the closing quote is not swallowed.
    std::wstring quoted = L"\"";
    std::wstring::size_type backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

} // namespace kvb
