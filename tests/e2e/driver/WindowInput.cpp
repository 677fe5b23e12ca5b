#include "tests/e2e/driver/WindowInput.h"

#include "tests/e2e/driver/EventLog.h"
#include "tests/e2e/driver/Wait.h"
#include "tests/e2e/driver/WindowQuery.h"
#include "tests/e2e/driver/hook/MarkerHook.h"

#include "host/Handles.h"

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>

namespace kvb::e2e {
namespace {

// Sent messages reach a thread in the order they were sent, and a thread that sits in a
// modal box or any other message loop still answers them. So once a WM_NULL sent after an
// input comes back, the input has been handled or its handler is waiting for the user.
bool RoundTrip(HWND window) {
    DWORD_PTR ignored = 0;
    return ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, DefaultTimeoutMs, &ignored) ||
           !::IsWindow(window); // the input closed it
}

// Queued without waiting for the result, so a handler that opens a modal box cannot block us.
bool Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendNotifyMessageA(window, message, wParam, lParam) && RoundTrip(window);
}

// A posted message has been handled once the thread takes out a marker posted after it. A
// message hook, loaded into the target from the DLL built beside this library, sees that
// happen; a sent message could not tell, as it overtakes everything posted.
class PostedMarker {
public:
    explicit PostedMarker(HWND window) : form_(::GetAncestor(window, GA_ROOT)) {
        const auto procedure = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void (*)()>(::GetProcAddress(HookDll(), hook::ProcedureName)));
        if (procedure) {
            hook_ = ::SetWindowsHookExA(WH_GETMESSAGE, procedure, HookDll(),
                                        ::GetWindowThreadProcessId(form_, nullptr));
        }
    }
    ~PostedMarker() {
        if (hook_) {
            ::UnhookWindowsHookEx(hook_);
        }
    }
    PostedMarker(const PostedMarker&) = delete;
    PostedMarker& operator=(const PostedMarker&) = delete;

    bool PassedAfter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
        static const UINT marker = ::RegisterWindowMessageA(hook::MarkerMessage);
        static std::atomic<ULONG_PTR> lastMark{0};
        const ULONG_PTR mark = ++lastMark;
        if (!hook_ || !::PostMessageA(window, message, wParam, lParam) ||
            !::PostMessageA(form_, marker, mark, 0)) {
            return false;
        }
        return WaitUntil(
            [&] {
                return !::IsWindow(form_) || // the input closed it
                       reinterpret_cast<ULONG_PTR>(::GetPropA(form_, hook::MarkerProperty)) == mark;
            },
            DefaultTimeoutMs, 1);
    }

private:
    HWND form_;
    HHOOK hook_ = nullptr;
};

bool PostAndSettle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostedMarker(window).PassedAfter(window, message, wParam, lParam);
}

// A drop block as the shell builds it: DROPFILES, then each name and its zero, then one more.
std::string DropBlock(const std::vector<std::wstring>& paths) {
    std::wstring names;
    for (const std::wstring& path : paths) {
        names += path;
        names += L'\0';
    }
    names += L'\0';
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.pt = {4, 4};
    header.fWide = TRUE;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block.append(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t));
    return block;
}

struct ViewTraits {
    static void* Invalid() { return nullptr; }
    static void Close(void* view) { ::UnmapViewOfFile(view); }
};
using MappedView = UniqueHandle<void*, ViewTraits>;

bool CanTakeInput(HWND window) {
    return IsVisible(window) && IsEnabled(window);
}

LPARAM KeyData(UINT virtualKey, bool release) {
    const LPARAM scanCode = ::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    const LPARAM transition = release ? (1u << 30) | (1u << 31) : 0;
    return 1 | (scanCode << 16) | transition;
}

