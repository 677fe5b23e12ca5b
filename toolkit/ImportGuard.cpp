/*
 * Wraps an import in file copies that run through RunLive, so the window stays live and the button
 * ends up reading Import again. Before the run, a plan is made, the room checked and the files
 * copied, and any refusal stops the import; after a failed run, the kept files can be copied back.
 */
#include "toolkit/ImportGuard.h"

#include "toolkit/ActionState.h"
#include "toolkit/LiveWork.h"
#include "toolkit/Messages.h"
#include "toolkit/Originals.h"

namespace kvb {

bool KeepBeforeImport(Host& host, ToolView& view, const ToolJob& job) {
    const GamePlaces places = PlacesOf(job);
    const KeepPlan plan = PlanKeeping(host, places, FilesAnImportRewrites(job.method, job.bank));
    std::wstring refusal = CheckRoom(host, places, plan);
    if (refusal.empty() && !plan.files.empty()) {
        // RunLive joins its worker before returning, so refusal can be read afterwards without a
        // lock.
        RunLive(host, view, action_state::Importing, action_state::Import,
                [&] { refusal = KeepOriginals(host, places, plan); });
    }
    if (refusal.empty()) {
        return true;
    }
    view.FocusStart();
    view.ShowMessage(refusal);
    return false;
}

void ReportFailedImport(Host& host, ToolView& view, const ToolJob& job,
                        const std::wstring& failure) {
    const GamePlaces places = PlacesOf(job);
    // Counts every kept file, also those of earlier imports of other banks; a Yes puts all of them
    // back.
    if (KeptFiles(host, places).empty()) {
        view.ShowMessage(failure);
        return;
    }
    if (!view.AskYesNo(messages::AskPutBack(failure, OriginalsFolder(places)))) {
        return;
    }
    PutBackReport report;
    RunLive(host, view, action_state::Importing, action_state::Import,
            [&] { report = PutBackOriginals(host, places); });
    view.FocusStart();
    view.ShowMessage(DescribePutBack(places, report));
}

} // namespace kvb
