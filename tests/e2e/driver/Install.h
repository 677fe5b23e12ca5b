#pragma once
// A throw-away install folder: the program's files and a fake game tree, as a user would have
// them on disk, removed again when the test ends.
#include <string>

namespace kvb::e2e {

class Install {
public:
    // A new, empty folder under the user's temporary folder; throws std::runtime_error.
    static Install Fresh();
    ~Install(); // removes the whole tree, best effort
    Install(Install&& other) noexcept;
    Install& operator=(Install&& other) noexcept;
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

    const std::string& Path() const { return path_; }
    // `name` is relative to the folder and may hold sub-folders ("audio\\SFX\\bank.bnk").
    std::string FilePath(const std::string& name) const;

    // These create missing parent folders and throw std::runtime_error on failure.
    void CopyIn(const std::string& sourcePath, const std::string& asName) const;
    void MakeFolder(const std::string& name) const;
    void MakeFile(const std::string& name, const std::string& contents = {}) const;

private:
    explicit Install(std::string path) : path_(std::move(path)) {}
    void MakeParentOf(const std::string& name) const;

    std::string path_;
};

} // namespace kvb::e2e
