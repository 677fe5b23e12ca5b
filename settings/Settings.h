#pragma once
// config.ini: section "config", read with defaults, every store flushed at once.
#include "host/Host.h"

#include <string>

namespace kvb {

namespace settings_key {
inline constexpr char GameFolder[] = "dossier";
inline constexpr char WorkFolder[] = "dossexportimport";
inline constexpr char Option[] = "option";
inline constexpr char Method[] = "method";
} // namespace settings_key

class Settings {
public:
    Settings(Host& host, std::string path);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // config.ini beside the executable; when that folder cannot be written (an install
    // under Program Files), the same file in the user's application-data folder.
    static std::string ConfigPath(Host& host);

    const std::string& Path() const { return path_; }
    std::string Read(const std::string& key, const std::string& fallback) const;
    void Store(const std::string& key, const std::string& value);

private:
    Host& host_;
    std::string path_;
};

} // namespace kvb
