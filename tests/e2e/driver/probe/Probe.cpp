// A tiny stand-in for KVB.exe that the driver's own tests drive: a named form with the kinds
// of controls KVB has, each event written to the label LblLast so a test can see it arrived.
#include "tests/e2e/driver/Clipboard.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <iterator>
#include <string>

namespace {

// A table describes the controls, and CreateControls turns each row into a window, keeps its
// handle at the row's index and derives its id from that index. WinMain builds two forms, puts the
// controls on the second and pumps messages until a form is destroyed. Notifications reach
// FormProc, directly or by way of GroupProc; OnCommand maps the id back to a row and acts on the
// row's name. Log replaces the text of one label, so only the latest event can be read. Lookups by
// name need the handles that CreateControls has stored.
constexpr int NoParent = -1;
// Counted from 0 in Controls, so a row inserted above GP1 means changing this number: the
// children's parent, the extended style and the subclass all rely on it.
constexpr int GroupIndex = 4; // GP1

struct ControlLayout {
    const char* name;
    const char* className;
    const char* text;
    DWORD style;
    // A parent's row comes before its children's, because CreateControls reads the parent's handle
    // while it is still filling the array.
    int parent; // index in the table, or NoParent for the form
    int left, top, width, height;
};

// The driver's tests expect these names, rectangles and the tab order they give.
constexpr ControlLayout Controls[] = {
    {"TxtInput", "EDIT", "start", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, NoParent,
     10, 10, 150, 22},
    {"CmdHello", "BUTTON", "Hello", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, NoParent, 170, 10, 70,
     24},
    {"CmdCopy", "BUTTON", "Copy", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, NoParent, 250, 10, 70,
     24},
    {"CmdOff", "BUTTON", "Off", WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, NoParent,
     330, 10, 60, 24},
    {"GP1", "BUTTON", "Options", WS_VISIBLE | BS_GROUPBOX, NoParent, 10, 44, 380, 150},
    {"OptOne", "BUTTON", "One", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, GroupIndex,
     10, 20, 100, 20},
    {"OptTwo", "BUTTON", "Two", WS_VISIBLE | BS_AUTORADIOBUTTON, GroupIndex, 10, 45, 100, 20},
    {"LstItems", "LISTBOX", "",
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, GroupIndex, 130, 20,
     240, 80},
    {"CmdHidden", "BUTTON", "Hidden", WS_TABSTOP | BS_PUSHBUTTON, NoParent, 10, 200, 80, 24},
    {"LblLast", "STATIC", "", WS_VISIBLE, NoParent, 100, 200, 290, 20},
    {"LblCwd", "STATIC", "", WS_VISIBLE, NoParent, 10, 230, 380, 20},
};
constexpr int ListItemCount = 20;
constexpr SIZE FormClientSize{400, 260};
constexpr int ExitCodeOnClose = 3;
// The 11 rows get ids 100 to 110, clear of the 1 and 2 that IsDialogMessage sends for Enter and
// Escape.
constexpr int FirstControlId = 100;

HWND handles[std::size(Controls)];

int IndexOf(const char* name) {
    for (int i = 0; i < static_cast<int>(std::size(Controls)); ++i) {
        if (std::string(Controls[i].name) == name) {
            return i;
        }
    }
    return NoParent;
}

HWND Handle(const char* name) {
    return handles[IndexOf(name)];
}

// The property holds a global atom instead of a pointer, since another process can look up the
// atom's text but could not follow an address from this one.
void Name(HWND window, const char* name) {
    ::SetPropA(window, "KVB.Name",
               reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(::GlobalAddAtomA(name))));
}

void Log(const std::string& event) {
    ::SetWindowTextA(Handle("LblLast"), event.c_str());
}

