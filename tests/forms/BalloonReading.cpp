/*
 * Reads a balloon's title and text from the tooltip window through window messages.
 * AnswerTitleAsWindowsDoes puts a subclass procedure in front of the tooltip, which remembers each
 * title sent and supplies it when a later query comes back empty. BalloonTitle sends that query,
 * so the subclass must be in place before the title is set.
 */
#include "tests/forms/BalloonReading.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

namespace kvb::test {

namespace {

constexpr UINT_PTR TitleAnswerId = 0x7469;

HWND H(WindowRef window) {
    return static_cast<HWND>(window);
}

LRESULT CALLBACK AnswerTitle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
    auto* sent = reinterpret_cast<std::wstring*>(data);
    switch (message) {
    case TTM_SETTITLEW:
        *sent = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        break;
    case TTM_GETTITLE: {
        auto* title = reinterpret_cast<TTGETTITLE*>(lParam);
        if (title && title->pszTitle && title->cch > 0) {
            // Emptied first, so that a title still empty after the default procedure means no
            // answer came. Only then is the remembered title copied, cut to cch - 1 characters
            // plus the terminator.
            title->pszTitle[0] = L'\0';
            const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
            if (title->pszTitle[0] == L'\0') {
                ::lstrcpynW(title->pszTitle, sent->c_str(), static_cast<int>(title->cch));
            }
            return result;
        }
        break;
    }
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(window, AnswerTitle, TitleAnswerId);
        // The subclass owns the string, and WM_NCDESTROY is the last message the window gets, so
        // it is freed here once the procedure is detached.
        delete sent;
        break;
    default:
        break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void AnswerTitleAsWindowsDoes(WindowRef tooltip) {
    auto* sent = new std::wstring;
    if (!::SetWindowSubclass(H(tooltip), AnswerTitle, TitleAnswerId,
                             reinterpret_cast<DWORD_PTR>(sent))) {
        delete sent;
        ADD_FAILURE() << "cannot watch the balloon's title";
    }
}

std::wstring BalloonTitle(WindowRef tooltip) {
    wchar_t buffer[128] = {};
    TTGETTITLE title = {};
    title.dwSize = sizeof(title);
    title.cch = static_cast<UINT>(std::size(buffer));
    title.pszTitle = buffer;
    ::SendMessageW(H(tooltip), TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&title));
    return buffer;
}

std::wstring BalloonText(WindowRef tooltip) {
    const int length = ::GetWindowTextLengthW(H(tooltip));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The reported length may exceed what is copied, and one element was for the terminator, so
    // the string shrinks to the count returned.
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(H(tooltip), text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace kvb::test
