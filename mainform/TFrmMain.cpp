#include "mainform/TFrmMain.h"

#include "assets/ResourceIds.h"
#include "gui/Application.h"
#include "host/CodePage.h"
#include "mainform/BankCatalogue.h"
#include "mainform/MainLayout.h"
#include "toolkit/ActionState.h"
#include "toolkit/CommandLineCopy.h"
#include "toolkit/Messages.h"
#include "toolkit/ToolRun.h"

namespace kvb {

namespace {

constexpr char GameFolderTitle[] = "Choose the folder where ZRK Velmora is installed";
constexpr char WorkFolderTitle[] =
    "Choose the folder where you want to export/import the SFX and streams. you will edit "
    "sounds in this folder and then reimport";

gui::FormOptions MainFormOptions() {
    gui::FormOptions options;
    options.iconResource = IDI_APP;
    return options;
}

} // namespace

TFrmMain::TFrmMain(Host& host)
    : gui::Form("FrmMain", ApplicationTitle, MainClientSize, MainFormOptions()), host_(host),
      controls_(gui::BuildControls(*this, MainControls())),
      GP1(controls_.Get<gui::GroupBox>("GP1")), TxtDossZRK(controls_.Get<gui::Edit>("TxtDossZRK")),
      CmdParcour(controls_.Get<gui::Button>("CmdParcour")),
      CmdGoDossZRK(controls_.Get<gui::Button>("CmdGoDossZRK")),
      GP2(controls_.Get<gui::GroupBox>("GP2")),
      OptEXTRACT(controls_.Get<gui::RadioButton>("OptEXTRACT")),
      OptIMPORT(controls_.Get<gui::RadioButton>("OptIMPORT")),
      GP3(controls_.Get<gui::GroupBox>("GP3")), TxtDoss(controls_.Get<gui::Edit>("TxtDoss")),
      CmdParcour2(controls_.Get<gui::Button>("CmdParcour2")),
      CmdGoDoss(controls_.Get<gui::Button>("CmdGoDoss")), GPX(controls_.Get<gui::GroupBox>("GPX")),
      OptSTREAM(controls_.Get<gui::RadioButton>("OptSTREAM")),
      OptSFX(controls_.Get<gui::RadioButton>("OptSFX")), GP5(controls_.Get<gui::GroupBox>("GP5")),
      LstFiles(controls_.Get<gui::ListBox>("LstFiles")),
      CmdStart(controls_.Get<gui::Button>("CmdStart")),
      CmdDebug(controls_.Get<gui::Button>("CmdDebug")),
      CmdAbout(controls_.Get<gui::Button>("CmdAbout")),
      CmdQuit(controls_.Get<gui::Button>("CmdQuit")) {
    OptEXTRACT.SetHint(ExtractHint);
    OptIMPORT.SetHint(ImportHint);

    OnCreate = [this] { FormCreate(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    TxtDossZRK.OnChange = [this] { TxtDossZRKChange(); };
    TxtDossZRK.OnEnter = [this] { TxtDossZRKEnter(); };
    TxtDossZRK.OnExit = [this] { TxtDossZRKExit(); };
    CmdParcour.OnClick = [this] { CmdParcourClick(); };
    CmdGoDossZRK.OnClick = [this] { CmdGoDossZRKClick(); };
    OptEXTRACT.OnClick = [this] { OptEXTRACTClick(); };
    OptIMPORT.OnClick = [this] { OptIMPORTClick(); };
    TxtDoss.OnChange = [this] { TxtDossChange(); };
    TxtDoss.OnEnter = [this] { TxtDossEnter(); };
    TxtDoss.OnExit = [this] { TxtDossExit(); };
    CmdParcour2.OnClick = [this] { CmdParcour2Click(); };
    CmdGoDoss.OnClick = [this] { CmdGoDossClick(); };
    OptSTREAM.OnClick = [this] { OptSTREAMClick(); };
    OptSFX.OnClick = [this] { OptSFXClick(); };
    LstFiles.OnClick = [this] { LstFilesClick(); };
    LstFiles.OnKeyPress = [this](wchar_t& key) { LstFilesKeyPress(key); };
    // A drop on a field reaches its group box, which takes it for the whole step.
    GP1.AcceptDroppedFiles(true);
    GP3.AcceptDroppedFiles(true);
    GP1.OnDropFiles = [this](const std::vector<std::wstring>& paths) { GP1DropFiles(paths); };
    GP3.OnDropFiles = [this](const std::vector<std::wstring>& paths) { GP3DropFiles(paths); };
    CmdStart.OnClick = [this] { CmdStartClick(); };
    CmdDebug.OnClick = [this] { CmdDebugClick(); };
    CmdAbout.OnClick = [this] { CmdAboutClick(); };
    CmdQuit.OnClick = [this] { CmdQuitClick(); };
}

void TFrmMain::Store(const std::string& key, const std::wstring& value) {
    // After Quit released the settings nothing is written any more.
    if (settings_) {
        settings_->Store(key, value);
    }
}

// Runs when the form is created: opens the settings and restores the last state, raising
// the same events as user input.
void TFrmMain::FormCreate() {
    settings_ = Settings::Open(host_);
    // Both saved folders stay as they are, whether or not they can be found right now.
    restoring_ = true;
    TxtDossZRK.SetText(settings_->Read(settings_key::GameFolder, L""));
    TxtDoss.SetText(settings_->Read(settings_key::WorkFolder, L"C:\\Temp"));
    restoring_ = false;
    if (settings_->Read(settings_key::Option, L"") == L"import") {
        OptIMPORT.SetChecked(true);
    }
    if (settings_->Read(settings_key::Option, L"") == L"extract") {
        OptEXTRACT.SetChecked(true);
    }
    if (settings_->Read(settings_key::Method, L"") == L"sfx") {
        OptSFX.SetChecked(true);
    }
    if (settings_->Read(settings_key::Method, L"") == L"stream") {
        OptSTREAM.SetChecked(true);
    }
}

// Runs when the close box is pressed: refused while the toolkit runs.
void TFrmMain::FormCloseQuery(bool& canClose) {
    if (action_state::IsBusy(ActionState())) {
        canClose = false;
    }
}

// Runs when Quit is pressed: refused, silently, while the toolkit runs.
void TFrmMain::CmdQuitClick() {
    if (action_state::IsBusy(ActionState())) {
        return;
    }
    settings_.reset();
    gui::Application::Instance().Terminate();
}

// Runs on every change of the game folder text.
void TFrmMain::TxtDossZRKChange() {
    folderHint_.Hide();
    const std::wstring text = TxtDossZRK.WideText();
    if (!text.empty()) {
        GP2.SetVisible(true);
    }
}

// Runs when the game folder field gets the focus.
void TFrmMain::TxtDossZRKEnter() {
    folderHint_.Hide();
}

// Runs when the focus leaves the game folder field.
// A typed folder is remembered here, not on its way there: the folders a path passes through
// while it is typed are not the user's choice.
void TFrmMain::TxtDossZRKExit() {
    const std::wstring typed = TxtDossZRK.WideText();
    ChooseGameFolder(typed);
    SayWhenEmptied(TxtDossZRK, typed);
}

void TFrmMain::SayWhenEmptied(gui::Edit& field, const std::wstring& typed) {
    if (!typed.empty() && field.WideText().empty()) {
        folderHint_.Show(field, messages::NoSuchFolderTitle, messages::NoSuchFolder(typed));
    }
}

void TFrmMain::CheckGameFolder() {
    const std::wstring text = TxtDossZRK.WideText();
    if (text.empty() || action_state::IsBusy(ActionState())) {
        return;
    }
    const std::wstring config = text + (text.ends_with(L'\\') ? L"" : L"\\") + L"audio\\CONFIG\\";
    if (host_.FileExists(config + L"BankLkup.dat") || host_.FileExists(config + L"TrakLkup.dat")) {
        return;
    }
    folderHint_.Show(TxtDossZRK, messages::GameFolderHintTitle, messages::GameFolderHintText);
}

void TFrmMain::ShowShortForm(gui::Edit& field, const ShortForm& form) {
    field.SetText(form.path);
}

std::wstring TFrmMain::PickFolder(const std::string& title, const std::wstring& folderText) {
    std::wstring folder = host_.FolderExists(folderText) ? folderText : std::wstring();
    gui::Application::Instance().HideBalloons();
    if (auto chosen = host_.BrowseForFolder(gui::Application::Instance().Handle(), title, folder)) {
        folder = *chosen;
    }
    return folder;
}

// Runs when the step 1 "..." button is pressed.
void TFrmMain::CmdParcourClick() {
    const std::wstring folder = PickFolder(GameFolderTitle, TxtDossZRK.WideText());
    if (!folder.empty()) {
        ChooseGameFolder(folder);
    }
}

void TFrmMain::ChooseGameFolder(const std::wstring& folder) {
    const ShortForm shortForm = ShortFormOf(host_, folder);
    ShowShortForm(TxtDossZRK, shortForm);
    // A text that names no folder (a drive not plugged in, a typing mistake) leaves the saved
    // folder alone.
    if (shortForm.fits) {
        Store(settings_key::GameFolder, shortForm.path);
    }
    CheckGameFolder();
}

// Runs when the step 1 "GO" button is pressed.
void TFrmMain::CmdGoDossZRKClick() {
    host_.RunShell(nullptr, "explore", TxtDossZRK.WideText(), "", ShowCommand::Normal);
}

// Runs when Extract is checked.
void TFrmMain::OptEXTRACTClick() {
    GP3.SetVisible(true);
    GPX.SetVisible(true);
    CmdStart.SetText(action_state::Extract);
    Store(settings_key::Option, L"extract");
}

// Runs when Import is checked.
void TFrmMain::OptIMPORTClick() {
    GP3.SetVisible(true);
    GPX.SetVisible(true);
    CmdStart.SetText(action_state::Import);
    Store(settings_key::Option, L"import");
}

// Runs on every change of the work folder text, keystrokes included.
void TFrmMain::TxtDossChange() {
    if (restoring_) {
        return;
    }
    const ShortForm shortForm = ShortFormOf(host_, TxtDoss.WideText());
    Store(settings_key::WorkFolder, shortForm.fits ? shortForm.path : L"");
}

// Runs when the work folder field gets the focus.
void TFrmMain::TxtDossEnter() {
    folderHint_.Hide();
}

// Runs when the focus leaves the work folder field.
void TFrmMain::TxtDossExit() {
    const std::wstring typed = TxtDoss.WideText();
    ShowShortForm(TxtDoss, ShortFormOf(host_, typed));
    SayWhenEmptied(TxtDoss, typed);
}

// Runs when the step 3 "..." button is pressed.
void TFrmMain::CmdParcour2Click() {
    const std::wstring folder = PickFolder(WorkFolderTitle, TxtDoss.WideText());
    if (!folder.empty()) {
        ChooseWorkFolder(folder);
    }
}

void TFrmMain::ChooseWorkFolder(const std::wstring& folder) {
    ShowShortForm(TxtDoss, ShortFormOf(host_, folder));
    // The long form the picker returned is what stays in the file, where the code page
    // holds it; otherwise its short form.
    if (auto stored = FittingFormOf(host_, folder)) {
        Store(settings_key::WorkFolder, *stored);
    }
}

// Runs when the step 3 "GO" button is pressed.
void TFrmMain::CmdGoDossClick() {
    host_.RunShell(nullptr, "explore", TxtDoss.WideText(), "", ShowCommand::Normal);
}

void TFrmMain::ChooseMethod(ToolMethod method, const wchar_t* stored) {
    GP5.SetVisible(true);
    FillBankList(LstFiles, method);
    CmdStart.SetVisible(false);
    CmdDebug.SetVisible(false);
    Store(settings_key::Method, stored);
}

// Runs when STREAM is checked.
void TFrmMain::OptSTREAMClick() {
    ChooseMethod(ToolMethod::Stream, L"stream");
}

// Runs when SFX is checked.
void TFrmMain::OptSFXClick() {
    ChooseMethod(ToolMethod::Sfx, L"sfx");
}

// Runs when a bank is selected with the mouse or the keyboard.
void TFrmMain::LstFilesClick() {
    CmdStart.SetText(OptIMPORT.Checked() ? action_state::Import : action_state::Extract);
    CmdStart.SetVisible(true);
    // The debug action needs a bank too, so it comes back with the start button.
    CmdDebug.SetVisible(true);
}

// Runs for every character key pressed while the list has the focus.
void TFrmMain::LstFilesKeyPress(wchar_t&) {
    CmdStart.SetVisible(true);
}

std::optional<std::wstring> TFrmMain::DroppedFolder(const std::vector<std::wstring>& paths) {
    if (paths.empty() || action_state::IsBusy(ActionState())) {
        return std::nullopt;
    }
    std::wstring item = paths.front();
    // A shortcut stands for what it points at; one that leads nowhere changes nothing.
    if (NamesShortcut(item) && host_.FileExists(item)) {
        const auto target = host_.ShortcutTarget(item);
        if (!target) {
            return std::nullopt;
        }
        item = *target;
    }
    return host_.FolderExists(item) ? item : FolderOf(item);
}

// Runs when files or folders from Explorer are dropped on step 1.
void TFrmMain::GP1DropFiles(const std::vector<std::wstring>& paths) {
    if (const auto folder = DroppedFolder(paths)) {
        ChooseGameFolder(*folder);
    }
}

// Runs when files or folders from Explorer are dropped on step 3.
void TFrmMain::GP3DropFiles(const std::vector<std::wstring>& paths) {
    if (const auto folder = DroppedFolder(paths)) {
        ChooseWorkFolder(*folder);
    }
}

// Runs when the start button is pressed.
void TFrmMain::CmdStartClick() {
    RunSelectedOperation(host_, *this);
}

// Runs when Debug is pressed.
void TFrmMain::CmdDebugClick() {
    CopyCommandLine(host_, *this);
}

std::optional<std::wstring> TFrmMain::SelectedBank() {
    const int index = LstFiles.ItemIndex();
    if (index < 0) {
        return std::nullopt;
    }
    return code_page::ToWide(LstFiles.Item(index), code_page::Ansi());
}

void TFrmMain::ProcessMessages() {
    gui::Application::Instance().ProcessMessages();
}

bool TFrmMain::ParkFocusOffStart() {
    if (!HoldsFocus(CmdStart)) {
        return false;
    }
    MoveFocus(LstFiles);
    return true;
}

void TFrmMain::ReturnParkedFocus() {
    // A method chosen during the run hides the button: then the list keeps the focus.
    if (HoldsFocus(LstFiles) && CmdStart.Visible()) {
        MoveFocus(CmdStart);
    }
}

void TFrmMain::ShowMessage(const std::wstring& text) {
    gui::Application::Instance().HideBalloons();
    host_.ShowMessage(Handle(), gui::Application::Instance().Title(), text);
}

bool TFrmMain::AskYesNo(const std::wstring& text) {
    gui::Application::Instance().HideBalloons();
    return host_.AskYesNo(Handle(), gui::Application::Instance().Title(), text);
}

// Runs when About is pressed.
void TFrmMain::CmdAboutClick() {
    if (aboutBox_) {
        aboutBox_->ShowModal();
    }
}

} // namespace kvb
