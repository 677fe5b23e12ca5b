#pragma once
// What the e2e tools share: a step that must hold, and a file written whole.
#include <fstream>
#include <stdexcept>
#include <string>

namespace kvb::e2e::tools {

inline void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    Require(static_cast<bool>(file), "cannot write " + path);
}

} // namespace kvb::e2e::tools
