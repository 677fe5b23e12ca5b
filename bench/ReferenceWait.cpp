// The reference the wait bench holds KVB against: a front end that waits for the toolkit the
// naive way. It starts the toolkit without keeping a handle to it, then, for as long as a
// process of that name exists, takes a full snapshot of the system and handles whatever
// messages are pending, with no pause in between; then it shows a message box and ends.
#include "bench/BenchNames.h"
#include "host/Handles.h"

#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

#include <string>

namespace {

using kvb::OwnedWindow;
using kvb::bench::ToolExe;

constexpr char Title[] = "Reference wait";

std::string OwnFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string exePath(path, length);
    return exePath.substr(0, exePath.find_last_of('\\'));
}

bool ToolRuns() {
    const kvb::FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0));
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = snapshot && ::Process32First(snapshot.Get(), &entry); more;
         more = ::Process32Next(snapshot.Get(), &entry)) {
        if (::lstrcmpiA(entry.szExeFile, ToolExe) == 0) {
            return true;
        }
    }
    return false;
}

void HandlePendingMessages() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

HWND CreateMainWindow(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kvb::bench::ReferenceWindowClass;
    if (!::RegisterClassA(&windowClass)) {
        return nullptr;
    }
    return ::CreateWindowA(kvb::bench::ReferenceWindowClass, Title,
                           WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                           320, 200, nullptr, nullptr, instance, nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const OwnedWindow window(CreateMainWindow(instance));
    if (!window.Get()) {
        return 1;
    }
    ::ShowWindow(window.Get(), show);
    ::UpdateWindow(window.Get());
    const std::string folder = OwnFolder();
    const std::string tool = folder + "\\" + ToolExe;
    const auto started =
        ::ShellExecuteA(window.Get(), "open", tool.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(started) <= 32) {
        ::MessageBoxA(window.Get(), ("Cannot start " + tool).c_str(), Title, MB_OK | MB_ICONERROR);
        return 1;
    }
    for (bool runs = true; runs;) {
        runs = ToolRuns();
        HandlePendingMessages();
    }
    ::MessageBoxA(window.Get(), "The toolkit has ended.", Title, MB_OK | MB_ICONINFORMATION);
    return 0;
}
