#include "mainform/TFrmMain.h"

#include "assets/ResourceIds.h"
#include "gui/Application.h"
#include "host/CodePage.h"
#include "mainform/BankCatalogue.h"
#include "mainform/MainLayout.h"
#include "originals/GameLayout.h"
#include "toolkit/ActionState.h"
#include "toolkit/CommandLineCopy.h"
#include "toolkit/GatherJob.h"
#include "toolkit/ImportGuard.h"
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
    gui::NameControls(controls_, MainControlNames());
    OptEXTRACT.SetHint(ExtractHint);
    OptIMPORT.SetHint(ImportHint);

    OnCreate = [this] { FormCreate(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    OnQueryEndSession = [this](bool& canEnd) { FormQueryEndSession(canEnd); };
    OnEndSession = [this] { FormEndSession(); };
    choices_.OnStoreFailed = [this](const std::wstring& file, const std::wstring& reason) {
        ReportStoreFailure(file, reason);
    };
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

// Runs when the form is created: opens the settings and restores the last state, raising
// the same events as user input.
void TFrmMain::FormCreate() {
    choices_.Open();
    // Both saved folders stay saved, whether or not they can be found right now.
    TxtDossZRK.SetText(choices_.Shown(FolderField::Game));
    TxtDoss.SetText(choices_.Shown(FolderField::Work));
    if (choices_.SavedOption() == L"import") {
        OptIMPORT.SetChecked(true);
    }
    if (choices_.SavedOption() == L"extract") {
        OptEXTRACT.SetChecked(true);
    }
    if (choices_.SavedMethod() == L"sfx") {
        OptSFX.SetChecked(true);
    }
    if (choices_.SavedMethod() == L"stream") {
        OptSTREAM.SetChecked(true);
    }
    FocusFirstOpenStep();
}

void TFrmMain::FocusFirstOpenStep() {
    const bool optionDone = OptEXTRACT.Checked() || OptIMPORT.Checked();
    const bool methodDone = OptSFX.Checked() || OptSTREAM.Checked();
    gui::Control* first = &LstFiles;
    if (TxtDossZRK.WideText().empty() || !optionDone) {
        // An option not chosen yet is chosen after the game folder: its field keeps the focus.
        first = &TxtDossZRK;
    } else if (TxtDoss.WideText().empty() || !methodDone) {
        first = &TxtDoss;
    }
    SetInitialFocus(*first);
}

void TFrmMain::CommitFolders() {
    for (const FolderField field : {FolderField::Game, FolderField::Work}) {
        gui::Edit& edit = FieldOf(field);
        const bool showsSaved = edit.WideText() == choices_.Shown(field);
        const std::wstring shown = choices_.Commit(field, edit.WideText());
        // The saved folder, made again, may have another short name now.
        if (showsSaved && !shown.empty()) {
            edit.SetText(shown);
        }
    }
}

void TFrmMain::ReportStoreFailure(const std::wstring& file, const std::wstring& reason) {
    ShowMessage(messages::StoreFailed(file, reason));
}

// Runs when the close box, Alt+F4 or the system asks the window to close: refused while KVB
// is busy; otherwise the folders in the fields are remembered first.
void TFrmMain::FormCloseQuery(bool& canClose) {
    if (runState_ != RunState::Idle) {
        canClose = false;
        return;
    }
    CommitFolders();
}

// Runs when a logoff or shutdown asks first: held off while the game's files are copied.
void TFrmMain::FormQueryEndSession(bool& canEnd) {
    canEnd = SessionEndHeldOffReason(runState_) == nullptr;
}

// Runs when the user logs off or the system shuts down: the process may end right after.
void TFrmMain::FormEndSession() {
    CommitFolders();
}

// Runs when Quit is pressed: refused, silently, while KVB is busy.
void TFrmMain::CmdQuitClick() {
    if (runState_ != RunState::Idle) {
        return;
    }
    CommitFolders();
    choices_.Release();
    gui::Application::Instance().Terminate();
}

std::string TFrmMain::ActionState() {
    if (runState_ != RunState::Idle) {
        return running_ == ToolOption::Import ? action_state::Importing : action_state::Extracting;
    }
    switch (action_) {
    case ToolOption::Extract:
        return action_state::Extract;
    case ToolOption::Import:
        return action_state::Import;
    case ToolOption::None:
        break;
    }
    return action_state::Initial;
}

void TFrmMain::ShowRunState() {
    CmdStart.SetText(ActionState());
    CmdStart.SetEnabled(runState_ == RunState::Idle);
}

void TFrmMain::SetRunState(RunState state, ToolOption operation) {
    if (const wchar_t* reason = SessionEndHeldOffReason(state)) {
        host_.HoldOffSessionEnd(Handle(), reason);
    } else if (SessionEndHeldOffReason(runState_)) {
        host_.AllowSessionEnd(Handle());
    }
    runState_ = state;
    running_ = operation;
    ShowRunState();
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
    ChooseFolder(FolderField::Game, typed);
    SayWhenEmptied(TxtDossZRK, typed);
}

void TFrmMain::SayWhenEmptied(gui::Edit& field, const std::wstring& typed) {
    if (!typed.empty() && field.WideText().empty()) {
        folderHint_.Show(field, messages::NoSuchFolderTitle, messages::NoSuchFolder(typed));
    }
}

void TFrmMain::CheckGameFolder() {
    const std::wstring text = TxtDossZRK.WideText();
    if (text.empty() || runState_ != RunState::Idle) {
        return;
    }
    const std::wstring game = text + (text.ends_with(L'\\') ? L"" : L"\\");
    if (host_.FileExists(game + LookupTablePath(BankKind::Sfx)) ||
        host_.FileExists(game + LookupTablePath(BankKind::Stream))) {
        return;
    }
    folderHint_.Show(TxtDossZRK, messages::GameFolderHintTitle, messages::GameFolderHintText);
}

std::wstring TFrmMain::PickFolder(const std::string& title, FolderField field) {
    const std::wstring named = choices_.Named(field, FieldOf(field).WideText());
    std::wstring folder = host_.FolderExists(named) ? named : std::wstring();
    gui::Application::Instance().HideBalloons();
    if (auto chosen = host_.BrowseForFolder(gui::Application::Instance().Handle(), title, folder)) {
        folder = *chosen;
    }
    return folder;
}

// Runs when the step 1 "..." button is pressed.
void TFrmMain::CmdParcourClick() {
    const std::wstring folder = PickFolder(GameFolderTitle, FolderField::Game);
    if (!folder.empty()) {
        ChooseFolder(FolderField::Game, folder);
    }
}

void TFrmMain::ChooseFolder(FolderField field, const std::wstring& folder) {
    // Shown whole even where it does not fit the code page, for the start button to refuse by
    // name.
    FieldOf(field).SetText(choices_.Commit(field, folder));
    if (field == FolderField::Game) {
        CheckGameFolder();
    }
}

// Runs when the step 1 "GO" button is pressed.
void TFrmMain::CmdGoDossZRKClick() {
    host_.RunShell(nullptr, "explore", TxtDossZRK.WideText(), "", ShowCommand::Normal);
}

void TFrmMain::ChooseOption(ToolOption option) {
    GP3.SetVisible(true);
    GPX.SetVisible(true);
    // During a run the button goes on showing the run; it shows this operation once it ends.
    action_ = option;
    ShowRunState();
    choices_.ChooseOption(option == ToolOption::Import ? L"import" : L"extract");
}

// Runs when Extract is checked.
void TFrmMain::OptEXTRACTClick() {
    ChooseOption(ToolOption::Extract);
}

// Runs when Import is checked.
void TFrmMain::OptIMPORTClick() {
    ChooseOption(ToolOption::Import);
}

// Runs on every change of the work folder text, keystrokes included: a keystroke stores
// nothing, as the folders a path passes through while it is typed are not the user's choice.
void TFrmMain::TxtDossChange() {}

// Runs when the work folder field gets the focus.
void TFrmMain::TxtDossEnter() {
    folderHint_.Hide();
}

// Runs when the focus leaves the work folder field.
void TFrmMain::TxtDossExit() {
    const std::wstring typed = TxtDoss.WideText();
    ChooseFolder(FolderField::Work, typed);
    SayWhenEmptied(TxtDoss, typed);
}

// Runs when the step 3 "..." button is pressed.
void TFrmMain::CmdParcour2Click() {
    const std::wstring folder = PickFolder(WorkFolderTitle, FolderField::Work);
    if (!folder.empty()) {
        ChooseFolder(FolderField::Work, folder);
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
    choices_.ChooseMethod(stored);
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
    // The button names the option chosen; a bank chosen before any option names Extract.
    if (action_ == ToolOption::None) {
        action_ = ToolOption::Extract;
        ShowRunState();
    }
    CmdStart.SetVisible(true);
    // The debug action needs a bank too, so it comes back with the start button.
    CmdDebug.SetVisible(true);
}

// Runs for every character key pressed while the list has the focus.
void TFrmMain::LstFilesKeyPress(wchar_t&) {
    CmdStart.SetVisible(true);
}

std::optional<std::wstring> TFrmMain::DroppedFolder(const std::vector<std::wstring>& paths) {
    // An empty drop (some desktops deliver one) names nothing and changes nothing.
    if (paths.empty() || paths.front().empty() || runState_ != RunState::Idle) {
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
        ChooseFolder(FolderField::Game, *folder);
    }
}

// Runs when files or folders from Explorer are dropped on step 3.
void TFrmMain::GP3DropFiles(const std::vector<std::wstring>& paths) {
    if (const auto folder = DroppedFolder(paths)) {
        ChooseFolder(FolderField::Work, *folder);
    }
}

// Runs when the start button is pressed, with the focus moved to it or without.
void TFrmMain::CmdStartClick() {
    // A notification sent to the button's parent reaches here while the button is disabled.
    if (runState_ != RunState::Idle) {
        return;
    }
    // A work folder the press makes is made first, then remembered with the game folder.
    MakeWorkFolder(host_, *this);
    CommitFolders();
    RunSelectedOperation(host_, *this);
}

void TFrmMain::OfferUnfinishedPutBack() {
    kvb::OfferUnfinishedPutBack(host_, *this, TrimTrailingSeparator(TxtDossZRK.WideText()));
}

// Runs when Debug is pressed, with the focus moved to it or without.
void TFrmMain::CmdDebugClick() {
    MakeWorkFolder(host_, *this);
    CommitFolders();
    CopyCommandLine(host_, *this);
}

std::wstring TFrmMain::GameFolderName() {
    return choices_.Named(FolderField::Game, TxtDossZRK.WideText());
}

std::wstring TFrmMain::WorkFolderName() {
    return choices_.Named(FolderField::Work, TxtDoss.WideText());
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
