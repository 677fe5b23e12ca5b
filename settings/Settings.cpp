#include "settings/Settings.h"

#include "toolkit/PathHelpers.h"

namespace kvb {

namespace {
constexpr char Section[] = "config";
constexpr char FileName[] = "config.ini";
} // namespace

Settings::Settings(Host& host, std::string path) : host_(host), path_(std::move(path)) {}

std::string Settings::ConfigPath(Host& host) {
    const std::string besideProgram = DirectoryOf(host.ExecutablePath());
    if (host.FolderIsWritable(besideProgram)) {
        return besideProgram + FileName;
    }
    const std::string appData = host.UserAppDataFolder();
    if (appData.empty()) {
        return besideProgram + FileName;
    }
    const std::string folder = appData + "\\KVB";
    host.MakeFolder(folder);
    return folder + "\\" + FileName;
}

std::string Settings::Read(const std::string& key, const std::string& fallback) const {
    return host_.ReadProfileValue(path_, Section, key, fallback);
}

void Settings::Store(const std::string& key, const std::string& value) {
    host_.WriteProfileValue(path_, Section, key, value);
    host_.FlushProfile(path_);
}

} // namespace kvb
