#pragma once
// The user's choices in the main window (the game folder, the option, the work folder, the
// method) and the one rule of what config.ini keeps of them. A folder is stored when the user
// commits it: a pick or a drop, leaving its field, Start or Debug, closing, a logoff; never
// on a keystroke. Only a folder that exists replaces a saved one, so a drive not plugged in,
// a typing mistake or an emptied field loses nothing. The option and the method are stored
// when they are chosen.
#include "host/Host.h"
#include "settings/Settings.h"

#include <functional>
#include <memory>
#include <string>

namespace kvb {

enum class FolderField { Game, Work };

class Choices {
public:
    explicit Choices(Host& host) : host_(host) {}
    Choices(const Choices&) = delete;
    Choices& operator=(const Choices&) = delete;

    // Opens config.ini and reads what it keeps; nothing is stored by it.
    void Open();
    // Quit: nothing is read or written afterwards.
    void Release() { settings_.reset(); }
    const Settings* File() const { return settings_.get(); }

    // What a field shows for its saved folder: the short form while the folder can be found,
    // the saved text itself while it cannot.
    const std::wstring& Shown(FolderField field) const { return Of(field).shown; }
    const std::wstring& SavedOption() const { return option_; }
    const std::wstring& SavedMethod() const { return method_; }

    // The folder a field's text stands for, named as the user chose it: the saved folder
    // while the field shows it, else the text itself.
    std::wstring Named(FolderField field, const std::wstring& fieldText) const;

    // The user commits the field's text: the folder it names is stored, in its long form where
    // that fits the code page and in its short form otherwise. A field that still shows the
    // saved folder (or the default work folder) stores nothing. Returns what the field shows
    // for it: its short form, "" when the text names no folder (the saved one stays).
    std::wstring Commit(FolderField field, const std::wstring& fieldText);

    void ChooseOption(const std::wstring& option);
    void ChooseMethod(const std::wstring& method);

    // Told of the first store of the session that fails: the file and the system's reason.
    // Every later store tries again.
    std::function<void(const std::wstring& file, const std::wstring& reason)> OnStoreFailed;

private:
    struct SavedFolder {
        std::wstring value; // as config.ini holds it
        std::wstring shown;
    };
    const SavedFolder& Of(FolderField field) const {
        return field == FolderField::Game ? game_ : work_;
    }
    SavedFolder& Of(FolderField field) { return field == FolderField::Game ? game_ : work_; }
    SavedFolder Restored(const std::wstring& value);
    void Store(const char* key, const std::wstring& value);

    Host& host_;
    std::unique_ptr<Settings> settings_;
    SavedFolder game_;
    SavedFolder work_;
    std::wstring option_;
    std::wstring method_;
    bool failureSaid_ = false;
};

} // namespace kvb
