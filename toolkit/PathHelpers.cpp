/*
 * Cuts and folds path text, and asks the host for short path forms. ToolFolder chains the steps:
 * the executable's path is cut to its folder, then shortened, and an empty result means no usable
 * short form.
 */
#include "toolkit/PathHelpers.h"

namespace kvb {

namespace {
// The buffer the short form is read into, in characters.
constexpr unsigned shortPathBufferLength = 260;
} // namespace

std::string ShortPath(Host& host, const std::string& path) {
    const ShortPathAnswer answer = host.QueryShortPath(path);
    // A length of 0 means no answer; 260 or more leaves no place for the terminating zero, so 259
    // characters is the longest accepted.
    if (answer.length == 0 || answer.length >= shortPathBufferLength) {
        return {};
    }
    // The buffer's text ends at its terminating zero.
    return std::string(answer.text.c_str());
}

std::string TrimTrailingSeparator(const std::string& text) {
    if (!text.empty() && text.back() == '\\') {
        return text.substr(0, text.size() - 1);
    }
    return text;
}

std::string UpString(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

std::string DirectoryOf(const std::string& path) {
    const std::string::size_type lastSeparator = path.rfind('\\');
    if (lastSeparator == std::string::npos) {
        return {};
    }
    // The backslash stays, so a file name can be appended directly: C:\KVB\a.exe gives C:\KVB\.
    return path.substr(0, lastSeparator + 1);
}

std::string ToolFolder(Host& host) {
    return ShortPath(host, DirectoryOf(host.ExecutablePath()));
}

} // namespace kvb
