#pragma once
// What running the toolkit and copying its command line need of the main window.
#include "host/HostTypes.h"
#include "toolkit/ActionState.h"
#include "toolkit/ToolCommand.h"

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
    // The folder a field stands for, named as the user chose it (its long form), to make it
    // and to name it in a message.
    virtual std::wstring GameFolderName() = 0;
    virtual std::wstring WorkFolderName() = 0;
    virtual bool SfxChecked() = 0;
    virtual std::optional<std::wstring> SelectedBank() = 0; // none: no entry selected

    // The start button's caption: the operation it runs, or the one running.
    virtual std::string ActionState() = 0;
    // KVB enters a stage of a run of the operation, or is idle again. The window shows it:
    // the busy caption and a disabled start button.
    virtual void SetRunState(RunState state, ToolOption operation) = 0;
    // The keyboard focus leaves the start button before it is disabled, for a place of its
    // own; true when the button had it.
    virtual bool ParkFocusOffStart() = 0;
    // When a run has ended the parked focus comes back to the start button, so Enter or Space
    // starts the next one; a focus the user moved meanwhile stays where it is.
    virtual void ReturnParkedFocus() = 0;

    virtual void ProcessMessages() = 0;
    virtual void ShowMessage(const std::wstring& text) = 0;
    // A question with Yes and No: true for Yes.
    virtual bool AskYesNo(const std::wstring& text) = 0;
};

} // namespace kvb
