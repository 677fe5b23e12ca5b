#pragma once
// The main window: five steps and four buttons, and the handlers behind them.
#include "gui/BalloonTip.h"
#include "gui/Button.h"
#include "gui/ControlTable.h"
#include "gui/Edit.h"
#include "gui/Form.h"
#include "gui/GroupBox.h"
#include "gui/ListBox.h"
#include "gui/RadioButton.h"
#include "host/Host.h"
#include "mainform/Choices.h"
#include "paths/PathHelpers.h"
#include "toolkit/ToolCommand.h"
#include "toolkit/ToolView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvb {

class TFrmMain : public gui::Form, private ToolView {
public:
    explicit TFrmMain(Host& host);

    // The box CmdAbout shows; it is created after this form.
    void SetAboutBox(gui::Form& about) { aboutBox_ = &about; }
    // At the start: a put-back of the game's originals that was cut short is offered again.
    void OfferUnfinishedPutBack();

    // The start button's caption, as KVB's state gives it.
    std::string ActionState() override;
    const Settings* SettingsFile() const { return choices_.File(); }
    RunState CurrentRunState() const { return runState_; }
    // The balloon under a folder field: the game folder does not look like the game's, or
    // leaving a field emptied it.
    const gui::BalloonTip& FolderHint() const { return folderHint_; }

    void FormCreate();
    void FormCloseQuery(bool& canClose);
    void FormQueryEndSession(bool& canEnd);
    void FormEndSession();
    void CmdQuitClick();

    void TxtDossZRKChange();
    void TxtDossZRKEnter();
    void TxtDossZRKExit();
    void CmdParcourClick();
    void CmdGoDossZRKClick();

    void OptEXTRACTClick();
    void OptIMPORTClick();

    void TxtDossChange();
    void TxtDossEnter();
    void TxtDossExit();
    void CmdParcour2Click();
    void CmdGoDossClick();

    void OptSTREAMClick();
    void OptSFXClick();

    void LstFilesClick();
    void LstFilesKeyPress(wchar_t& key);

    void GP1DropFiles(const std::vector<std::wstring>& paths);
    void GP3DropFiles(const std::vector<std::wstring>& paths);

    void CmdStartClick();
    void CmdDebugClick();
    void CmdAboutClick();

private:
    Host& host_;
    gui::ControlSet controls_;

public:
    gui::GroupBox& GP1;
    gui::Edit& TxtDossZRK;
    gui::Button& CmdParcour;
    gui::Button& CmdGoDossZRK;
    gui::GroupBox& GP2;
    gui::RadioButton& OptEXTRACT;
    gui::RadioButton& OptIMPORT;
    gui::GroupBox& GP3;
    gui::Edit& TxtDoss;
    gui::Button& CmdParcour2;
    gui::Button& CmdGoDoss;
    gui::GroupBox& GPX;
    gui::RadioButton& OptSTREAM;
    gui::RadioButton& OptSFX;
    gui::GroupBox& GP5;
    gui::ListBox& LstFiles;
    gui::Button& CmdStart;
    gui::Button& CmdDebug;
    gui::Button& CmdAbout;
    gui::Button& CmdQuit;

private:
    // What the toolkit driver reads and changes of this window.
    WindowRef Owner() override { return Handle(); }
    std::wstring GameFolderText() override { return TxtDossZRK.WideText(); }
    std::wstring WorkFolderText() override { return TxtDoss.WideText(); }
    std::wstring GameFolderName() override;
    std::wstring WorkFolderName() override;
    bool SfxChecked() override { return OptSFX.Checked(); }
    std::optional<std::wstring> SelectedBank() override;
    void SetRunState(RunState state, ToolOption operation) override;
    bool ParkFocusOffStart() override;
    void ReturnParkedFocus() override;
    void ProcessMessages() override;
    void ShowMessage(const std::wstring& text) override;
    bool AskYesNo(const std::wstring& text) override;

    void ChooseOption(ToolOption option);
    void ChooseMethod(ToolMethod method, const wchar_t* stored);
    // The caption and the start button as the run state and the chosen operation give them.
    void ShowRunState();
    // The first step not done takes the focus, or the list once all are; never a radio button
    // that is not checked, which a stray Space would check.
    void FocusFirstOpenStep();
    // The folder the picker leaves: the chosen one, or after cancel the one the field stands
    // for when it exists and the empty text otherwise.
    std::wstring PickFolder(const std::string& title, FolderField field);
    // The user commits a folder in step 1 or step 3: the field shows its short form, or is
    // emptied when it names no folder, and the choices remember it.
    void ChooseFolder(FolderField field, const std::wstring& folder);
    // Both fields' folders committed as they stand, without leaving them: Start, Debug,
    // closing, a logoff.
    void CommitFolders();
    void ReportStoreFailure(const std::wstring& file, const std::wstring& reason);
    gui::Edit& FieldOf(FolderField field) {
        return field == FolderField::Game ? TxtDossZRK : TxtDoss;
    }
    // The folder a drop stands for: its first item, or the folder that holds it when it is a
    // file, a shortcut's target taken for the shortcut; nothing while the toolkit runs.
    std::optional<std::wstring> DroppedFolder(const std::vector<std::wstring>& paths);
    // Says at once, under the field, when the game folder holds none of the game's lookup
    // tables; a hint only, nothing is refused for it.
    void CheckGameFolder();
    // Says, under the field, what was typed and that no such folder exists, when leaving the
    // field has emptied it.
    void SayWhenEmptied(gui::Edit& field, const std::wstring& typed);

    Choices choices_{host_};
    // What the start button runs when pressed: none until an option or a bank is chosen.
    ToolOption action_ = ToolOption::None;
    RunState runState_ = RunState::Idle;
    ToolOption running_ = ToolOption::None;
    gui::Form* aboutBox_ = nullptr;
    gui::BalloonTip folderHint_{*this};
};

} // namespace kvb
