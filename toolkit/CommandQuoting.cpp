#include "toolkit/CommandQuoting.h"

namespace kvb {

namespace {

bool NeedsQuotes(const std::string& argument) {
    return argument.find_first_of(" \t&|<>^()") != std::string::npos;
}

} // namespace

std::string QuoteArgumentIfNeeded(const std::string& argument) {
    if (!NeedsQuotes(argument)) {
        return argument;
    }
    // Backslashes are literal unless a quote follows them: a run before a quote is doubled
    // (plus one to escape an embedded quote), so the closing quote is not swallowed.
    std::string quoted = "\"";
    std::string::size_type backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

} // namespace kvb
