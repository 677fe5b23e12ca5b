/*
 * Replays window events on a small copy of the program's state: two folder fields, an option, a
 * method and the values saved for them. Apply sends an event either to a field's text or, by way
 * of Press, Choose and CommitBoth, to Commit, which is where a new folder gets saved. Folder texts
 * are resolved by ShortForm, which asks the disk but hides the folders BeforeEvent has listed. So
 * BeforeEvent has to run before the disk changes, and Apply needs the events in the order they
 * were handled.
 */
#include "tests/e2e/soak/ChoiceModel.h"

#include <windows.h>

#include <algorithm>

namespace kvb::e2e::soak {

void FieldText::Type(unsigned character) {
    // The caret may lie before the anchor, as Select takes its two ends as they come.
    const std::size_t from = std::min(anchor, caret);
    const std::size_t to = std::max(anchor, caret);
    if (character == VK_BACK) {
        // Without a selection a backspace takes the character before the caret, and nothing at 0;
        // with one, just the selection goes.
        const std::size_t start = from == to && from > 0 ? from - 1 : from;
        text.erase(start, to - start);
        anchor = caret = start;
    } else if (character >= 0x20 && character != 0x7F) {
        text.replace(from, to - from, 1, static_cast<char>(character));
        anchor = caret = from + 1;
    }
}

void FieldText::Select(unsigned start, long end) {
    // A start of -1 drops the selection and leaves the caret where it is.
    if (start == static_cast<unsigned>(-1)) {
        anchor = caret;
        return;
    }
    // Both ends are cut to the text's length, as erase and replace in Type throw on a position
    // past it; 0 and -1 select the whole text.
    anchor = std::min<std::size_t>(start, text.size());
    caret =
        end < 0 ? text.size() : std::min<std::size_t>(static_cast<std::size_t>(end), text.size());
}

void FieldText::Key(unsigned virtualKey) {
    switch (virtualKey) {
    case VK_HOME:
        caret = 0;
        break;
    case VK_END:
        caret = text.size();
        break;
    case VK_LEFT:
    case VK_UP: // a field of one line moves as the left arrow does
        caret = caret > 0 ? caret - 1 : 0;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        caret = std::min(caret + 1, text.size());
        break;
    default:
        // Another key keeps the selection, as it returns before the anchor moves.
        return;
    }
    anchor = caret;
}

void FieldText::Set(const std::string& replacement) {
    // An equal text leaves the caret and the selection alone, so typing goes on where it was.
    if (replacement != text) {
        text = replacement;
        anchor = caret = 0;
    }
}

ChoiceModel::ChoiceModel(const StoredValues& initial, DiskView disk)
    : disk_(std::move(disk)), stored_(initial) {
    for (Folder* folder : {&game_, &work_}) {
        const std::optional<std::string>& value = stored_[folder->key];
        // The default work folder goes into value and shown but not into stored_, where the lookup
        // above leaves a missing key without a value.
        folder->value = value.value_or(folder == &work_ ? "C:\\Temp" : "");
        const std::string shortForm = ShortForm(folder->value);
        folder->shown = shortForm.empty() ? folder->value : shortForm;
        folder->field.text = folder->shown;
    }
    option_ = stored_["option"].value_or("");
    method_ = stored_["method"].value_or("");
}

std::string ChoiceModel::IdleCaption() const {
    return option_ == "extract" ? "Extract" : option_ == "import" ? "Import" : "Extract/Import";
}

bool ChoiceModel::IsField(const std::string& control) const {
    return control == "TxtDossZRK" || control == "TxtDoss";
}

ChoiceModel::Folder& ChoiceModel::Of(const std::string& control) {
    return control == "TxtDossZRK" || control == "CmdParcour" ? game_ : work_;
}

void ChoiceModel::BeforeEvent() {
    // The folder the work field names, and each of its parents that a press would make too.
    notYetMade_.clear();
    // Climbs to the first folder that exists: for C:\Mods\New with just C: on the disk, the list
    // gets C:\Mods\New and C:\Mods.
    for (std::string folder = Named(work_, work_.field.text);
         !folder.empty() && disk_.shortForm(folder).empty();) {
        notYetMade_.push_back(folder);
        const std::size_t separator = folder.find_last_of('\\');
        folder = separator == std::string::npos ? std::string() : folder.substr(0, separator);
    }
}

std::string ChoiceModel::ShortForm(const std::string& text) const {
    const std::string shortForm = text.empty() ? std::string() : disk_.shortForm(text);
    for (const std::string& folder : notYetMade_) {
        // Compared by short form, so another spelling of a listed folder is hidden too once the
        // disk has it.
        if (!shortForm.empty() && disk_.shortForm(folder) == shortForm) {
            return {};
        }
    }
    return shortForm;
}

// The text shown for the saved folder stands for its long form: C:\Mods\WORK~1 gives C:\Mods\Work.
std::string ChoiceModel::Named(const Folder& folder, const std::string& text) const {
    return !text.empty() && text == folder.shown ? folder.value : text;
}

std::string ChoiceModel::Commit(Folder& folder, const std::string& text) {
    const std::string shortForm = ShortForm(Named(folder, text));
    // A text that names no folder returns empty and keeps the saved one; the text already shown
    // returns its short form and saves nothing.
    if (shortForm.empty() || (!text.empty() && text == folder.shown)) {
        return shortForm;
    }
    folder.value = disk_.longForm(shortForm);
    folder.shown = shortForm;
    stored_[folder.key] = folder.value;
    return shortForm;
}

void ChoiceModel::Choose(Folder& folder, const std::string& text) {
    folder.field.Set(Commit(folder, text));
}

void ChoiceModel::CommitBoth() {
    for (Folder* folder : {&game_, &work_}) {
        // Read before Commit, which changes shown. A typed text stays as typed, even when it names
        // no folder, where Choose would empty the field.
        const bool showsSaved = folder->field.text == folder->shown;
        const std::string shortForm = Commit(*folder, folder->field.text);
        if (showsSaved && !shortForm.empty()) {
            folder->field.Set(shortForm);
        }
    }
}

void ChoiceModel::Check(std::string& choice, const char* key, const std::string& value) {
    if (choice != value) {
        choice = value;
        stored_[key] = value;
    }
}

void ChoiceModel::Press(const std::string& button) {
    if (button == "CmdParcour" || button == "CmdParcour2") {
        // The picker opens at the folder the field names, and is cancelled: that folder, once
        // the picker has closed.
        const Folder& folder = Of(button);
        const std::string named = Named(folder, folder.field.text);
        // Noted at the click, as the field may change before ClickDone; when empty, the picker's
        // end changes nothing.
        openPickers_[button] = ShortForm(named).empty() ? std::string() : named;
    } else if ((button == "CmdStart" && !busy_) || button == "CmdDebug") {
        notYetMade_.clear(); // the press makes the work folder first
        CommitBoth();
        if (button == "CmdStart") {
            startedOption_ = option_;
        }
    } else if (button == "CmdQuit" && !busy_) {
        CommitBoth();
    } else if (button == "OptEXTRACT" || button == "OptIMPORT") {
        Check(option_, "option", button == "OptEXTRACT" ? "extract" : "import");
    } else if (button == "OptSFX" || button == "OptSTREAM") {
        Check(method_, "method", button == "OptSFX" ? "sfx" : "stream");
    }
}

void ChoiceModel::Apply(const Happening& happening) {
    using Kind = Happening::Kind;
    switch (happening.kind) {
    case Kind::FieldLeft:
        if (IsField(happening.control)) {
            Folder& folder = Of(happening.control);
            Choose(folder, folder.field.text);
        }
        break;
    case Kind::Click:
        Press(happening.control);
        break;
    case Kind::ClickDone:
        if (const auto picker = openPickers_.find(happening.control);
            picker != openPickers_.end()) {
            if (!picker->second.empty()) {
                Choose(Of(happening.control), picker->second);
            }
            // Erased after Choose, which reads the folder from this entry by reference.
            openPickers_.erase(picker);
        }
        break;
    case Kind::Char:
        if (IsField(happening.control)) {
            Of(happening.control).field.Type(happening.code);
        }
        break;
    case Kind::Selection:
        if (IsField(happening.control)) {
            Of(happening.control).field.Select(happening.code, happening.end);
        }
        break;
    case Kind::Key:
        if (IsField(happening.control)) {
            Of(happening.control).field.Key(happening.code);
        }
        break;
    case Kind::Drop:
        // A drop during a run, or one that names nothing, changes nothing.
        if (!busy_ && !happening.folder.empty()) {
            Choose(Of(happening.control), happening.folder);
        }
        break;
    case Kind::StartEnabled:
        // A disabled start button counts as a run: Start, Quit and drops are ignored until it is
        // enabled.
        busy_ = happening.code == 0;
        break;
    case Kind::EndSession:
        CommitBoth();
        break;
    }
}

} // namespace kvb::e2e::soak
