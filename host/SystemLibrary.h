#pragma once
// A DLL that is not one of the KnownDLLs (winmm.dll, oleacc.dll), loaded at run time from the
// system folder by its full path, never imported: Windows would look for an import beside the
// program first (host/SystemFolder.h).
#include "host/Handles.h"

#include <string>

namespace kvb {

struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE module) { ::FreeLibrary(module); }
};

class SystemLibrary {
public:
    // Loads it with its own dependencies from the system folder too; a failure leaves an
    // empty library, whose functions are all missing.
    explicit SystemLibrary(const std::wstring& name);

    // An exported function, or nullptr when the DLL or the function is missing.
    template <typename Function> Function Find(const char* name) const {
        return module_ ? reinterpret_cast<Function>(
                             reinterpret_cast<void*>(::GetProcAddress(module_.Get(), name)))
                       : nullptr;
    }

private:
    UniqueHandle<HMODULE, ModuleTraits> module_;
};

} // namespace kvb
