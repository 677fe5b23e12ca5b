#pragma once
// The application object: title, forms, the event loop and the default error report.
#include "gui/Form.h"
#include "host/Host.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvb::gui {

class Application {
public:
    static Application& Instance();

    void Initialize(Host& host);
    Host& Services();

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // The first form created this way becomes the main form: closing it ends the program.
    template <typename T, typename... Args> T& CreateForm(Args&&... args) {
        auto form = std::make_unique<T>(std::forward<Args>(args)...);
        T& created = *form;
        forms_.push_back(std::move(form));
        if (!mainForm_) {
            mainForm_ = &created;
        }
        created.Loaded();
        return created;
    }
    Form* MainForm() const { return mainForm_; }
    // The window message boxes and pickers are owned by.
    WindowRef Handle() const;

    // Handles every pending message, then returns; safe inside a handler.
    void ProcessMessages();
    // Shows the main form and runs the loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Runs an event handler; an escaping exception is reported and the loop goes on.
    template <typename F> void Guard(F&& handler) {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowException(error.what());
        } catch (...) {
            ShowException("Unknown error");
        }
    }
    void ShowException(const std::string& message);
    // Hides every form's balloons; called before a picker or a message box opens.
    void HideBalloons();

    // Destroys every form and forgets the end of the loop (a fresh start, for tests).
    void DestroyForms();

private:
    friend class Form;
    // Runs one message through the dialog keys of its form, then dispatches it.
    void Dispatch(void* message);
    bool WaitAndDispatch();

    Host* host_ = nullptr;
    std::string title_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
};

// Runs an event if it is wired, inside the dispatcher.
template <typename Handler, typename... Args> void Raise(const Handler& event, Args&... args) {
    Application::Instance().Guard([&] {
        if (event) {
            event(args...);
        }
    });
}

} // namespace kvb::gui
