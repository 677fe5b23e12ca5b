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
#include "paths/PathHelpers.h"
#include "settings/Settings.h"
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

    std::string ActionState() override { return CmdStart.Text(); }
    const Settings* SettingsFile() const { return settings_.get(); }
    // The balloon under a folder field: the game folder does not look like the game's, or
    // leaving a field emptied it.
    const gui::BalloonTip& FolderHint() const { return folderHint_; }

    void FormCreate();
    void FormCloseQuery(bool& canClose);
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
    bool SfxChecked() override { return OptSFX.Checked(); }
    std::optional<std::wstring> SelectedBank() override;
    void SetActionState(const std::string& state) override { CmdStart.SetText(state); }
    void SetStartEnabled(bool enabled) override { CmdStart.SetEnabled(enabled); }
    bool ParkFocusOffStart() override;
    void ReturnParkedFocus() override;
    void ProcessMessages() override;
    void ShowMessage(const std::wstring& text) override;
    bool AskYesNo(const std::wstring& text) override;

    void Store(const std::string& key, const std::wstring& value);
    void ChooseMethod(ToolMethod method, const wchar_t* stored);
    // The folder text the picker leaves: the chosen path, or after cancel the text
    // itself when it names a folder and the empty text otherwise.
    std::wstring PickFolder(const std::string& title, const std::wstring& folderText);
    // What a picked or dropped folder does to step 1 and to step 3.
    void ChooseGameFolder(const std::wstring& folder);
    void ChooseWorkFolder(const std::wstring& folder);
    // The folder a drop stands for: its first item, or the folder that holds it when it is a
    // file, a shortcut's target taken for the shortcut; nothing while the toolkit runs.
    std::optional<std::wstring> DroppedFolder(const std::vector<std::wstring>& paths);
    // Says at once, under the field, when the game folder holds none of the game's lookup
    // tables; a hint only, nothing is refused for it.
    void CheckGameFolder();
    // Says, under the field, what was typed and that no such folder exists, when leaving the
    // field has emptied it.
    void SayWhenEmptied(gui::Edit& field, const std::wstring& typed);
    // Sets the field to the short form of the path (empty when it does not exist), whole even
    // where it does not fit the code page, for the start button to refuse by name.
    void ShowShortForm(gui::Edit& field, const ShortForm& form);

    std::unique_ptr<Settings> settings_;
    gui::Form* aboutBox_ = nullptr;
    bool restoring_ = false;
    gui::BalloonTip folderHint_{*this};
};

} // namespace kvb
