/*
 * Drives real forms inside the test process. One environment object hands the shared recording
 * host to the application before the first test and destroys the forms after the last. The input
 * helpers send or post window messages to a control and then pump the queue, so their effects have
 * been handled when they return. The Live functions ask the system for a window's actual geometry.
 */
#include "tests/forms/FormsTestSupport.h"

#include "mainform/MainLayout.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace kvb::test {

namespace {

HWND H(const gui::Control& control) {
    return static_cast<HWND>(control.Handle());
}

RecordingHost host;

class FormsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        gui::Application::Instance().Initialize(host);
        gui::Application::Instance().SetTitle(ApplicationTitle);
    }
    void TearDown() override { gui::Application::Instance().DestroyForms(); }
};

// Registered during static initialization, ahead of the test run; googletest takes ownership of
// the object.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new FormsEnvironment);

} // namespace

RecordingHost& TestHost() {
    return host;
}

void ResetTestHost() {
    // Assigned in place, so the reference given to Initialize stays valid.
    host = RecordingHost{};
}

void Pump() {
    gui::Application::Instance().ProcessMessages();
}

void ShowActive(gui::Form& form) {
    form.Show();
    HWND window = H(form);
    ::SetForegroundWindow(window);
    // Gives up after 500 waits of 10 ms, about five seconds, and records a failure without
    // throwing.
    for (int waited = 0; waited < 5000; waited += 10) {
        Pump();
        if (::GetForegroundWindow() == window && ::GetFocus() != nullptr) {
            return;
        }
        ::Sleep(10);
    }
    ADD_FAILURE() << form.Name() << " never became the active window";
}

void Click(gui::Control& control) {
    ::SendMessageA(H(control), BM_CLICK, 0, 0);
    Pump();
}

void Type(gui::Control& control, const std::string& text) {
    // The cast keeps bytes above 0x7F from being sign-extended in wParam.
    for (char c : text) {
        ::SendMessageA(H(control), WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    Pump();
}

void PressKey(gui::Control& control, unsigned virtualKey, bool shift) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::PostMessageA(H(control), WM_KEYDOWN, virtualKey, 1);
    ::PostMessageA(H(control), WM_KEYUP, virtualKey, 0xC0000001);
    Pump();
    // Shift is released only after Pump, because the posted keys are handled there and must still
    // find it down.
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

void ClickListItem(gui::ListBox& list, int index) {
    RECT item = {};
    ::SendMessageA(H(list), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageA(H(list), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(H(list), WM_LBUTTONUP, 0, point);
    Pump();
}

void FocusOn(gui::Control& control) {
    ::SetFocus(H(control));
    Pump();
}

gui::Rect LiveRect(const gui::Control& control) {
    RECT rect = {};
    ::GetWindowRect(H(control), &rect);
    ::MapWindowPoints(nullptr, ::GetParent(H(control)), reinterpret_cast<POINT*>(&rect), 2);
    // Turns edges into a size: left 10 and right 110 give a width of 100.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

gui::Size LiveClientSize(const gui::Control& form) {
    RECT client = {};
    ::GetClientRect(H(form), &client);
    return {client.right, client.bottom};
}

} // namespace kvb::test
