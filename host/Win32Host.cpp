#include "host/Win32Host.h"

#include "host/CodePage.h"
#include "host/Handles.h"
#include "host/SystemError.h"
#include "host/SystemFolder.h"

#include <shlobj.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace kvb {

namespace {

HWND AsHwnd(WindowRef ref) {
    return static_cast<HWND>(ref);
}

int AsShowCommand(ShowCommand show) {
    return show == ShowCommand::Show ? SW_SHOW : SW_SHOWNORMAL;
}

std::wstring ModulePath() {
    // Long enough for any path the system can start a program from.
    std::wstring buffer(32768, L'\0');
    const DWORD length =
        ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) {
        return {};
    }
    buffer.resize(length);
    return buffer;
}

// A program started with the default verb by its bare name ("CMD") is the system's own, by its
// full path: the shell would look for the name in the current folder first, where a CMD.bat or
// CMD.exe of anyone's would run. A name with a folder is left as it is.
std::wstring SystemProgramPath(const std::wstring& file) {
    if (file.empty() || file.find_first_of(L"\\/:") != std::wstring::npos) {
        return file;
    }
    const bool hasExtension = file.find(L'.') != std::wstring::npos;
    return SystemFolderFile(hasExtension ? file : file + L".exe");
}

// Texts of our own (verbs, titles, section and key names) as the wide API takes them.
std::wstring Widen(const std::string& text) {
    return code_page::ToWide(text, code_page::Ansi());
}

// The toolhelp functions are looked up by name at first use, so a system without them
// simply finds no process.
struct Toolhelp {
    using SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
    using WalkFn = BOOL(WINAPI*)(HANDLE, LPPROCESSENTRY32W);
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
            t.first = Find<WalkFn>(kernel, "Process32FirstW");
            t.next = Find<WalkFn>(kernel, "Process32NextW");
        }
        return t;
    }
};

struct BrowseState {
    const std::wstring* initialFolder;
    bool selectInitial;
};

int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM, LPARAM data) {
    const auto* state = reinterpret_cast<const BrowseState*>(data);
    if (message == BFFM_INITIALIZED && state->selectInitial) {
        ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE,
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

// The clipboard held open by this thread, closed again with its owner.
class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) : open_(OpenClipboardRetrying(owner)) {}
    ~ClipboardSession() { Close(); }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ClipboardSession(ClipboardSession&& other) noexcept
        : open_(std::exchange(other.open_, false)) {}
    ClipboardSession& operator=(ClipboardSession&& other) noexcept {
        if (this != &other) {
            Close();
            open_ = std::exchange(other.open_, false);
        }
        return *this;
    }
    bool Open() const { return open_; }

private:
    void Close() {
        if (std::exchange(open_, false)) {
            ::CloseClipboard();
        }
    }
    bool open_;
};

// Movable global memory holding a copy of the bytes, as the clipboard takes it.
GlobalMemory CopyToGlobal(const void* bytes, std::size_t size) {
    GlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, size));
    if (memory) {
        if (void* target = ::GlobalLock(memory.Get())) {
            memcpy(target, bytes, size);
            ::GlobalUnlock(memory.Get());
        } else {
            memory.Reset();
        }
    }
    return memory;
}

// Hands the memory to the clipboard, which owns it from then on.
bool PutOnClipboard(UINT format, GlobalMemory& memory) {
    if (!memory || !::SetClipboardData(format, memory.Get())) {
        return false;
    }
    memory.Release();
    return true;
}

} // namespace