std::string TextOf(HWND window) {
    // One char more than the length leaves room for the terminating null; the resize then cuts the
    // text to what was copied. For "start" that is a buffer of 6 and a result of 5.
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void OnCommand(HWND form, int id, int code) {
    const int index = id - FirstControlId;
    const std::string name =
        index >= 0 && index < static_cast<int>(std::size(Controls)) ? Controls[index].name : "";
    if (name == "CmdHello" && code == BN_CLICKED) {
        const int answer = ::MessageBoxA(form, "Hello from the probe", "Probe", MB_OKCANCEL);
        Log("answered " + std::to_string(answer));
    } else if (name == "CmdCopy" && code == BN_CLICKED) {
        Log(kvb::e2e::SetClipboardText(TextOf(Handle("TxtInput"))) ? "copied" : "copy failed");
    } else if (name.rfind("Opt", 0) == 0 && code == BN_CLICKED) {
        Log("clicked " + name);
    } else if (name == "LstItems" && code == LBN_SELCHANGE) {
        Log("selected " + std::to_string(::SendMessageA(Handle("LstItems"), LB_GETCURSEL, 0, 0)));
    }
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NEXTDLGCTL: // what IsDialogMessage sends for Tab; only dialogs handle it by default
        // With a zero low word wParam is a direction: nonzero, as for Shift+Tab, moves to the
        // previous control.
        if (!LOWORD(lParam)) {
            ::SetFocus(::GetNextDlgTabItem(window, ::GetFocus(), wParam != 0));
        }
        return 0;
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        char first[MAX_PATH] = {};
        // The index 0xFFFFFFFF asks for the number of files. Both queries come before DragFinish,
        // which frees the block the names are read from.
        const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        ::DragQueryFileA(drop, 0, first, static_cast<UINT>(std::size(first)));
        ::DragFinish(drop);
        Log("dropped " + std::to_string(count) + ": " + first);
        return 0;
    }
    // Both forms use this procedure, so destroying either one ends the message loop.
    case WM_DESTROY:
        ::PostQuitMessage(ExitCodeOnClose);
        return 0;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

// A group box keeps its children's notifications; hand them to the form as KVB's library does.
LRESULT CALLBACK GroupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
    if (message == WM_COMMAND) {
        return ::SendMessageA(::GetParent(window), message, wParam, lParam);
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

HWND CreateForm(HINSTANCE instance, const char* name, const char* caption, DWORD style) {
    // Starts as the wanted client area and grows by borders and caption; left and top go negative,
    // so the window's size is the difference of the edges.
    RECT frame{0, 0, FormClientSize.cx, FormClientSize.cy};
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND form = ::CreateWindowExA(0, "ProbeForm", caption, style, 40, 40, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    Name(form, name);
    return form;
}

void CreateControls(HWND form) {
    for (size_t i = 0; i < std::size(Controls); ++i) {
        const ControlLayout& layout = Controls[i];
        HWND parent = layout.parent == NoParent ? form : handles[layout.parent];
        // Lets Tab handling step into the group box; without it the options and the list would be
        // left out of the tab order.
        const DWORD exStyle = static_cast<int>(i) == GroupIndex ? WS_EX_CONTROLPARENT : 0;
        handles[i] = ::CreateWindowExA(
            exStyle, layout.className, layout.text, WS_CHILD | layout.style, layout.left,
            layout.top, layout.width, layout.height, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstControlId + i)), nullptr, nullptr);
        Name(handles[i], layout.name);
    }
    ::SetWindowSubclass(handles[GroupIndex], GroupProc, 0, 0);
    for (int i = 0; i < ListItemCount; ++i) {
        ::SendMessageA(Handle("LstItems"), LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(("Item " + std::to_string(i)).c_str()));
    }
    ::SendMessageA(Handle("OptOne"), BM_SETCHECK, BST_CHECKED, 0);
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(static_cast<DWORD>(std::size(folder)), folder);
    ::SetWindowTextA(Handle("LblCwd"), folder);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSA formClass{};
    formClass.lpfnWndProc = FormProc;
    formClass.hInstance = instance;
    formClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    formClass.lpszClassName = "ProbeForm";
    ::RegisterClassA(&formClass);

    CreateForm(instance, "FrmHidden", "Hidden probe", WS_OVERLAPPEDWINDOW);
    HWND form = CreateForm(instance, "FrmProbe", "Driver probe", WS_OVERLAPPEDWINDOW);
    CreateControls(form);
    ::DragAcceptFiles(form, TRUE);
    ::ShowWindow(form, show);
    ::SetFocus(Handle("TxtInput"));

    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        // A true result means the message, such as a Tab key, has been dealt with already;
        // dispatching it too would handle it twice.
        if (!::IsDialogMessageA(form, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    // WM_QUIT carries the code given to PostQuitMessage, so a closed form makes the process exit
    // with 3.
    return static_cast<int>(message.wParam);
}
