#include "toolkit/Originals.h"

#include "toolkit/Messages.h"

#include <algorithm>

namespace kvb {

namespace {

constexpr wchar_t PartialEnding[] = L".kvb-partial";
constexpr std::uint64_t Megabyte = 1024 * 1024;

std::wstring Below(const std::wstring& folder, const std::wstring& relative) {
    return folder + L"\\" + relative;
}

// Each item brings its own line break in front, so the list starts on the line below its heading.
std::wstring Lines(const std::vector<std::wstring>& items) {
    std::wstring text;
    for (const std::wstring& item : items) {
        text += L"\n" + item;
    }
    return text;
}

// A folder or file as messages name it: by its long name where it has one. The toolkit and
// the copies keep the short form the fields hand over.
std::wstring ForUser(Host& host, const std::wstring& path) {
    const std::wstring longName = host.LongPath(path);
    return longName.empty() ? path : longName;
}

// originals\ may not exist yet: the work folder's long name, and the name below it.
std::wstring OriginalsForUser(Host& host, const GamePlaces& places) {
    return Below(ForUser(host, places.work), L"originals");
}

} // namespace

GamePlaces PlacesOf(const ToolJob& job) {
    return {job.game, job.work};
}

std::wstring OriginalsFolder(const GamePlaces& places) {
    return Below(places.work, L"originals");
}

// The same relative path serves both sides: bank A of the Sfx method is audio\SFX\A below the game
// folder and originals\audio\SFX\A below the work folder.
std::vector<std::wstring> FilesAnImportRewrites(ToolMethod method, const std::wstring& bank) {
    if (method == ToolMethod::Sfx) {
        return {L"audio\\SFX\\" + bank, L"audio\\CONFIG\\BankLkup.dat"};
    }
    return {L"audio\\streams\\" + bank, L"audio\\CONFIG\\TrakLkup.dat"};
}

KeepPlan PlanKeeping(Host& host, const GamePlaces& places, const std::vector<std::wstring>& files) {
    KeepPlan plan;
    const std::wstring originals = OriginalsFolder(places);
    for (const std::wstring& file : files) {
        const auto size = host.FileSize(Below(places.game, file));
        // Without the second test, a later import would keep an already rewritten file as the
        // original.
        if (size && !host.FileExists(Below(originals, file))) {
            plan.files.push_back(file);
            plan.bytes += *size;
        }
    }
    return plan;
}

std::wstring CheckRoom(Host& host, const GamePlaces& places, const KeepPlan& plan) {
    if (plan.files.empty()) {
        return {};
    }
    const auto room = host.FreeSpace(places.work);
    // An exact fit passes.
    if (!room || *room >= plan.bytes) {
        return {};
    }
    // The need is rounded up and the room down, so the message never shows two equal numbers: 5.5
    // MB needed with 5.25 MB free reads as 6 against 5.
    const auto roundUp = [](std::uint64_t bytes) { return (bytes + Megabyte - 1) / Megabyte; };
    return messages::NoRoomForOriginals(ForUser(host, places.work), roundUp(plan.bytes),
                                        *room / Megabyte);
}

std::wstring KeepOriginals(Host& host, const GamePlaces& places, const KeepPlan& plan) {
    const std::wstring originals = OriginalsFolder(places);
    for (const std::wstring& file : plan.files) {
        const std::wstring source = Below(places.game, file);
        const FileCopyResult copy = host.CopyFileChecked(source, Below(originals, file));
        if (!copy.copied) {
            // Files copied before this one stay in originals\, and the next plan leaves them out.
            return messages::CannotKeepOriginal(ForUser(host, source),
                                                OriginalsForUser(host, places), copy.error);
        }
    }
    return {};
}

std::vector<std::wstring> KeptFiles(Host& host, const GamePlaces& places) {
    std::vector<std::wstring> kept = host.FilesUnder(OriginalsFolder(places));
    // A copy cut short by a crash is no original.
    std::erase_if(kept, [](const std::wstring& file) { return file.ends_with(PartialEnding); });
    // Sorted so that the copying and the report follow the same order on every run.
    std::sort(kept.begin(), kept.end());
    return kept;
}

PutBackReport PutBackOriginals(Host& host, const GamePlaces& places) {
    PutBackReport report;
    const std::wstring originals = OriginalsFolder(places);
    for (const std::wstring& file : KeptFiles(host, places)) {
        const FileCopyResult copy =
            host.CopyFileChecked(Below(originals, file), Below(places.game, file));
        if (copy.copied) {
            report.putBack.push_back(file);
        } else {
            // A failure does not end the loop, so one file that cannot be written does not hold
            // back the rest.
            report.failed.push_back(file + L": " + copy.error);
        }
    }
    return report;
}

std::wstring AskPutBack(Host& host, const GamePlaces& places, const std::wstring& failure) {
    return messages::AskPutBack(failure, OriginalsForUser(host, places));
}

// Empty when nothing was kept, since both lists are then empty.
std::wstring DescribePutBack(Host& host, const GamePlaces& places, const PutBackReport& report) {
    std::wstring text;
    if (!report.putBack.empty()) {
        text = messages::PutBackHeading + OriginalsForUser(host, places) + L" into " +
               ForUser(host, places.game) + L":" + Lines(report.putBack);
    }
    if (!report.failed.empty()) {
        // The blank line is added only when the list of returned files stands above.
        text += (text.empty() ? L"" : L"\n\n") + std::wstring(messages::NotPutBackHeading) +
                Lines(report.failed);
    }
    return text;
}

} // namespace kvb
