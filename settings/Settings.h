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
    Settings(Host& host, std::wstring path);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // config.ini beside the executable; when it cannot be written there (an install under
    // Program Files, a read-only file), the same file in the user's application-data folder,
    // which also stays in use once it holds the settings and none lie beside the program.
    static std::wstring ConfigPath(Host& host);

    const std::wstring& Path() const { return path_; }
    std::wstring Read(const std::string& key, const std::wstring& fallback) const;
    // The file stays text of the ANSI code page: a value that does not fit there is not
    // written, and the key keeps what it held. Returns whether it was written.
    bool Store(const std::string& key, const std::wstring& value);

private:
    Host& host_;
    std::wstring path_;
};

} // namespace kvb
