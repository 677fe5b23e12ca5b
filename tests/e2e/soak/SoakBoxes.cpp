#include "tests/e2e/soak/SoakSession.h"

#include <algorithm>
#include <array>

namespace kvb::e2e::soak {
namespace {

constexpr std::array PickerTitles = {
    "Choose the folder where ZRK Velmora is installed",
    "Choose the folder where you want to export/import the SFX and streams. you will edit "
    "sounds in this folder and then reimport",
};

bool IsPicker(const MessageBoxInfo& box) {
    return std::ranges::find(PickerTitles, box.text) != PickerTitles.end();
}

// Presses the box's button; true once the box is hidden. A box answered while KVB waits in a
// dialog above it (an event that reached KVB just as the box came) goes only when that one
// has been closed too, but it is answered as soon as it hides.
bool Dismiss(const MessageBoxInfo& box, int buttonId) {
    HWND button = ::GetDlgItem(box.window, buttonId);
    return button && Click(button) && WaitUntil([&] { return !::IsWindowVisible(box.window); });
}

bool IsFolderRefusal(const std::string& text) {
    for (const char* start :
         {"The game folder ", "No game folder ", "The work folder ", "No work folder "}) {
        if (text.starts_with(start)) {
            return true;
        }
    }
    return false;
}

} // namespace

void SoakSession::CancelPickerOf(const std::string& button) {
    std::optional<MessageBoxInfo> picker;
    WaitUntil([&] {
        std::optional<MessageBoxInfo> box = WaitForMessageBox(kvb->Id(), "", 0);
        if (box && IsPicker(*box)) {
            picker = box;
        } else if (box) {
            HandleDialog(*box);
        }
        return picker || failed_;
    });
    if (!failed_ && !picker) {
        Fail("the folder picker of " + button + " did not open");
    } else if (!failed_ && !Dismiss(*picker, IDCANCEL)) {
        Fail("the folder picker of " + button + " could not be cancelled");
    }
}

void SoakSession::Settle() {
    for (int round = 0; round < 50 && !failed_ && SomethingBesideTheMainWindow(); ++round) {
        if (std::optional<MessageBoxInfo> box = WaitForMessageBox(kvb->Id(), "", 0)) {
            HandleDialog(*box);
        } else if (HWND about = WaitForWindow(kvb->Id(), "FrmAbout", 0)) {
            Note("   About closed (a key opened it)");
            if (!CloseForm(about) || !WaitUntil([&] { return !IsVisible(about); })) {
                Fail("the About box did not close");
            }
        } else {
            break; // a window of another kind (a hint, say) needs no answer
        }
    }
    // The debug button's prompt; a toolkit run beside it goes on.
    if (KillDescendantsNamed(kvb->Id(), "cmd.exe") > 0) {
        Note("   command prompt closed");
        ++tally_["command prompts"];
    }
}

bool SoakSession::SomethingBesideTheMainWindow() const {
    for (HWND window : TopLevelWindows(kvb->Id())) {
        if (window != main && ::IsWindowVisible(window)) {
            return true;
        }
    }
    return false;
}

void SoakSession::HandleDialog(const MessageBoxInfo& box) {
    if (IsPicker(box)) {
        Note("   picker cancelled (a key opened it)");
        if (!Dismiss(box, IDCANCEL)) {
            Fail("a folder picker could not be cancelled");
        }
        return;
    }
    if (box.title != KvbTitle) {
        Fail("an unexpected dialog \"" + box.title + "\": \"" + box.text + "\"");
        return;
    }
    if (box.buttonIds == std::vector<int>{IDYES, IDNO}) {
        if (!Dismiss(box, AnswerPutBack(box))) {
            Fail("the question could not be answered: \"" + box.text + "\"");
        }
        return;
    }
    Note("   box: " + box.text);
    CheckMessage(box.text);
    // The fields as the button found them: KVB waits in this box.
    if (IsFolderRefusal(box.text)) {
        const std::string expected =
            ExpectedRefusal(Text(Named("TxtDossZRK")), Text(Named("TxtDoss")), FolderExistsNow);
        if (box.text != expected) {
            Fail("the refusal is \"" + box.text + "\" where the fields give \"" + expected + "\"");
        }
    }
    if (!Dismiss(box, IDOK)) {
        Fail("a message box could not be answered: \"" + box.text + "\"");
    }
}

void SoakSession::CheckMessage(const std::string& text) {
    const std::optional<std::string> kind = KvbMessageKind(text);
    ++tally_["box: " + kind.value_or(text)];
    if (!kind) {
        Fail("a message box reports an exception: \"" + text + "\"");
    } else if (const std::optional<RunOutcome> outcome = ParseRunOutcome(text)) {
        CheckRunOutcome(*outcome);
    } else if (text.starts_with("These game files were put back into ")) {
        CheckPutBack(text);
    }
}

} // namespace kvb::e2e::soak
