/*
 * Reads other processes' windows from outside through window enumeration, window properties and
 * messages. The name kept as a property is the key for finding forms and controls; the text, check
 * and list readers then take the handle found. Messages go out with a time limit, so a target that
 * hangs yields an empty or fallback result. Texts are fetched wide first and narrowed to the ANSI
 * code page afterwards, one letter at a time. Nothing is remembered between calls, so a result
 * describes the window only at the moment of asking.
 */
#include "tests/e2e/driver/WindowQuery.h"

#include <commctrl.h>

namespace kvb::e2e {
namespace {

// The GUI library names every window with this property: a global atom holding the name.
constexpr const char* NameProperty = "KVB.Name";
// The limit is for one message, not one call: WideListItems sends up to two for each entry.
constexpr UINT QueryTimeoutMs = 5000;

// EnumWindows takes a plain function, so the visitor travels as a pointer in the LPARAM. It
// returns before `visit` goes out of scope, which keeps that pointer valid.
template <typename Visit> void ForEachTopLevel(Visit visit) {
    ::EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            (*reinterpret_cast<Visit*>(context))(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visit));
}

// The wide text in the ANSI code page, letter by letter and without best fit: a letter the page
// lacks becomes a NUL, which no window text holds, so it never reads as a look-alike that fits.
std::string ExactAnsi(const std::wstring& wide) {
    const UINT codePage = ::GetACP();
    // UTF-8 has every letter; it takes no best-fit flag and reports no default character.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    std::string ansi;
    // A surrogate pair is converted in one step, as neither half is a letter alone: "x", U+1F600,
    // "y" gives three bytes, with one NUL in the middle.
    for (size_t at = 0; at < wide.size();) {
        const size_t units =
            IS_HIGH_SURROGATE(wide[at]) && at + 1 < wide.size() && IS_LOW_SURROGATE(wide[at + 1])
                ? 2
                : 1;
        char bytes[8] = {};
        BOOL usedDefault = FALSE;
        const int size = ::WideCharToMultiByte(
            codePage, flags, wide.data() + at, static_cast<int>(units), bytes, sizeof bytes,
            nullptr, codePage == CP_UTF8 ? nullptr : &usedDefault);
        // The flag tells a substituted "?" from a real one: on page 1252 "?" followed by U+8868
        // becomes "?" and a NUL.
        if (size > 0 && !usedDefault) {
            ansi.append(bytes, static_cast<size_t>(size));
        } else {
            ansi.push_back('\0');
        }
        at += units;
    }
    return ansi;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << "{" << bounds.left << ", " << bounds.top << ", " << bounds.width << " x "
               << bounds.height << "}";
}

std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << "{" << size.width << " x " << size.height << "}";
}

std::string ControlName(HWND window) {
    // The property's value is the atom itself, not a pointer; a window without the property gives
    // 0.
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(::GetPropA(window, NameProperty)));
    char name[256] = {};
    if (atom == 0) {
        return {};
    }
    // A failed lookup returns length 0 and so reads as an empty name.
    const UINT length = ::GlobalGetAtomNameA(atom, name, static_cast<int>(std::size(name)));
    return std::string(name, length);
}

std::vector<HWND> TopLevelWindows(DWORD processId) {
    std::vector<HWND> windows;
    ForEachTopLevel([&](HWND window) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId) {
            windows.push_back(window);
        }
    });
    return windows;
}

