#pragma once
// Acting on another process's windows as a user would: each call goes through the control's
// own handling and returns once the target has handled the input, or is waiting in a modal
// box or another message loop it opened meanwhile. A call answers false when a user could
// not have done it (the window is hidden, disabled or gone) or the target did not respond.
#include <windows.h>

#include <string>
#include <vector>

namespace kvb::e2e {

enum class Modifier { None, Shift, Control };
enum class Typing { Append, Replace };

// A button, check box or radio button.
bool Click(HWND button);
// Clicks the entry, scrolling it into view first, so the parent is told LBN_SELCHANGE.
bool SelectListItem(HWND list, int index);
// Focuses the edit, puts the caret at its end (Append) or selects all of it (Replace), then
// types each character; replacing with "" erases the text with Backspace.
bool TypeText(HWND edit, const std::string& text, Typing typing = Typing::Append);
// The same through the wide API, one UTF-16 unit a character, as a keyboard of any language
// types it: letters outside the ANSI code page arrive whole at a Unicode edit.
bool TypeWideText(HWND edit, const std::wstring& text);
// A key press in the thread of `window`, through that thread's message loop, so dialog
// navigation (Tab, Shift+Tab, arrows) happens. It goes to the control with the focus, as a
// keyboard's would.
bool PressKey(HWND window, UINT virtualKey, Modifier modifier = Modifier::None);
// Brings a form to the front as a click on its title bar does; it gives the focus back to the
// control that had it.
bool Activate(HWND form);
// Activates the form until it has held the activation, with the focus on `control`, for a
// while. Without a window manager Wine hears of the display's focus changes late and may take
// the activation away again for a moment, where a user's click would have kept it.
bool ActivateAndSettle(HWND form, HWND control);
// Moves the keyboard focus; true when the control has it afterwards.
bool SetFocusTo(HWND control);
// Files or folders dragged from Explorer and dropped on the window: it receives the
// WM_DROPFILES the shell posts, with a block of its own process, as Windows hands one over.
bool DropFiles(HWND window, const std::vector<std::wstring>& paths);
// What the close box does: WM_SYSCOMMAND SC_CLOSE.
bool CloseForm(HWND form);
// Alt+F4 pressed while `window` has the focus, through its thread's message loop.
bool PressAltF4(HWND window);
// A button pressed as scripts and automation tools press one: its parent is told BN_CLICKED,
// and nothing else happens, no focus moves.
bool NotifyClicked(HWND button);
// The system's log-off: it asks the windows whether the session may end, then says it ends;
// unless the form holds it off, or does not answer.
enum class SessionEndAnswer { Ended, HeldOff, NoAnswer };
SessionEndAnswer EndSession(HWND form);

} // namespace kvb::e2e