// Holds a modifier key down in the target thread's key state, which GetKeyState reads there:
// posted key messages do not change it, so the input queues are joined for the press.
class HeldModifier {
public:
    HeldModifier(DWORD targetThread, Modifier modifier)
        : targetThread_(targetThread), key_(KeyOf(modifier)) {
        if (key_ == 0 || !::AttachThreadInput(::GetCurrentThreadId(), targetThread_, TRUE)) {
            key_ = 0;
            return;
        }
        ::GetKeyboardState(saved_);
        BYTE state[256];
        std::copy(std::begin(saved_), std::end(saved_), std::begin(state));
        state[key_] |= 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldModifier() {
        if (key_ != 0) {
            ::SetKeyboardState(saved_);
            ::AttachThreadInput(::GetCurrentThreadId(), targetThread_, FALSE);
        }
    }
    HeldModifier(const HeldModifier&) = delete;
    HeldModifier& operator=(const HeldModifier&) = delete;
    bool Holds(Modifier modifier) const { return modifier == Modifier::None || key_ != 0; }

private:
    static BYTE KeyOf(Modifier modifier) {
        switch (modifier) {
        case Modifier::Shift:
            return VK_SHIFT;
        case Modifier::Control:
            return VK_CONTROL;
        case Modifier::None:
            break;
        }
        return 0;
    }

    DWORD targetThread_;
    BYTE key_;
    BYTE saved_[256] = {};
};

// Wine moves the X pointer only when it can grab it at that moment; when it cannot, it
// reports the new place for a while and then reads the old one back. So the pointer is
// placed once it has read so for longer than that.
bool PlacePointer(POINT onScreen) {
    constexpr DWORD HeldMs = 200;
    bool moved = false;
    DWORD heldSince = 0;
    return WaitUntil(
        [&] {
            POINT now{};
            if (!moved || !::GetCursorPos(&now) || now.x != onScreen.x || now.y != onScreen.y) {
                moved = ::SetCursorPos(onScreen.x, onScreen.y);
                heldSince = ::GetTickCount();
                return false;
            }
            return ::GetTickCount() - heldSince >= HeldMs;
        },
        DefaultTimeoutMs, 20);
}

bool ClickAt(HWND window, POINT point) {
    // The pointer goes where the click is, as a user's would: a control that takes the mouse
    // on the press reads the pointer's real place from any move the system sends it before
    // the release (a window closing under the pointer is enough), and a list selects the
    // item there.
    POINT onScreen = point;
    if (!::ClientToScreen(window, &onScreen) || !PlacePointer(onScreen)) {
        return false;
    }
    const LPARAM position = MAKELPARAM(point.x, point.y);
    return Deliver(window, WM_LBUTTONDOWN, MK_LBUTTON, position) &&
           Deliver(window, WM_LBUTTONUP, 0, position);
}

} // namespace

bool Click(HWND button) {
    return CanTakeInput(button) && Deliver(button, BM_CLICK, 0, 0);
}

