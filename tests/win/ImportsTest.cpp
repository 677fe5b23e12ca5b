// KVB.exe ships alone: every DLL it imports comes with Windows. Those the loader would look
// for beside KVB.exe first (winmm.dll, oleacc.dll) are loaded from the system folder at run
// time instead, so none of them may be imported.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>

namespace kvb {
namespace {

// Reads the DLL names from the import table of the program at path, in lower case and each once.
// If it can't be mapped, the test is marked failed and the set is empty.
std::set<std::string> ImportedDlls(const char* path) {
    std::set<std::string> names;
    // Maps the file as an image without loading its imports or running its code, so the table's
    // relative addresses can be added straight to the base.
    HMODULE image = ::LoadLibraryExA(path, nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (!image) {
        ADD_FAILURE() << "cannot map " << path;
        return names;
    }
    const auto* base = reinterpret_cast<const BYTE*>(image);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // An entry with a zero Name ends the table. The directory address is tested first, as zero
    // means there is no table to read.
    for (auto* entry =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         directory.VirtualAddress && entry->Name; ++entry) {
        std::string name = reinterpret_cast<const char*>(base + entry->Name);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(::tolower(c)); });
        names.insert(name);
    }
    ::FreeLibrary(image);
    return names;
}

TEST(KvbExecutable, ImportsOnlyDllsThatShipWithWindows) {
    const std::set<std::string> windows = {
        "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",  "kernel32.dll", "msvcrt.dll",
        "ole32.dll",    "oleaut32.dll", "shell32.dll",  "user32.dll", "shlwapi.dll"};
    const auto imports = ImportedDlls(KVB_EXE);
    EXPECT_TRUE(imports.contains("user32.dll"));
    for (const std::string& dll : imports) {
        EXPECT_TRUE(windows.contains(dll)) << dll << " does not come with Windows";
    }
}

} // namespace
} // namespace kvb
