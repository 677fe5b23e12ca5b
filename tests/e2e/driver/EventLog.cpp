#include "tests/e2e/driver/EventLog.h"

#include <cstdint>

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
    using Kind = LoggedEvent::Kind;
    const HWND window = reinterpret_cast<HWND>(event.window);
    const HWND other = reinterpret_cast<HWND>(event.other);
    switch (event.kind) {
    case hook::LoggedKind::FocusLost:
        return {Kind::FocusLost, window, other};
    case hook::LoggedKind::Command:
    case hook::LoggedKind::CommandDone:
        // A dialog key's command names its button by its identifier only.
        return {event.kind == hook::LoggedKind::Command ? Kind::Click : Kind::ClickDone,
                window ? window : ControlWithId(other, static_cast<int>(event.code))};
    case hook::LoggedKind::Char:
        return {Kind::Char, window, nullptr, event.code};
    case hook::LoggedKind::Selection:
        return {Kind::Selection, window, nullptr, event.code,
                static_cast<long>(static_cast<std::int32_t>(event.other))};
    case hook::LoggedKind::KeyDown:
        return {Kind::KeyDown, window, nullptr, event.code};
    case hook::LoggedKind::Drop:
        return {Kind::Drop, window};
    case hook::LoggedKind::Enabled:
        return {Kind::Enabled, window, nullptr, event.code};
    case hook::LoggedKind::EndSession:
        break;
    }
    return {Kind::EndSession, window};
}

HOOKPROC Procedure(const char* name) {
    return reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void (*)()>(::GetProcAddress(HookDll(), name)));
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
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    const HOOKPROC sent = Procedure(hook::SentLogProcedureName);
    const HOOKPROC queue = Procedure(hook::QueueLogProcedureName);
    const HOOKPROC returned = Procedure(hook::ReturnLogProcedureName);
    if (view_ && sent && queue && returned) {
        taken_ = view_.Get()->count;
        sentHook_.Reset(::SetWindowsHookExA(WH_CALLWNDPROC, sent, HookDll(), thread));
        queueHook_.Reset(::SetWindowsHookExA(WH_GETMESSAGE, queue, HookDll(), thread));
        returnHook_.Reset(::SetWindowsHookExA(WH_CALLWNDPROCRET, returned, HookDll(), thread));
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
