#pragma once
// Folders as a Windows 10/11 machine has them and Wine never shows: drives that keep no short
// (8.3) names, so a folder's short form is its long path, and names with letters outside the
// ANSI code page. Paths under the fake roots live only here; every other path, the code page,
// the settings file and the clipboard are the real system's. The toolkit is not started: its
// launches are recorded.
#include "tests/support/RecordingHost.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvb::test {

class WindowsPathsHost : public RecordingHost {
public:
    // A folder under a fake root; without a short form its drive keeps no short names.
    void AddFolder(const std::wstring& path, std::optional<std::wstring> shortForm = std::nullopt);

    ShortPathAnswer QueryShortPath(const std::wstring& path) override;
    bool FolderExists(const std::wstring& path) override;
    bool FileExists(const std::wstring& path) override;
    bool MakeFolder(const std::wstring& path) override;
    LaunchResult Launch(WindowRef owner, const std::string& program,
                        const std::string& arguments) override;

    struct LaunchCall {
        std::string program;
        std::string arguments;
    };
    std::vector<LaunchCall> launches;

private:
    static bool IsFake(const std::wstring& path);
    // Folder path without a trailing backslash -> its short form.
    std::map<std::wstring, std::wstring> folders_;
};

} // namespace kvb::test
