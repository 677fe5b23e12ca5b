#include "tests/e2e/driver/EventLog.h"

namespace kvb::e2e {

namespace {

// The control of the form with the dialog identifier, at any depth.
HWND ControlWithId(HWND form, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        form,
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            if (::GetDlgCtrlID(window) != search.id) {
                return TRUE;
            }
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LoggedEvent FromHook(const hook::LoggedEvent& event) {
    const HWND window = reinterpret_cast<HWND>(event.window);
    const HWND other = reinterpret_cast<HWND>(event.other);
    if (event.kind == hook::LoggedKind::Focus) {
        return {LoggedEvent::Kind::Focus, window, other};
    }
    // A dialog key's command names its button by its identifier only.
    return {LoggedEvent::Kind::Click,
            window ? window : ControlWithId(other, static_cast<int>(event.code)), nullptr};
}

} // namespace

HMODULE HookDll() {
    static const HMODULE dll = ::LoadLibraryA(KVB_E2E_HOOK_DLL);
    return dll;
}

EventLog::EventLog(DWORD processId, HWND window)
    : mapping_(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    sizeof(hook::LogData), hook::LogName(processId).c_str())),
      view_(mapping_ ? static_cast<hook::LogData*>(
                           ::MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, 0))
                     : nullptr) {
    const auto procedure = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void (*)()>(::GetProcAddress(HookDll(), hook::LogProcedureName)));
    if (view_ && procedure) {
        taken_ = view_.Get()->count;
        hook_ = ::SetWindowsHookExA(WH_CALLWNDPROC, procedure, HookDll(),
                                    ::GetWindowThreadProcessId(window, nullptr));
    }
}

EventLog::~EventLog() {
    if (hook_) {
        ::UnhookWindowsHookEx(hook_);
    }
}

bool EventLog::TakeNew(std::vector<LoggedEvent>& events) {
    events.clear();
    if (!view_) {
        return false;
    }
    hook::LogData& log = *view_.Get();
    const long count = ::InterlockedCompareExchange(&log.count, 0, 0);
    const long capacity = static_cast<long>(hook::LogCapacity);
    const bool whole = count - taken_ <= capacity;
    for (long at = whole ? taken_ : count - capacity; at < count; ++at) {
        events.push_back(FromHook(log.events[static_cast<std::uint32_t>(at) % hook::LogCapacity]));
    }
    taken_ = count;
    return whole;
}

} // namespace kvb::e2e
