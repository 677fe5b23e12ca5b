/*
 * Creates a uniquely named folder, keeps its long path, and deletes the whole tree when the object
 * goes. The other methods build their paths on that stored path.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace kvb::test {

namespace {

std::string LongPath(const std::string& path) {
    char buffer[MAX_PATH * 2];
    const DWORD length =
        ::GetLongPathNameA(path.c_str(), buffer, static_cast<DWORD>(std::size(buffer)));
    // The call returns 0 on failure and the needed size when the buffer is too small; either way
    // the path is kept as given.
    return (length == 0 || length >= std::size(buffer)) ? path : std::string(buffer, length);
}

void RemoveTree(const std::string& path) {
    std::string from = path + '\0'; // the shell takes a double-terminated list
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    ::SHFileOperationA(&operation);
}

} // namespace

TempFolder::TempFolder(const std::string& label) {
    char base[MAX_PATH];
    ::GetTempPathA(static_cast<DWORD>(std::size(base)), base);
    static unsigned counter = 0;
    // The process id separates test runs going on at once, and the shared counter separates
    // folders within one. A name that already exists makes the creation fail, and the next number
    // is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << base << label << '-' << ::GetCurrentProcessId() << '-' << ++counter;
        if (::CreateDirectoryA(name.str().c_str(), nullptr)) {
            path_ = LongPath(name.str());
            return;
        }
    }
    // Throwing from the constructor means the destructor never runs, so no removal starts with an
    // empty path.
    throw std::runtime_error("Cannot make a temporary folder");
}

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

std::string TempFolder::MakeFolder(const std::string& relative) const {
    std::string path = path_;
    std::size_t start = 0;
    // For "one\two" the first pass creates "one" and the second "one\two". A folder that already
    // exists is no obstacle, because the result of each creation is ignored.
    while (start <= relative.size()) {
        const std::size_t end = relative.find('\\', start);
        path += '\\';
        path.append(relative, start, end == std::string::npos ? std::string::npos : end - start);
        ::CreateDirectoryA(path.c_str(), nullptr);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return path;
}

void TempFolder::WriteFile(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(path_ + "\\" + relative, std::ios::binary);
    out << bytes;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kvb::test
