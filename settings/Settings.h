#pragma once
// config.ini: section "config", read with defaults, every store flushed at once.
#include "host/Host.h"

#include <memory>
#include <string>

namespace kvb {

namespace settings_key {
inline constexpr char GameFolder[] = "dossier";
inline constexpr char WorkFolder[] = "dossexportimport";
inline constexpr char Option[] = "option";
inline constexpr char Method[] = "method";
inline constexpr const char* All[] = {GameFolder, WorkFolder, Option, Method};
} // namespace settings_key

// What a store did: written, or not. A value that does not fit the code page is not written
// and names no error; a write the system refused names its reason.
struct StoreOutcome {
    bool stored = false;
    std::wstring error;
    explicit operator bool() const { return stored; }
};

class Settings {
public:
    // `startingValues`: a file read in place of `path` until the first store, which copies
    // its values into `path`; none when empty.
    Settings(Host& host, std::wstring path, std::wstring startingValues = {});
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The settings at ConfigPath. When they go to the application-data folder and nothing is
    // there yet, a config.ini beside the program that cannot be written still gives the
    // starting values; it is never changed.
    static std::unique_ptr<Settings> Open(Host& host);
    // config.ini beside the executable; when it cannot be written there (an install under
    // Program Files, a read-only file), the same file in the user's application-data folder,
    // which also stays in use once it holds the settings and none lie beside the program.
    static std::wstring ConfigPath(Host& host);

    const std::wstring& Path() const { return path_; }
    std::wstring Read(const std::string& key, const std::wstring& fallback) const;
    // The file stays text of the ANSI code page: a value that does not fit there is not
    // written, and the key keeps what it held. A file another program holds open is asked
    // again a few times before the store counts as failed.
    StoreOutcome Store(const std::string& key, const std::wstring& value);

private:
    Host& host_;
    std::wstring path_;
    std::wstring startingValues_;
};

} // namespace kvb
