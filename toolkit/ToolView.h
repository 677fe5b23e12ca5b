#pragma once
// What running the toolkit and copying its command line need of the main window.
#include "host/HostTypes.h"

#include <optional>
#include <string>

namespace kvb {

class ToolView {
public:
    virtual ~ToolView() = default;

    virtual WindowRef Owner() = 0;
    // The folder fields as the user sees them: any letter, whatever the code page holds.
    virtual std::wstring GameFolderText() = 0;
    virtual std::wstring WorkFolderText() = 0;
    virtual bool SfxChecked() = 0;
    virtual std::optional<std::wstring> SelectedBank() = 0; // none: no entry selected

    virtual std::string ActionState() = 0;
    virtual void SetActionState(const std::string& state) = 0;
    virtual void SetStartEnabled(bool enabled) = 0;
    // The keyboard focus leaves the start button before it is disabled, and comes back to it
    // when a run has ended, so Enter or Space starts the next one.
    virtual void MoveFocusOffStart() = 0;
    virtual void FocusStart() = 0;

    virtual void ProcessMessages() = 0;
    virtual void ShowMessage(const std::wstring& text) = 0;
    // A question with Yes and No: true for Yes.
    virtual bool AskYesNo(const std::wstring& text) = 0;
};

} // namespace kvb
