// KVB.exe: start-up in a fixed order, the event loop, and the way out.
#include "gui/Application.h"
#include "host/Win32Host.h"
#include "mainform/MainLayout.h"
#include "mainform/TFrmMain.h"

int main() {
    kvb::Win32Host host;
    kvb::gui::Application& application = kvb::gui::Application::Instance();
    application.Initialize(host);
    application.SetTitle(kvb::ApplicationTitle);
    try {
        application.CreateForm<kvb::TFrmMain>(host);
    } catch (const std::exception& error) {
        application.ShowException(error.what());
        application.DestroyForms();
        return 1;
    }
    application.Run();
    application.DestroyForms();
    return 0;
}