void Win32Host::RunShell(WindowRef owner, const std::string& verb, const std::wstring& file,
                         const std::string& parameters, ShowCommand show) {
    const std::wstring target = verb.empty() ? SystemProgramPath(file) : file;
    if (target.empty()) {
        return;
    }
    const std::wstring wideVerb = Widen(verb);
    const std::wstring wideParameters = Widen(parameters);
    ::ShellExecuteW(AsHwnd(owner), verb.empty() ? nullptr : wideVerb.c_str(), target.c_str(),
                    parameters.empty() ? nullptr : wideParameters.c_str(), nullptr,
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

namespace {

// Sleeps until the object (when there is one) is signalled, input arrives, or the time runs out.
WaitOutcome WaitForObjectOrInput(HANDLE object, WaitOutcome signalled,
                                 unsigned timeoutMilliseconds) {
    const DWORD count = object ? 1 : 0;
    // MWMO_INPUTAVAILABLE: input already seen but not yet removed wakes the wait too.
    const DWORD outcome = ::MsgWaitForMultipleObjectsEx(
        count, object ? &object : nullptr, timeoutMilliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (object && outcome == WAIT_OBJECT_0) {
        return signalled;
    }
    if (outcome == WAIT_OBJECT_0 + count) {
        return WaitOutcome::Input;
    }
    return WaitOutcome::TimedOut;
}

} // namespace

WaitOutcome Win32Host::WaitForProcessOrInput(const StartedProcess* process,
                                             unsigned timeoutMilliseconds) {
    return WaitForObjectOrInput(process ? process->Handle() : nullptr, WaitOutcome::ProcessEnded,
                                timeoutMilliseconds);
}

WaitOutcome Win32Host::WaitForWorkerOrInput(const WorkerThread& worker,
                                            unsigned timeoutMilliseconds) {
    return WaitForObjectOrInput(worker.Handle(), WaitOutcome::WorkEnded, timeoutMilliseconds);
}

void Win32Host::HoldOffSessionEnd(WindowRef owner, const std::wstring& reason) {
    // Refusing WM_QUERYENDSESSION is what holds the logoff off; the reason only lets the
    // system tell the user why. Some systems keep no reasons, so a refusal is not an error.
    ::ShutdownBlockReasonCreate(AsHwnd(owner), reason.c_str());
}

void Win32Host::AllowSessionEnd(WindowRef owner) {
    ::ShutdownBlockReasonDestroy(AsHwnd(owner));
}

ShortPathAnswer Win32Host::QueryShortPath(const std::wstring& path) {
    wchar_t buffer[260] = {};
    const DWORD length =
        ::GetShortPathNameW(path.c_str(), buffer, static_cast<DWORD>(std::size(buffer)));
    ShortPathAnswer answer;
    answer.length = length;
    if (length > 0 && length < std::size(buffer)) {
        answer.text = buffer;
    }
    return answer;
}

std::wstring Win32Host::LongPath(const std::wstring& path) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length =
        ::GetLongPathNameW(path.c_str(), buffer, static_cast<DWORD>(std::size(buffer)));
    return length > 0 && length < std::size(buffer) ? std::wstring(buffer, length) : std::wstring();
}

bool Win32Host::FolderExists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Host::FileExists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32Host::MakeFolder(const std::wstring& path) {
    return ::CreateDirectoryW(path.c_str(), nullptr) != 0;
}

std::wstring Win32Host::ExecutablePath() {
    const std::wstring path = ModulePath();
    std::wstring buffer(32768, L'\0');
    const DWORD length =
        ::GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) {
        return path;
    }
    buffer.resize(length);
    return buffer;
}

WriteAccess Win32Host::OpenForWriting(const std::wstring& path) {
    // A real open for writing: a folder or file that refuses writes refuses this too, where
    // asking for a temporary name may answer without creating anything.
    const FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
        return WriteAccess::Granted;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? WriteAccess::InUse
                                                                             : WriteAccess::Refused;
}

std::wstring Win32Host::UserAppDataFolder() {
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer))) {
        return {};
    }
    return buffer;
}

