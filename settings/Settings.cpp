#include "settings/Settings.h"

#include "paths/PathHelpers.h"

namespace kvb {

namespace {
constexpr char Section[] = "config";
constexpr wchar_t FileName[] = L"config.ini";
// No line of an INI file holds this value: the key is absent.
constexpr wchar_t Absent[] = L"\x01";
// A file another program holds open for a moment (an editor saving, a virus scanner) is
// asked again before it counts as one that refuses writes.
constexpr int InUseRetries = 10;
constexpr unsigned InUseRetryMilliseconds = 50;

std::wstring BesideProgram(Host& host) {
    return DirectoryOf(host.ExecutablePath()) + FileName;
}

WriteAccess AccessAfterRetries(Host& host, const std::wstring& path) {
    WriteAccess access = host.OpenForWriting(path);
    for (int retry = 0; access == WriteAccess::InUse && retry < InUseRetries; ++retry) {
        host.Sleep(InUseRetryMilliseconds);
        access = host.OpenForWriting(path);
    }
    return access;
}

ProfileWrite WriteAfterRetries(Host& host, const std::wstring& path, const std::string& key,
                               const std::wstring& value) {
    ProfileWrite write = host.WriteProfileValue(path, Section, key, value);
    for (int retry = 0; !write.written && write.inUse && retry < InUseRetries; ++retry) {
        host.Sleep(InUseRetryMilliseconds);
        write = host.WriteProfileValue(path, Section, key, value);
    }
    return write;
}
} // namespace

Settings::Settings(Host& host, std::wstring path, std::wstring startingValues)
    : host_(host), path_(std::move(path)), startingValues_(std::move(startingValues)) {}

std::unique_ptr<Settings> Settings::Open(Host& host) {
    const std::wstring path = ConfigPath(host);
    const std::wstring beside = BesideProgram(host);
    const bool startsFromBeside = path != beside && !host.FileExists(path) && host.FileExists(beside);
    return std::make_unique<Settings>(host, path, startsFromBeside ? beside : std::wstring());
}

std::wstring Settings::ConfigPath(Host& host) {
    const std::wstring besideProgram = BesideProgram(host);
    const std::wstring appDataFolder = host.UserAppDataFolder();
    const std::wstring inAppData = appDataFolder + L"\\KVB\\" + FileName;
    if (!appDataFolder.empty() && !host.FileExists(besideProgram) && host.FileExists(inAppData)) {
        // Settings that moved there once stay there, even if the folder became writable.
        return inAppData;
    }
    // A file still held open by another program after the retries is no read-only one: the
    // settings stay beside the program, where the next start looks first.
    if (AccessAfterRetries(host, besideProgram) != WriteAccess::Refused || appDataFolder.empty()) {
        return besideProgram;
    }
    host.MakeFolder(appDataFolder + L"\\KVB");
    return inAppData;
}

std::wstring Settings::Read(const std::string& key, const std::wstring& fallback) const {
    return host_.ReadProfileValue(startingValues_.empty() ? path_ : startingValues_, Section, key,
                                  fallback);
}

StoreOutcome Settings::Store(const std::string& key, const std::wstring& value) {
    if (!FitsCodePage(value)) {
        return {};
    }
    if (!startingValues_.empty()) {
        for (const char* each : settings_key::All) {
            const std::wstring starting =
                host_.ReadProfileValue(startingValues_, Section, each, Absent);
            if (starting == Absent) {
                continue;
            }
            if (const ProfileWrite copied = WriteAfterRetries(host_, path_, each, starting);
                !copied.written) {
                return {false, copied.error};
            }
        }
        startingValues_.clear();
    }
    const ProfileWrite write = WriteAfterRetries(host_, path_, key, value);
    host_.FlushProfile(path_);
    return {write.written, write.error};
}

} // namespace kvb
