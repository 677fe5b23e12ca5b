#include "toolkit/ImportGuard.h"

#include "toolkit/LiveWork.h"
#include "toolkit/Messages.h"
#include "toolkit/Originals.h"

namespace kvb {

bool KeepBeforeImport(Host& host, ToolView& view, const ToolJob& job) {
    const GamePlaces places = PlacesOf(job);
    const KeepPlan plan = PlanKeeping(host, places, FilesAnImportRewrites(job.method, job.bank));
    std::wstring refusal = CheckRoom(host, places, plan);
    if (refusal.empty() && !plan.files.empty()) {
        RunLive(host, view, RunState::KeepingOriginals, ToolOption::Import,
                [&] { refusal = KeepOriginals(host, places, plan); });
    }
    if (refusal.empty()) {
        return true;
    }
    view.ShowMessage(refusal);
    return false;
}

void ReportFailedImport(Host& host, ToolView& view, const ToolJob& job,
                        const std::wstring& failure) {
    const GamePlaces places = PlacesOf(job);
    if (KeptFiles(host, places).empty()) {
        view.ShowMessage(failure);
        return;
    }
    if (!view.AskYesNo(AskPutBack(host, places, failure))) {
        return;
    }
    PutBackReport report;
    RunLive(host, view, RunState::PuttingBack, ToolOption::Import,
            [&] { report = PutBackOriginals(host, places); });
    view.ShowMessage(DescribePutBack(host, places, report));
}

} // namespace kvb
