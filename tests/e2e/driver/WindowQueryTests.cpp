// How the driver reads texts: wide from the window, then into the ANSI code page only where a
// letter fits it exactly. A look-alike that fits (L for L with stroke) must not read as equal.
#include "tests/e2e/driver/WindowQuery.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace kvb::e2e {
namespace {

class OwnedWindow {
public:
    OwnedWindow(const wchar_t* className, const std::wstring& text)
        : window_(::CreateWindowExW(0, className, text.c_str(), WS_POPUP, 0, 0, 200, 100, nullptr,
                                    nullptr, ::GetModuleHandleW(nullptr), nullptr)) {}
    ~OwnedWindow() {
        if (window_) {
            ::DestroyWindow(window_);
        }
    }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    HWND Handle() const { return window_; }

private:
    HWND window_;
};

TEST(WindowQuery, ATextReadsInTheCodePageOnlyWhereEachLetterFitsExactly) {
    ASSERT_EQ(::GetACP(), 1252u) << "the cases below are those of the Western code page";
    struct Case {
        const char* what;
        std::wstring shown;
        std::string read;
    };
    const Case cases[] = {
        {"plain ASCII", L"C:\\Games\\ZRK Velmora", "C:\\Games\\ZRK Velmora"},
        {"a letter of the code page", L"C:\\Caf\u00E9", "C:\\Caf\xE9"},
        {"the euro sign, which the page has above 127", L"\u20AC 5", "\x80 5"},
        {"empty", L"", ""},
        // Best fit would read L and a: another folder, that the test would take for this one.
        {"L with stroke", L"C:\\\u0141ukasz", std::string("C:\\\0ukasz", 9)},
        {"a with macron", L"\u0101", std::string(1, '\0')},
        {"a CJK letter beside a question mark", L"?\u8868", std::string("?\0", 2)},
        {"a letter beyond the first plane", L"x\U0001F600y", std::string("x\0y", 3)},
    };
    OwnedWindow list(L"LISTBOX", L"");
    ASSERT_NE(list.Handle(), nullptr);
    for (const Case& c : cases) {
        OwnedWindow edit(L"EDIT", c.shown);
        ASSERT_NE(edit.Handle(), nullptr) << c.what;
        EXPECT_EQ(WideText(edit.Handle()), c.shown) << c.what;
        EXPECT_EQ(Text(edit.Handle()), c.read) << c.what;
        ::SendMessageW(list.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.shown.c_str()));
    }
    std::vector<std::wstring> shown;
    std::vector<std::string> read;
    for (const Case& c : cases) {
        shown.push_back(c.shown);
        read.push_back(c.read);
    }
    EXPECT_EQ(WideListItems(list.Handle()), shown);
    EXPECT_EQ(ListItems(list.Handle()), read);
}

} // namespace
} // namespace kvb::e2e
