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
    virtual std::string GameFolderText() = 0;
    virtual std::string WorkFolderText() = 0;
    virtual bool SfxChecked() = 0;
    virtual std::optional<std::string> SelectedBank() = 0; // none: no entry selected

    virtual std::string ActionState() = 0;
    virtual void SetActionState(const std::string& state) = 0;
    virtual void SetStartEnabled(bool enabled) = 0;

    virtual void ProcessMessages() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
};

} // namespace kvb
