#pragma once
// DLLs from the system folder only. KVB is one file that users unpack anywhere (a Downloads
// folder, say), and Windows looks for a DLL that is not one of its KnownDLLs in the program's
// folder first: a file of that name beside KVB.exe would run inside it at every start. So KVB
// imports KnownDLLs only and loads every other DLL here, by its full path in the system folder.
#include <string>

namespace kvb {

// Once, first thing in the program, before any window, picker or picture loads a DLL: every
// later load by name, KVB's own and those the system's DLLs make for it, searches the system
// folder only. False when the system cannot be told (it then keeps its own order).
bool SearchSystemFolderOnlyForDlls();

// The full path of a file in the system folder ("C:\Windows\system32\cmd.exe"); empty when
// the system does not say where that is.
std::wstring SystemFolderFile(const std::wstring& name);

// One DLL of the system folder ("winmm.dll"), loaded with its dependencies from there and
// freed with its owner.
class SystemLibrary {
public:
    explicit SystemLibrary(const std::wstring& name);
    ~SystemLibrary();
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;
    SystemLibrary(SystemLibrary&& other) noexcept;
    SystemLibrary& operator=(SystemLibrary&& other) noexcept;

    explicit operator bool() const { return module_ != nullptr; }
    // The system's reason when the DLL could not be loaded, 0 when it was.
    unsigned long Error() const { return error_; }

    // An exported function, or nullptr when the DLL or the function is missing.
    template <typename Function> Function Find(const char* name) const {
        return reinterpret_cast<Function>(Address(name));
    }

private:
    using AnyFunction = void (*)();
    AnyFunction Address(const char* name) const;
    void Free();

    void* module_ = nullptr;
    unsigned long error_ = 0;
};

} // namespace kvb
