#include "host/SystemLibrary.h"

#include <windows.h>

#include <iterator>
#include <utility>

namespace kvb {

namespace {

HMODULE AsModule(void* module) {
    return static_cast<HMODULE>(module);
}

} // namespace

bool SearchSystemFolderOnlyForDlls() {
    // Looked up by name: a system without it (Windows 7 before its update) still starts.
    using SetDirectoriesFn = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const auto setDirectories = kernel ? reinterpret_cast<SetDirectoriesFn>(reinterpret_cast<void*>(
                                             ::GetProcAddress(kernel, "SetDefaultDllDirectories")))
                                       : nullptr;
    return setDirectories && setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

std::wstring SystemFolderFile(const std::wstring& name) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, static_cast<UINT>(std::size(folder)));
    if (length == 0 || length >= std::size(folder)) {
        return {};
    }
    std::wstring path(folder, length);
    if (path.back() != L'\\') {
        path += L'\\';
    }
    return path + name;
}

SystemLibrary::SystemLibrary(const std::wstring& name) {
    const std::wstring path = SystemFolderFile(name);
    if (path.empty()) {
        error_ = ::GetLastError();
        return;
    }
    // The full path keeps the DLL itself in the system folder; the flag keeps its own
    // dependencies there too.
    module_ = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    error_ = module_ ? 0 : ::GetLastError();
}

SystemLibrary::~SystemLibrary() {
    Free();
}

SystemLibrary::SystemLibrary(SystemLibrary&& other) noexcept
    : module_(std::exchange(other.module_, nullptr)), error_(other.error_) {}

SystemLibrary& SystemLibrary::operator=(SystemLibrary&& other) noexcept {
    if (this != &other) {
        Free();
        module_ = std::exchange(other.module_, nullptr);
        error_ = other.error_;
    }
    return *this;
}

SystemLibrary::AnyFunction SystemLibrary::Address(const char* name) const {
    if (!module_) {
        return nullptr;
    }
    return reinterpret_cast<AnyFunction>(
        reinterpret_cast<void*>(::GetProcAddress(AsModule(module_), name)));
}

void SystemLibrary::Free() {
    if (module_) {
        ::FreeLibrary(AsModule(std::exchange(module_, nullptr)));
    }
}

} // namespace kvb