std::optional<std::wstring> Win32Host::BrowseForFolder(WindowRef owner, const std::string& title,
                                                       const std::wstring& initialFolder) {
    const ComScope com; // the picker needs COM on this thread
    BrowseState state{&initialFolder, FolderExists(initialFolder)};
    const std::wstring wideTitle = Widen(title);
    BROWSEINFOW info = {};
    info.hwndOwner = AsHwnd(owner);
    info.lpszTitle = wideTitle.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&state);
    const TaskMemory list(::SHBrowseForFolderW(&info));
    wchar_t path[MAX_PATH] = {};
    if (!list || !::SHGetPathFromIDListW(static_cast<LPCITEMIDLIST>(list.Get()), path)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::wstring> Win32Host::ShortcutTarget(const std::wstring& path) {
    const ComScope com; // outlives every interface below
    ComRef<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(link.Out())))) {
        return std::nullopt;
    }
    const ComRef<IPersistFile> file = link.As<IPersistFile>();
    if (!file || FAILED(file->Load(path.c_str(), STGM_READ))) {
        return std::nullopt;
    }
    // No window, no search for a target that moved, no rewrite of the shortcut; with
    // SLR_NO_UI the high word is the most time it may take, in milliseconds.
    const DWORD resolveFlags = DWORD{SLR_NO_UI} | DWORD{SLR_NOSEARCH} | DWORD{SLR_NOTRACK} |
                               DWORD{SLR_NOUPDATE} | (1000u << 16);
    if (link->Resolve(nullptr, resolveFlags) != S_OK) {
        return std::nullopt;
    }
    // The item list, not GetPath: some systems keep the path in the code page only, and a
    // letter outside it would be lost. A target that is no file (a printer) has no path.
    LPITEMIDLIST items = nullptr;
    if (FAILED(link->GetIDList(&items))) {
        return std::nullopt;
    }
    const TaskMemory list(items);
    std::wstring target(32768, L'\0');
    if (!list || !::SHGetPathFromIDListEx(items, target.data(), static_cast<DWORD>(target.size()),
                                          GPFIDL_DEFAULT)) {
        return std::nullopt;
    }
    target.resize(::wcsnlen(target.c_str(), target.size()));
    // Some systems resolve a shortcut whose target is gone without complaint.
    if (target.empty() || ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return std::nullopt;
    }
    return target;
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
    // The wide record: a file name outside the code page is read whole, never as '?'.
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = toolhelp.first(snapshot.Get(), &entry); more;
         more = toolhelp.next(snapshot.Get(), &entry)) {
        entries.push_back({static_cast<std::uint32_t>(entry.th32ProcessID),
                           std::wstring(entry.szExeFile,
                                        ::wcsnlen(entry.szExeFile, std::size(entry.szExeFile)))});
    }
    return entries;
}

std::wstring Win32Host::ReadProfileValue(const std::wstring& file, const std::string& section,
                                         const std::string& key, const std::wstring& fallback) {
    wchar_t buffer[2048];
    const DWORD length =
        ::GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), fallback.c_str(),
                                   buffer, static_cast<DWORD>(std::size(buffer)), file.c_str());
    return std::wstring(buffer, length);
}

ProfileWrite Win32Host::WriteProfileValue(const std::wstring& file, const std::string& section,
                                          const std::string& key, const std::wstring& value) {
    // The system writes a new profile file as ANSI text, in the code page.
    if (::WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), value.c_str(),
                                     file.c_str())) {
        return {true, false, {}};
    }
    const DWORD error = ::GetLastError();
    return {false, error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION,
            SystemMessage(error)};
}

void Win32Host::FlushProfile(const std::wstring& file) {
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
}

bool Win32Host::SetClipboardText(WindowRef owner, const std::wstring& text) {
    // ANSI text made here, exactly, rather than by the system, which would put '?' for a
    // letter the code page lacks; such a text goes as Unicode text alone.
    const std::optional<std::string> ansi = code_page::ToBytes(text, code_page::Ansi());
    GlobalMemory unicode = CopyToGlobal(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalMemory narrow = ansi ? CopyToGlobal(ansi->c_str(), ansi->size() + 1) : GlobalMemory{};
    if (!unicode || (ansi && !narrow)) {
        return false;
    }
    ClipboardSession clipboard(AsHwnd(owner));
    if (!clipboard.Open() || !::EmptyClipboard()) {
        return false;
    }
    return PutOnClipboard(CF_UNICODETEXT, unicode) && (!ansi || PutOnClipboard(CF_TEXT, narrow));
}

std::optional<std::string> Win32Host::ClipboardText() {
    ClipboardSession clipboard(nullptr);
    if (!clipboard.Open()) {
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

void Win32Host::ShowMessage(WindowRef owner, const std::string& title, const std::wstring& text) {
    ::MessageBoxW(AsHwnd(owner), text.c_str(), Widen(title).c_str(), MB_OK);
}

bool Win32Host::AskYesNo(WindowRef owner, const std::string& title, const std::wstring& text) {
    return ::MessageBoxW(AsHwnd(owner), text.c_str(), Widen(title).c_str(),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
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
