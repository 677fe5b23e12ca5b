/*
 * Builds the sentences shown when keeping, recording or putting back files goes wrong or needs an
 * answer. The functions only join text: callers pass in paths and reasons, and the result travels
 * back as a refusal or failure string, where empty means success. Texts that stop an import end in
 * NothingImported.
 */
#pragma once
// The texts about keeping the game's files and putting them back.
#include <string>
#include <vector>

namespace kvb::messages {

// Starts with a space because it is appended straight after a full stop, here and in KeepOne.
inline constexpr wchar_t NothingImported[] = L" Nothing was imported, so the game is unchanged.";
inline constexpr wchar_t NoRecordText[] = L"it is not a record KVB wrote";

// Each item brings its own line break in front, so the list can follow a heading directly and an
// empty list adds nothing.
inline std::wstring Lines(const std::vector<std::wstring>& items) {
    std::wstring text;
    for (const std::wstring& item : items) {
        text += L"\n" + item;
    }
    return text;
}

// The full stop after the reason is added here, so a reason reads best without one of its own.
inline std::wstring CannotLookAtGameFile(const std::wstring& file, const std::wstring& reason) {
    return L"The game's file " + file + L" could not be read: " + reason + L"." + NothingImported;
}

inline std::wstring CannotLookAtOriginal(const std::wstring& file, const std::wstring& reason) {
    return L"The kept original " + file + L" could not be read: " + reason + L"." + NothingImported;
}

inline std::wstring CannotKeepOriginal(const std::wstring& file, const std::wstring& originals,
                                       const std::wstring& reason) {
    return L"The game's file " + file + L" could not be kept in " + originals + L": " + reason +
           L"." + NothingImported;
}

// CheckRoom rounds the need up and the free space down, so the numbers never look sufficient when
// they are not: 5.2 MB needed with 5.1 MB free reads as 6 and 5.
inline std::wstring NoRoomForOriginals(const std::wstring& folder, unsigned long long neededMb,
                                       unsigned long long freeMb) {
    return L"The drive of " + folder + L" has no room to keep the game's original files: " +
           std::to_wstring(neededMb) + L" MB are needed and " + std::to_wstring(freeMb) +
           L" MB are free." + NothingImported;
}

inline std::wstring RecordUnreadable(const std::wstring& record, const std::wstring& reason) {
    return L"The record of the game's original files " + record + L" could not be read: " + reason +
           L"." + NothingImported;
}

// The folder named is the one read from the record, not the one being imported into.
inline std::wstring RecordOfAnotherGame(const std::wstring& record, const std::wstring& game) {
    return L"The record of the game's original files " + record + L" belongs to the game folder " +
           game + L"." + NothingImported;
}

// Leaves out NothingImported because SaveRecord also runs after an import and during a put-back,
// where it would be untrue; KeepOne adds it itself.
inline std::wstring RecordNotWritten(const std::wstring& record, const std::wstring& reason) {
    return L"The record of the game's original files " + record + L" could not be written: " +
           reason + L".";
}

// One line after the end message of an import.
inline std::wstring OriginalsRenewed(const std::wstring& originals) {
    return L"The game's files had changed since KVB kept them (an update or a repair): KVB "
           L"kept them anew as the originals, and set the older copies aside in " +
           originals + L".";
}

inline std::wstring AskPutBack(const std::wstring& failed, const std::wstring& game,
                               const std::vector<std::wstring>& files) {
    return failed + L"\n\nPut back these original files into the game folder " + game + L"?" +
           Lines(files);
}

inline constexpr wchar_t PutBackHeading[] = L"These game files were put back into ";
inline constexpr wchar_t NotPutBackHeading[] = L"These game files could not be put back:";

// A put-back a crash or a power cut stopped, as the next start finds it.
inline std::wstring AskFinishPutBack(const std::wstring& game,
                                     const std::vector<std::wstring>& files) {
    return L"Putting back the game's original files into " + game +
           L" was cut short. These files are not back yet:" + Lines(files) +
           L"\n\nPut them back now?";
}

} // namespace kvb::messages
