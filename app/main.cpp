// KVB.exe: start-up in a fixed order, the event loop, and the way out.
#include "about/TFrmAbout.h"
#include "gui/Application.h"
#include "host/SystemFolder.h"
#include "host/Win32Host.h"
#include "mainform/MainLayout.h"
#include "mainform/TFrmMain.h"
#include "splash/TFrmSplash.h"

#include <memory>

int main() {
    // Before anything loads a DLL: a file named like one of the system's DLLs beside KVB.exe,
    // in a Downloads folder say, must never run inside it.
    kvb::SearchSystemFolderOnlyForDlls();
    kvb::Win32Host host;
    kvb::gui::Application& application = kvb::gui::Application::Instance();
    application.Initialize(host);
    application.SetTitle(kvb::ApplicationTitle);
    kvb::TFrmMain* mainForm = nullptr;
    try {
        // Not made through CreateForm, so it never becomes the main form. It goes when this
        // block ends, whether or not the block completed, before any error is shown.
        const auto splash = std::make_unique<kvb::TFrmSplash>(host);
        splash->Loaded();
        // Copies the screen beneath, shows the splash, fades it in, then holds it.
        splash->FadeIn(100);
        auto& main = application.CreateForm<kvb::TFrmMain>(host);
        main.SetAboutBox(application.CreateForm<kvb::TFrmAbout>(host));
        mainForm = &main;
    } catch (const std::exception& error) {
        application.ShowException(error.what());
        application.DestroyForms();
        return 1;
    }
    // With the splash gone: a put-back that was cut short is offered before anything else.
    try {
        mainForm->OfferUnfinishedPutBack();
    } catch (const std::exception& error) {
        application.ShowException(error.what());
    }
    // The main window shows only now, after the splash's hold.
    application.Run();
    application.DestroyForms();
    return 0;
}
