#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <string>

namespace kvb::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& label = "kvb");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's long path, without a trailing backslash.
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

    // Creates a sub-folder (with its parents) and returns its path.
    std::string MakeFolder(const std::string& relative) const;
    void WriteFile(const std::string& relative, const std::string& bytes) const;

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);

} // namespace kvb::test
