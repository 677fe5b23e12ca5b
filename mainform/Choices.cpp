#include "mainform/Choices.h"

#include "paths/PathHelpers.h"

namespace kvb {

namespace {

constexpr wchar_t DefaultWorkFolder[] = L"C:\\Temp";

const char* KeyOf(FolderField field) {
    return field == FolderField::Game ? settings_key::GameFolder : settings_key::WorkFolder;
}

} // namespace

void Choices::Open() {
    settings_ = Settings::Open(host_);
    game_ = Restored(settings_->Read(settings_key::GameFolder, L""));
    work_ = Restored(settings_->Read(settings_key::WorkFolder, DefaultWorkFolder));
    option_ = settings_->Read(settings_key::Option, L"");
    method_ = settings_->Read(settings_key::Method, L"");
}

Choices::SavedFolder Choices::Restored(const std::wstring& value) {
    const ShortForm shortForm = ShortFormOf(host_, value);
    return {value, value.empty() || shortForm.path.empty() ? value : shortForm.path};
}

std::wstring Choices::Named(FolderField field, const std::wstring& fieldText) const {
    const SavedFolder& saved = Of(field);
    return !fieldText.empty() && fieldText == saved.shown ? saved.value : fieldText;
}

std::wstring Choices::Commit(FolderField field, const std::wstring& fieldText) {
    const std::wstring folder = Named(field, fieldText);
    const ShortForm shortForm = ShortFormOf(host_, folder);
    // A field that still shows the saved folder, or the default one, chooses nothing new.
    if (shortForm.path.empty() || (!fieldText.empty() && fieldText == Of(field).shown)) {
        return shortForm.path;
    }
    // From the short form, which names a bare drive by its root.
    const std::wstring longForm = host_.LongPath(shortForm.path);
    const std::wstring stored = !longForm.empty() && FitsCodePage(longForm) ? longForm
                                : shortForm.fits                            ? shortForm.path
                                                                            : std::wstring();
    if (!stored.empty()) {
        Of(field) = {stored, shortForm.path};
        Store(KeyOf(field), stored);
    }
    return shortForm.path;
}

void Choices::ChooseOption(const std::wstring& option) {
    option_ = option;
    Store(settings_key::Option, option);
}

void Choices::ChooseMethod(const std::wstring& method) {
    method_ = method;
    Store(settings_key::Method, method);
}

void Choices::Store(const char* key, const std::wstring& value) {
    if (!settings_) {
        return;
    }
    const StoreOutcome outcome = settings_->Store(key, value);
    if (!outcome.error.empty() && !failureSaid_) {
        failureSaid_ = true;
        if (OnStoreFailed) {
            OnStoreFailed(settings_->Path(), outcome.error);
        }
    }
}

} // namespace kvb
