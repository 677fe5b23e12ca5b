#include "about/TFrmAbout.h"

#include "about/AboutLayout.h"
#include "about/Links.h"
#include "assets/ResourceIds.h"
#include "gui/Picture.h"
#include "gui/Screen.h"
#include "host/CodePage.h"
#include "host/ProgramVersion.h"
#include "paths/PathHelpers.h"

namespace kvb {

namespace {

gui::FormOptions AboutFormOptions() {
    gui::FormOptions options;
    options.background = gui::clWhite;
    options.iconResource = IDI_APP;
    options.box = true;
    return options;
}

} // namespace

TFrmAbout::TFrmAbout(Host& host)
    : gui::Form("FrmAbout", AboutCaption, AboutClientSize, AboutFormOptions()), host_(host),
      controls_(gui::BuildControls(*this, AboutControls())),
      Label1(controls_.Get<gui::Label>("Label1")), Image1(controls_.Get<gui::Image>("Image1")),
      Memo1(controls_.Get<gui::Memo>("Memo1")), Image2(controls_.Get<gui::Image>("Image2")),
      Label4(controls_.Get<gui::Label>("Label4")), Label2(controls_.Get<gui::Label>("Label2")),
      Label6(controls_.Get<gui::Label>("Label6")), Label3(controls_.Get<gui::Label>("Label3")) {
    Label1.SetText(CreditLine(ProgramVersion()));
    gui::NameControls(controls_, AboutControlNames());
    Image1.SetPicture(gui::LoadJpegResource(IDR_ABOUT_LEFT));
    Image2.SetPicture(gui::LoadJpegResource(IDR_ABOUT_RIGHT));

    Image1.OnClick = [this] { Image1Click(); };
    Image2.OnClick = [this] { Label3Click(); };
    Label4.OnClick = [this] { Label4Click(); };
    Label2.OnClick = [this] { Label2Click(); };
    Label6.OnClick = [this] { Image1Click(); };
    Label3.OnClick = [this] { Label3Click(); };
    for (gui::Label* link : {&Label4, &Label2, &Label6, &Label3}) {
        link->OnMouseEnter = [this] { Label2MouseEnter(); };
        link->OnMouseLeave = [this] { Label2MouseLeave(); };
    }
}

void TFrmAbout::OpenAddress(const char* address) {
    host_.RunShell(Handle(), "OPEN", code_page::ToWide(address, code_page::Ansi()), "",
                   ShowCommand::Normal);
}

// Runs when the left picture or the home page address is clicked.
void TFrmAbout::Image1Click() {
    OpenAddress(links::ToolkitHome);
}

// Runs when the manual link is clicked: the manual beside the executable, whatever the
// current folder is.
void TFrmAbout::Label2Click() {
    host_.RunShell(nullptr, "OPEN",
                   DirectoryOf(host_.ExecutablePath()) +
                       code_page::ToWide(links::ManualFileName, code_page::Ansi()),
                   "", ShowCommand::Show);
}

// Runs when the right picture or the maker's address is clicked.
void TFrmAbout::Label3Click() {
    OpenAddress(links::MakerSite);
}

// Runs when the forum link is clicked.
void TFrmAbout::Label4Click() {
    OpenAddress(links::ForumTopic);
}

// Runs when the pointer enters any of the links.
void TFrmAbout::Label2MouseEnter() {
    gui::Screen::SetCursorShape(gui::Cursor::Cross);
}

// Runs when the pointer leaves any of the links.
void TFrmAbout::Label2MouseLeave() {
    gui::Screen::SetCursorShape(gui::Cursor::Default);
}

} // namespace kvb
