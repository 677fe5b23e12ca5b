/*
 * Runs the program's message loop and owns the forms it serves. Initialize supplies the host that
 * Services, and through it ShowException, depends on. Run shows the main form and dispatches
 * messages until terminated_ is set, while ProcessMessages handles only what is already queued.
 * DestroyForms removes the forms and clears the quit state.
 */
#include "gui/Application.h"

#include "host/CodePage.h"

#include <windows.h>
#include <commctrl.h>

namespace kvb::gui {

Application& Application::Instance() {
    static Application application;
    return application;
}

void Application::Initialize(Host& host) {
    host_ = &host;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
}

Host& Application::Services() {
    if (!host_) {
        throw std::logic_error("The application was not initialised");
    }
    return *host_;
}

WindowRef Application::Handle() const {
    return mainForm_ ? mainForm_->Handle() : nullptr;
}

// The loop is Unicode, so that a character outside the code page reaches a Unicode window
// whole; the system converts what it hands to an ANSI window.
void Application::Dispatch(void* message) {
    MSG& msg = *static_cast<MSG*>(message);
    // A message usually names a child control, so its top-level window is what can be matched
    // against the forms.
    HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    for (const auto& form : forms_) {
        if (form->Handle() == root) {
            // Handles dialog keys such as Tab; a message it has taken must not be dispatched a
            // second time.
            if (::IsDialogMessageW(root, &msg)) {
                return;
            }
            break;
        }
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

bool Application::WaitAndDispatch() {
    MSG msg;
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
    if (got == 0 || got == -1) {
        terminated_ = true;
        return false;
    }
    Dispatch(&msg);
    return true;
}

void Application::ProcessMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Peeking has already removed WM_QUIT from the queue, so the flag must carry the news to
        // Run, which would otherwise block waiting for another message.
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        Dispatch(&msg);
    }
}

void Application::Run() {
    if (mainForm_) {
        mainForm_->Show();
    }
    while (!terminated_ && WaitAndDispatch()) {
    }
}

void Application::Terminate() {
    // The flag keeps repeated calls from posting more than one WM_QUIT.
    if (!terminated_) {
        terminated_ = true;
        ::PostQuitMessage(0);
    }
}

void Application::HideBalloons() {
    for (const auto& form : forms_) {
        form->HideBalloons();
    }
}

void Application::ShowException(const std::string& message) {
    HideBalloons();
    Services().ShowMessage(Handle(), title_, code_page::ToWide(message, code_page::Ansi()));
}

void Application::DestroyForms() {
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    mainForm_ = nullptr;
    MSG msg;
    // Discards a leftover WM_QUIT, which would otherwise end the next message loop on this thread
    // at once.
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    terminated_ = false;
}

} // namespace kvb::gui
