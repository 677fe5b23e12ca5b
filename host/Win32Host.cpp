#include "host/Win32Host.h"

#include "host/Handles.h"

#include <shlobj.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <iterator>

namespace kvb {

namespace {

HWND AsHwnd(WindowRef ref) {
    return static_cast<HWND>(ref);
}

int AsShowCommand(ShowCommand show) {
    return show == ShowCommand::Show ? SW_SHOW : SW_SHOWNORMAL;
}

std::string ModulePath() {
    char buffer[MAX_PATH * 4];
    const DWORD length =
        ::GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer)) {
        return {};
    }
    return std::string(buffer, length);
}

// The toolhelp functions are looked up by name at first use, so a system without them
// simply finds no process.
struct Toolhelp {
    using SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
    using WalkFn = BOOL(WINAPI*)(HANDLE, LPPROCESSENTRY32);
    SnapshotFn snapshot = nullptr;
    WalkFn first = nullptr;
    WalkFn next = nullptr;

    static const Toolhelp& Get() {
        static const Toolhelp functions = Load();
        return functions;
    }

private:
    template <typename Fn> static Fn Find(HMODULE module, const char* name) {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    }
    static Toolhelp Load() {
        Toolhelp t;
        if (HMODULE kernel = ::GetModuleHandleA("kernel32.dll")) {
            t.snapshot = Find<SnapshotFn>(kernel, "CreateToolhelp32Snapshot");
            t.first = Find<WalkFn>(kernel, "Process32First");
            t.next = Find<WalkFn>(kernel, "Process32Next");
        }
        return t;
    }
};

// The system's text for an error code, without the trailing line break.
std::string SystemMessage(DWORD error) {
    char buffer[512] = {};
    DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                         0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' ||
                          buffer[length - 1] == ' ' || buffer[length - 1] == '.')) {
        --length;
    }
    if (length == 0) {
        return "error " + std::to_string(error);
    }
    return std::string(buffer, length);
}

// Releases the item list the folder picker returns.
struct ItemIdList {
    LPITEMIDLIST value = nullptr;
    ~ItemIdList() {
        if (value) {
            ::CoTaskMemFree(value);
        }
    }
};

struct BrowseState {
    const std::string* initialFolder;
    bool selectInitial;
};

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
    const auto* state = reinterpret_cast<const BrowseState*>(data);
    if (message == BFFM_INITIALIZED && state->selectInitial) {
        ::SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE,
                       reinterpret_cast<LPARAM>(state->initialFolder->c_str()));
    }
    return 0;
}

// Opens the clipboard for a short while: another program may hold it for a moment.
bool OpenClipboardRetrying(HWND owner) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::OpenClipboard(owner)) {
            return true;
        }
        ::Sleep(10);
    }
    return false;
}

struct ClipboardSession {
    bool open;
    explicit ClipboardSession(HWND owner) : open(OpenClipboardRetrying(owner)) {}
    ~ClipboardSession() {
        if (open) {
            ::CloseClipboard();
        }
    }
};

struct GlobalMemory {
    HGLOBAL value;
    ~GlobalMemory() {
        if (value) {
            ::GlobalFree(value);
        }
    }
};

} // namespace

void Win32Host::RunShell(WindowRef owner, const std::string& verb, const std::string& file,
                         const std::string& parameters, ShowCommand show) {
    ::ShellExecuteA(AsHwnd(owner), verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                    parameters.empty() ? nullptr : parameters.c_str(), nullptr,
                    AsShowCommand(show));
}

LaunchResult Win32Host::Launch(WindowRef owner, const std::string& program,
                               const std::string& arguments) {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    // No shell error box: the caller reports a failed start itself.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = AsHwnd(owner);
    info.lpVerb = "open";
    info.lpFile = program.c_str();
    info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
    info.nShow = SW_SHOWNORMAL;
    LaunchResult result;
    if (!::ShellExecuteExA(&info)) {
        result.error = SystemMessage(::GetLastError());
        return result;
    }
    result.started = true;
    result.process = StartedProcess(info.hProcess);
    return result;
}

WaitOutcome Win32Host::WaitForProcessOrInput(const StartedProcess* process,
                                             unsigned timeoutMilliseconds) {
    HANDLE handle = process ? process->Handle() : nullptr;
    const DWORD count = handle ? 1 : 0;
    // MWMO_INPUTAVAILABLE: input already seen but not yet removed wakes the wait too.
    const DWORD outcome = ::MsgWaitForMultipleObjectsEx(
        count, handle ? &handle : nullptr, timeoutMilliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (handle && outcome == WAIT_OBJECT_0) {
        return WaitOutcome::ProcessEnded;
    }
    if (outcome == WAIT_OBJECT_0 + count) {
        return WaitOutcome::Input;
    }
    return WaitOutcome::TimedOut;
}

ShortPathAnswer Win32Host::QueryShortPath(const std::string& path) {
    char buffer[260] = {};
    const DWORD length =
        ::GetShortPathNameA(path.c_str(), buffer, static_cast<DWORD>(std::size(buffer)));
    ShortPathAnswer answer;
    answer.length = length;
    if (length > 0 && length < std::size(buffer)) {
        answer.text = buffer;
    }
    return answer;
}

bool Win32Host::FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Host::MakeFolder(const std::string& path) {
    return ::CreateDirectoryA(path.c_str(), nullptr) != 0;
}

std::string Win32Host::ExecutablePath() {
    const std::string path = ModulePath();
    char buffer[MAX_PATH * 4];
    const DWORD length =
        ::GetLongPathNameA(path.c_str(), buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer)) {
        return path;
    }
    return std::string(buffer, length);
}