// The windows are listed afresh at each poll, as the form may be created, named or shown between
// two of them. A hidden match is passed over while `mustBeVisible` is set, so the search goes on.
HWND WaitForWindow(DWORD processId, const std::string& formName, unsigned timeoutMs,
                   bool mustBeVisible) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(processId)) {
                if (ControlName(window) == formName &&
                    (!mustBeVisible || ::IsWindowVisible(window))) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

// EnumChildWindows descends by itself, and the first match ends the walk, so with duplicate names
// the first one met wins. `form` itself is not compared. It must not be null, or top-level windows
// are walked instead.
HWND FindControl(HWND form, const std::string& name) {
    struct Search {
        const std::string& name;
        HWND found;
    } search{name, nullptr};
    ::EnumChildWindows(
        form,
        [](HWND window, LPARAM context) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(context);
            if (ControlName(window) != search.name) {
                return TRUE;
            }
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A fallback of 0 looks the same as a real answer of 0; pass another value where the two must
// differ.
LRESULT Query(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, QueryTimeoutMs,
                               &result)) {
        return fallback;
    }
    return static_cast<LRESULT>(result);
}

std::wstring WideText(HWND window) {
    // The length asked first may be out of date by the time the text is read (a caption the
    // program rewrites as it works), so it only sizes the buffer: a text that fills it is
    // read again with more room, never cut to the old length.
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, QueryTimeoutMs,
                               &length)) {
        return {};
    }
    std::wstring text(static_cast<size_t>(length) + 64, L'\0');
    for (;;) {
        DWORD_PTR copied = 0;
        if (!::SendMessageTimeoutW(window, WM_GETTEXT, text.size(),
                                   reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                                   QueryTimeoutMs, &copied)) {
            return {};
        }
        // The count leaves out the closing zero. A length of 10 gives a buffer of 74: up to 72
        // copied units are accepted, while 73 fill it and may be a cut text, so it doubles to 148.
        if (static_cast<size_t>(copied) + 1 < text.size()) {
            text.resize(static_cast<size_t>(copied));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

std::string Text(HWND window) {
    return ExactAnsi(WideText(window));
}

bool IsVisible(HWND window) {
    return ::IsWindowVisible(window) != FALSE;
}

bool IsEnabled(HWND window) {
    return ::IsWindowEnabled(window) != FALSE;
}

DWORD WindowStyle(HWND window) {
    return static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
}

// The rectangle is mapped as two corner points, and the size is taken from their difference.
Bounds RectInParent(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetAncestor(window, GA_PARENT),
                      reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Size ClientSize(HWND window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    return {rect.right, rect.bottom};
}

// The third state of a check box counts as not checked, and so does no answer.
bool IsChecked(HWND button) {
    return Query(button, BM_GETCHECK) == BST_CHECKED;
}

// The narrow LB_GETTEXT answers across processes with the wide bytes under Wine; the wide
// message is read the same everywhere.
std::vector<std::wstring> WideListItems(HWND list) {
    std::vector<std::wstring> items;
    // LB_ERR or no answer leaves the loop unentered and the result empty.
    const LRESULT count = Query(list, LB_GETCOUNT);
    for (LRESULT index = 0; index < count; ++index) {
        DWORD_PTR length = 0;
        if (!::SendMessageTimeoutW(list, LB_GETTEXTLEN, index, 0, SMTO_ABORTIFHUNG, QueryTimeoutMs,
                                   &length) ||
            static_cast<LRESULT>(length) == LB_ERR) {
            break;
        }
        // LB_GETTEXT also writes a closing zero, hence the extra unit; the resize below drops it.
        std::wstring item(length + 1, L'\0');
        DWORD_PTR copied = 0;
        ::SendMessageTimeoutW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(item.data()),
                              SMTO_ABORTIFHUNG, QueryTimeoutMs, &copied);
        // An entry whose text cannot be read stays as an empty one, so later entries keep their
        // index.
        item.resize(static_cast<LRESULT>(copied) == LB_ERR ? 0 : copied);
        items.push_back(item);
    }
    return items;
}

std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    for (const std::wstring& item : WideListItems(list)) {
        items.push_back(ExactAnsi(item));
    }
    return items;
}

// With LB_ERR as the fallback, a list that does not answer is not mistaken for one with entry 0
// selected.
int ListSelection(HWND list) {
    return static_cast<int>(Query(list, LB_GETCURSEL, 0, 0, LB_ERR));
}

HWND VisibleBalloon(DWORD processId) {
    for (HWND window : TopLevelWindows(processId)) {
        char className[64] = {};
        ::GetClassNameA(window, className, sizeof className);
        // Ordinary tooltips share this class; the balloon style tells them apart.
        if (lstrcmpiA(className, TOOLTIPS_CLASSA) == 0 && ::IsWindowVisible(window) &&
            (WindowStyle(window) & TTS_BALLOON)) {
            return window;
        }
    }
    return nullptr;
}

HWND FocusedControl(HWND window) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is set beforehand.
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

} // namespace kvb::e2e