bool SelectListItem(HWND list, int index) {
    if (!CanTakeInput(list) || index < 0 || index >= Query(list, LB_GETCOUNT)) {
        return false;
    }
    RECT client{};
    ::GetClientRect(list, &client);
    RECT item{};
    Query(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    if (item.top < client.top || item.bottom > client.bottom) {
        Query(list, LB_SETTOPINDEX, index);
        Query(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    }
    const POINT center{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    return ClickAt(list, center) && ListSelection(list) == index;
}

bool SetFocusTo(HWND control) {
    // The default handling of WM_ACTIVATE focuses the window from inside its own thread, so a
    // handler of the old control's focus loss that opens a modal box cannot block us.
    return CanTakeInput(control) && Deliver(control, WM_ACTIVATE, WA_ACTIVE, 0) &&
           FocusedControl(control) == control;
}

bool Activate(HWND form) {
    // Without a window manager the system may leave no window active when a box closes. The
    // form's own handling of the activation, run in its thread, puts the focus back.
    return IsVisible(form) && Deliver(form, WM_ACTIVATE, WA_ACTIVE, 0);
}

bool ActivateAndSettle(HWND form, HWND control) {
    constexpr DWORD HeldMs = 500;
    const DWORD thread = ::GetWindowThreadProcessId(form, nullptr);
    const auto holds = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return ::GetGUIThreadInfo(thread, &info) && info.hwndActive == form &&
               info.hwndFocus == control;
    };
    DWORD heldSince = ::GetTickCount();
    return WaitUntil(
        [&] {
            if (!holds()) {
                Activate(form);
                heldSince = ::GetTickCount();
                return false;
            }
            return ::GetTickCount() - heldSince >= HeldMs;
        },
        DefaultTimeoutMs, 20);
}

bool TypeText(HWND edit, const std::string& text, Typing typing) {
    if (!SetFocusTo(edit)) {
        return false;
    }
    const bool replace = typing == Typing::Replace;
    const LRESULT end = Query(edit, WM_GETTEXTLENGTH);
    Query(edit, EM_SETSEL, replace ? 0 : end, end);
    if (replace && text.empty()) {
        return Deliver(edit, WM_CHAR, VK_BACK, KeyData(VK_BACK, false));
    }
    for (const char c : text) {
        if (!Deliver(edit, WM_CHAR, static_cast<unsigned char>(c), 1)) {
            return false;
        }
    }
    return true;
}

bool TypeWideText(HWND edit, const std::wstring& text) {
    if (!SetFocusTo(edit)) {
        return false;
    }
    const LRESULT end = Query(edit, WM_GETTEXTLENGTH);
    Query(edit, EM_SETSEL, end, end);
    for (const wchar_t c : text) {
        if (!::SendNotifyMessageW(edit, WM_CHAR, c, 1) || !RoundTrip(edit)) {
            return false;
        }
    }
    return true;
}

bool PressKey(HWND window, UINT virtualKey, Modifier modifier) {
    // Asked again for the release: the press may have moved the focus, as Tab does.
    const auto focused = [window] {
        HWND focus = FocusedControl(window);
        return focus ? focus : window;
    };
    const HeldModifier held(::GetWindowThreadProcessId(window, nullptr), modifier);
    return held.Holds(modifier) &&
           PostAndSettle(focused(), WM_KEYDOWN, virtualKey, KeyData(virtualKey, false)) &&
           PostAndSettle(focused(), WM_KEYUP, virtualKey, KeyData(virtualKey, true));
}

bool DropFiles(HWND window, const std::vector<std::wstring>& paths) {
    if (!IsVisible(window)) {
        return false;
    }
    // The hook in the target copies the block out of this mapping into its own memory.
    static std::atomic<unsigned long long> lastRequest{0};
    const unsigned long long number = ++lastRequest;
    const std::string block = DropBlock(paths);
    const unsigned long long size = block.size();
    const KernelHandle mapping(::CreateFileMappingA(
        INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(sizeof size + size),
        hook::DropMappingName(::GetCurrentProcessId(), number).c_str()));
    const MappedView view(mapping ? ::MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, 0)
                                  : nullptr);
    if (!view) {
        return false;
    }
    std::memcpy(view.Get(), &size, sizeof size);
    std::memcpy(static_cast<char*>(view.Get()) + sizeof size, block.data(), block.size());
    static const UINT request = ::RegisterWindowMessageA(hook::DropMessage);
    return PostAndSettle(window, request, static_cast<WPARAM>(number),
                         static_cast<LPARAM>(::GetCurrentProcessId()));
}

bool CloseForm(HWND form) {
    return ::IsWindow(form) && Deliver(form, WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool PressAltF4(HWND window) {
    HWND focus = FocusedControl(window);
    const LPARAM altDown = static_cast<LPARAM>(KF_ALTDOWN) << 16;
    return PostAndSettle(focus ? focus : window, WM_SYSKEYDOWN, VK_F4,
                         KeyData(VK_F4, false) | altDown);
}

bool NotifyClicked(HWND button) {
    return CanTakeInput(button) &&
           Deliver(::GetParent(button), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
}

SessionEndAnswer EndSession(HWND form) {
    DWORD_PTR mayEnd = 0;
    if (!::SendMessageTimeoutA(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                               DefaultTimeoutMs, &mayEnd)) {
        return SessionEndAnswer::NoAnswer;
    }
    if (mayEnd == 0) {
        return SessionEndAnswer::HeldOff;
    }
    return Deliver(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF) ? SessionEndAnswer::Ended
                                                                 : SessionEndAnswer::NoAnswer;
}

} // namespace kvb::e2e
