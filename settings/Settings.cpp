/*
 * Reads and writes the program's settings through the host's profile calls, in the one file whose
 * path the constructor was given. ConfigPath picks that file's place and may create the
 * application-data folder on the way.
 */
#include "settings/Settings.h"

#include "paths/PathHelpers.h"

namespace kvb {

namespace {
constexpr char Section[] = "config";
constexpr wchar_t FileName[] = L"config.ini";
} // namespace

Settings::Settings(Host& host, std::wstring path) : host_(host), path_(std::move(path)) {}

std::wstring Settings::ConfigPath(Host& host) {
    const std::wstring besideProgram = DirectoryOf(host.ExecutablePath()) + FileName;
    const std::wstring appDataFolder = host.UserAppDataFolder();
    const std::wstring inAppData = appDataFolder + L"\\KVB\\" + FileName;
    if (!appDataFolder.empty() && !host.FileExists(besideProgram) && host.FileExists(inAppData)) {
        // Settings that moved there once stay there, even if the folder became writable.
        return inAppData;
    }
    // A writable file beside the program wins even when application data holds one too. Without an
    // application-data folder this place is used, writable or not.
    if (host.CanWriteFile(besideProgram) || appDataFolder.empty()) {
        return besideProgram;
    }
    host.MakeFolder(appDataFolder + L"\\KVB");
    return inAppData;
}

std::wstring Settings::Read(const std::string& key, const std::wstring& fallback) const {
    return host_.ReadProfileValue(path_, Section, key, fallback);
}

bool Settings::Store(const std::string& key, const std::wstring& value) {
    // Checked before anything is written, so a refused value leaves the file untouched.
    if (!FitsCodePage(value)) {
        return false;
    }
    host_.WriteProfileValue(path_, Section, key, value);
    host_.FlushProfile(path_);
    return true;
}

} // namespace kvb