bool Win32Host::FolderIsWritable(const std::string& folder) {
    char probe[MAX_PATH];
    if (::GetTempFileNameA(folder.c_str(), "kvb", 0, probe) == 0) {
        return false;
    }
    ::DeleteFileA(probe);
    return true;
}

std::string Win32Host::UserAppDataFolder() {
    char buffer[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer))) {
        return {};
    }
    return buffer;
}

std::optional<std::string> Win32Host::BrowseForFolder(WindowRef owner, const std::string& title,
                                                      const std::string& initialFolder) {
    // The picker needs COM on this thread; balance our own initialisation only.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BrowseState state{&initialFolder, FolderExists(initialFolder)};
    BROWSEINFOA info = {};
    info.hwndOwner = AsHwnd(owner);
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&state);
    std::optional<std::string> chosen;
    {
        ItemIdList list{::SHBrowseForFolderA(&info)};
        char path[MAX_PATH] = {};
        if (list.value && ::SHGetPathFromIDListA(list.value, path)) {
            chosen = path;
        }
    }
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return chosen;
}

std::vector<ProcessEntry> Win32Host::Processes() {
    const Toolhelp& toolhelp = Toolhelp::Get();
    std::vector<ProcessEntry> entries;
    if (!toolhelp.snapshot || !toolhelp.first || !toolhelp.next) {
        return entries;
    }
    FileHandle snapshot(toolhelp.snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return entries;
    }
    PROCESSENTRY32 entry = {};
    // The ANSI record of this build: 296 bytes in 32-bit code, 304 in 64-bit code.
    entry.dwSize = sizeof(PROCESSENTRY32);
    for (BOOL more = toolhelp.first(snapshot.Get(), &entry); more;
         more = toolhelp.next(snapshot.Get(), &entry)) {
        entries.push_back(
            {static_cast<std::uint32_t>(entry.th32ProcessID),
             std::string(entry.szExeFile, ::strnlen(entry.szExeFile, std::size(entry.szExeFile)))});
    }
    return entries;
}

std::string Win32Host::ReadProfileValue(const std::string& file, const std::string& section,
                                        const std::string& key, const std::string& fallback) {
    char buffer[2048];
    const DWORD length =
        ::GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer,
                                   static_cast<DWORD>(std::size(buffer)), file.c_str());
    return std::string(buffer, length);
}

bool Win32Host::WriteProfileValue(const std::string& file, const std::string& section,
                                  const std::string& key, const std::string& value) {
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                        file.c_str()) != 0;
}

bool Win32Host::FlushProfile(const std::string& file) {
    return ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str()) != 0;
}

bool Win32Host::SetClipboardText(WindowRef owner, const std::string& text) {
    GlobalMemory memory{::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)};
    if (!memory.value) {
        return false;
    }
    void* bytes = ::GlobalLock(memory.value);
    if (!bytes) {
        return false;
    }
    memcpy(bytes, text.c_str(), text.size() + 1);
    ::GlobalUnlock(memory.value);

    ClipboardSession clipboard(AsHwnd(owner));
    if (!clipboard.open || !::EmptyClipboard()) {
        return false;
    }
    if (!::SetClipboardData(CF_TEXT, memory.value)) {
        return false;
    }
    memory.value = nullptr; // the clipboard owns it now
    return true;
}

std::optional<std::string> Win32Host::ClipboardText() {
    ClipboardSession clipboard(nullptr);
    if (!clipboard.open) {
        return std::nullopt;
    }
    HANDLE data = ::GetClipboardData(CF_TEXT);
    if (!data) {
        return std::nullopt;
    }
    const char* text = static_cast<const char*>(::GlobalLock(data));
    if (!text) {
        return std::nullopt;
    }
    std::string copy(text, ::strnlen(text, ::GlobalSize(data)));
    ::GlobalUnlock(data);
    return copy;
}

void Win32Host::ShowMessage(WindowRef owner, const std::string& title, const std::string& text) {
    ::MessageBoxA(AsHwnd(owner), text.c_str(), title.c_str(), MB_OK);
}

bool Win32Host::CaptureScreen(int left, int top, int width, int height, Pixels24& into) {
    into.Resize(width, height);
    WindowDC screen(nullptr);
    if (!screen.Get()) {
        return false;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up, as Pixels24 keeps its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject section(::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section) {
        return false;
    }
    MemoryDC memory(screen.Get());
    bool copied = false;
    {
        SelectedObject selected(memory.Get(), section.Get());
        copied = ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), left, top, SRCCOPY) != 0;
    }
    ::GdiFlush();
    if (copied) {
        memcpy(into.bytes.data(), bits, into.bytes.size());
    }
    return copied;
}

void Win32Host::Sleep(unsigned milliseconds) {
    ::Sleep(milliseconds);
}

} // namespace kvb
