// The host's own way into and out of isolation mode.
#include "kit/notifier.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace sim {

bool Host::isolate(const std::string& artName) {
    Documents& docs = *documents_;
    const ArtRef art = docs.artByName(artName);
    if (art.empty() || docs.inIsolation() || !docs.valid(art)) return false;
    docs.beginCommand();  // the host's own command, an undo step
    application_->sendNotifier(kit::BeforeIsolationModeChangedNotifier);
    if (!docs.hostEnterIsolation(art)) {
        application_->afterEvent();
        return false;
    }
    application_->sendNotifier(kit::IsolationModeChangedNotifier);
    application_->afterEvent();
    return true;
}

bool Host::leaveIsolation() {
    Documents& docs = *documents_;
    if (!docs.inIsolation()) return false;
    docs.beginCommand();
    application_->sendNotifier(kit::BeforeIsolationModeChangedNotifier);
    // The plug-in may have emptied and deleted the insertion art already.
    docs.hostExitIsolation();
    application_->sendNotifier(kit::IsolationModeChangedNotifier);
    application_->afterEvent();
    return true;
}

}  // namespace sim
