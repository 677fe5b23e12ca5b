/*
 * Answers questions about folders from one map and passes paths outside the fake roots to
 * RecordingHost. AddFolder fills the map, MakeFolder adds to it the same way, and the lookups read
 * it. Keys carry no trailing backslash, so both spellings of a folder find the same entry.
 * Launches skip the map and are just noted.
 */
#include "tests/forms/WindowsPathsHost.h"

namespace kvb::test {

namespace {

std::wstring WithoutSeparator(const std::wstring& path) {
    return !path.empty() && path.back() == L'\\' ? path.substr(0, path.size() - 1) : path;
}

} // namespace

bool WindowsPathsHost::IsFake(const std::wstring& path) {
    // The second user folder is the first one's short form.
    for (const wchar_t* root : {L"D:\\", L"C:\\Users\\\u0141ukasz", L"C:\\Users\\UKASZ~1"}) {
        if (path.starts_with(root)) {
            return true;
        }
    }
    return false;
}

void WindowsPathsHost::AddFolder(const std::wstring& path, std::optional<std::wstring> shortForm) {
    const std::wstring shortPath = WithoutSeparator(shortForm.value_or(path));
    folders_[WithoutSeparator(path)] = shortPath;
    // A short form names the same folder.
    folders_[shortPath] = shortPath;
}

ShortPathAnswer WindowsPathsHost::QueryShortPath(const std::wstring& path) {
    if (!IsFake(path)) {
        return RecordingHost::QueryShortPath(path);
    }
    const auto found = folders_.find(WithoutSeparator(path));
    if (found == folders_.end()) {
        // An unknown folder gives an empty answer.
        return {};
    }
    // As the system does, a trailing backslash of the question stays in the answer.
    const std::wstring answer = found->second + (path.ends_with(L'\\') ? L"\\" : L"");
    return {static_cast<unsigned>(answer.size()), answer};
}

bool WindowsPathsHost::FolderExists(const std::wstring& path) {
    return IsFake(path) ? folders_.count(WithoutSeparator(path)) != 0
                        : RecordingHost::FolderExists(path);
}

bool WindowsPathsHost::FileExists(const std::wstring& path) {
    return IsFake(path) ? false : RecordingHost::FileExists(path);
}

bool WindowsPathsHost::MakeFolder(const std::wstring& path) {
    if (!IsFake(path)) {
        return RecordingHost::MakeFolder(path);
    }
    const std::wstring folder = WithoutSeparator(path);
    const auto parent = folder.rfind(L'\\');
    // For D:\a the last backslash is at 2, so the drive root needs no entry. For D:\a\b it is at
    // 4, and D:\a must be known.
    if (folders_.count(folder) || parent == std::wstring::npos ||
        (parent > 2 && !folders_.count(folder.substr(0, parent)))) {
        return false;
    }
    AddFolder(folder);
    return true;
}

LaunchResult WindowsPathsHost::Launch(WindowRef, const std::string& program,
                                      const std::string& arguments) {
    launches.push_back({program, arguments});
    LaunchResult result;
    result.started = true; // a process that has ended already
    return result;
}

} // namespace kvb::test
