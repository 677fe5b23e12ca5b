#include "paths/PathHelpers.h"

#include <algorithm>
#include <string_view>

namespace kvb {

namespace {
// The buffer the short form is read into, in characters.
constexpr unsigned shortPathBufferLength = 260;
} // namespace

std::wstring ShortPath(Host& host, const std::wstring& path) {
    const ShortPathAnswer answer = host.QueryShortPath(path);
    if (answer.length == 0 || answer.length >= shortPathBufferLength) {
        return {};
    }
    // The buffer's text ends at its terminating zero.
    return std::wstring(answer.text.c_str());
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

std::wstring DirectoryOf(const std::wstring& path) {
    const std::wstring::size_type lastSeparator = path.rfind(L'\\');
    if (lastSeparator == std::wstring::npos) {
        return {};
    }
    return path.substr(0, lastSeparator + 1);
}

std::wstring FolderOf(const std::wstring& path) {
    std::wstring folder = DirectoryOf(path);
    const bool driveRoot = folder.size() == 3 && folder[1] == L':';
    if (!folder.empty() && !driveRoot) {
        folder.pop_back();
    }
    return folder;
}

bool NamesShortcut(const std::wstring& path) {
    constexpr std::wstring_view extension = L".lnk";
    if (path.size() <= extension.size()) {
        return false;
    }
    const std::wstring_view end = std::wstring_view(path).substr(path.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](wchar_t a, wchar_t b) {
        return (a >= L'A' && a <= L'Z' ? a - L'A' + L'a' : a) == b;
    });
}

ShortForm ShortFormOf(Host& host, const std::wstring& path) {
    ShortForm form;
    form.wide = ShortPath(host, path);
    if (!form.wide.empty()) {
        form.ansi = host.ToCodePage(form.wide);
    }
    return form;
}

std::optional<std::string> AnsiFormOf(Host& host, const std::wstring& path) {
    if (auto asGiven = host.ToCodePage(path)) {
        return asGiven;
    }
    return ShortFormOf(host, path).ansi;
}

std::optional<std::string> ToolFolder(Host& host) {
    return ShortFormOf(host, DirectoryOf(host.ExecutablePath())).ansi;
}

} // namespace kvb
