/*
 * Turns folder and file paths into forms that fit the ANSI code page, and cuts them into folder
 * and name by plain text work. ShortFormOf joins the host's short path with the code page check,
 * and FittingFormOf and ToolFolder build on it. Failure is reported through an empty text, a false
 * flag or an empty optional, not an exception of their own.
 */
#include "paths/PathHelpers.h"

#include "host/CodePage.h"

#include <algorithm>
#include <string_view>

namespace kvb {

namespace {
// The buffer the short form is read into, in characters.
constexpr unsigned shortPathBufferLength = 260;
} // namespace

std::wstring ShortPath(Host& host, const std::wstring& path) {
    // A bare drive ("C:") would name that drive's current folder, which the user never sees:
    // it stands for the drive's root.
    const bool bareDrive = path.size() == 2 && path[1] == L':';
    const ShortPathAnswer answer = host.QueryShortPath(bareDrive ? path + L'\\' : path);
    // Zero means the host found no short form; 260 or more leaves no room for the terminating
    // zero, so 259 characters is the longest answer taken.
    if (answer.length == 0 || answer.length >= shortPathBufferLength) {
        return {};
    }
    // The buffer's text ends at its terminating zero.
    return std::wstring(answer.text.c_str());
}

std::wstring TrimTrailingSeparator(const std::wstring& text) {
    if (!text.empty() && text.back() == L'\\') {
        return text.substr(0, text.size() - 1);
    }
    return text;
}

std::wstring UpString(const std::wstring& text) {
    std::wstring upper = text;
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z') {
            c = static_cast<wchar_t>(c - L'a' + L'A');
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
    // "C:\a.wav" gives "C:\", which keeps its backslash because "C:" alone means the drive's
    // current folder; "C:\Games\a.wav" gives "C:\Games". A path without a backslash stays empty,
    // and popping from it would be undefined.
    const bool driveRoot = folder.size() == 3 && folder[1] == L':';
    if (!folder.empty() && !driveRoot) {
        folder.pop_back();
    }
    return folder;
}

bool NamesShortcut(const std::wstring& path) {
    constexpr std::wstring_view extension = L".lnk";
    // Keeps the subtraction below from wrapping around on short names; a bare ".lnk" does not
    // count as a shortcut.
    if (path.size() <= extension.size()) {
        return false;
    }
    const std::wstring_view end = std::wstring_view(path).substr(path.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](wchar_t a, wchar_t b) {
        return (a >= L'A' && a <= L'Z' ? a - L'A' + L'a' : a) == b;
    });
}

bool FitsCodePage(const std::wstring& text) {
    return code_page::ToBytes(text, code_page::Ansi()).has_value();
}

ShortForm ShortFormOf(Host& host, const std::wstring& path) {
    ShortForm form;
    form.path = ShortPath(host, path);
    // The path is kept even when it does not fit, so callers can still show it.
    form.fits = !form.path.empty() && FitsCodePage(form.path);
    return form;
}

std::optional<std::wstring> FittingFormOf(Host& host, const std::wstring& path) {
    if (FitsCodePage(path)) {
        return path;
    }
    if (const ShortForm form = ShortFormOf(host, path); form.fits) {
        return form.path;
    }
    return std::nullopt;
}

std::optional<std::wstring> ToolFolder(Host& host) {
    if (const ShortForm form = ShortFormOf(host, DirectoryOf(host.ExecutablePath())); form.fits) {
        return form.path;
    }
    return std::nullopt;
}

} // namespace kvb
