#pragma once
// What KVB must show and keep of the user's choices, followed from what its window thread
// handled, in the order it handled it: one outcome for each happening, from the happenings
// alone. A folder is kept when the user commits it (leaving its field, a pick, a drop, Start,
// Debug, Quit, the close box, a logoff), and only a folder that exists replaces a kept one;
// the option and the method are kept when they are checked.
#include "tests/e2e/soak/SoakOracle.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvb::e2e::soak {

// A single-line edit field's text and selection, as the edit control keeps them.
struct FieldText {
    std::string text;
    std::size_t anchor = 0; // where the selection starts
    std::size_t caret = 0;  // where it ends

    void Type(unsigned character);            // WM_CHAR
    void Select(unsigned start, long end);    // EM_SETSEL
    void Key(unsigned virtualKey);            // WM_KEYDOWN that reaches the field
    void Set(const std::string& replacement); // the program sets the text
};

// One thing KVB's window thread handled, named by the control it happened to.
struct Happening {
    enum class Kind {
        FieldLeft,
        Click,
        ClickDone,
        Char,
        Selection,
        Key,
        Drop,
        StartEnabled,
        EndSession
    };
    Happening(Kind kind, std::string control, unsigned code = 0, long end = 0)
        : kind(kind), control(std::move(control)), code(code), end(end) {}

    Kind kind;
    std::string control; // the field, the button, or the field whose step took a drop
    unsigned code = 0;   // Char: the character; Key: the virtual key; Selection: its start;
                         // StartEnabled: 1 or 0
    long end = 0;        // Selection: its end
    std::string folder;  // Drop: the folder the dropped item stands for; "" for an empty drop
};

// The disk as KVB sees it: the short form of a folder text ("" when it names no folder; a
// bare drive names its root), and the long form of a short one.
struct DiskView {
    std::function<std::string(const std::string&)> shortForm;
    std::function<std::string(const std::string&)> longForm;
};

class ChoiceModel {
public:
    ChoiceModel(const StoredValues& initial, DiskView disk);

    // Before each event of the driver: a work folder that does not exist yet is made only by
    // a press of Start or Debug, so until that press it does not exist for the model either.
    void BeforeEvent();
    void Apply(const Happening& happening);
    // Quit, the close box or Alt+F4, while KVB is idle.
    void Close() { CommitBoth(); }

    const FieldText& GameField() const { return game_.field; }
    const FieldText& WorkField() const { return work_.field; }
    const std::string& Option() const { return option_; }
    const std::string& Method() const { return method_; }
    bool Busy() const { return busy_; }
    // The option checked at the last press of Start: what that press runs.
    const std::string& StartedOption() const { return startedOption_; }
    const StoredValues& Stored() const { return stored_; }
    // What the start button reads while KVB is idle.
    std::string IdleCaption() const;

private:
    struct Folder {
        const char* key;
        std::string value; // as config.ini holds it
        std::string shown; // what the field shows for it
        FieldText field;
    };
    Folder& Of(const std::string& control);
    bool IsField(const std::string& control) const;
    std::string ShortForm(const std::string& text) const;
    std::string Named(const Folder& folder, const std::string& text) const;
    std::string Commit(Folder& folder, const std::string& text);
    void Choose(Folder& folder, const std::string& text);
    void CommitBoth();
    void Check(std::string& choice, const char* key, const std::string& value);
    void Press(const std::string& button);

    DiskView disk_;
    StoredValues stored_;
    Folder game_{"dossier", {}, {}, {}};
    Folder work_{"dossexportimport", {}, {}, {}};
    std::string option_;
    std::string method_;
    bool busy_ = false;
    std::string startedOption_;
    // The folder each open picker was opened at, chosen again when its button's handling
    // returns: other input may be handled while the picker is open.
    std::map<std::string, std::string> openPickers_;
    // The folders a press of Start or Debug will make in this event, while it has not come.
    std::vector<std::string> notYetMade_;
};

} // namespace kvb::e2e::soak
