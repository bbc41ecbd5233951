// sim::Host's modal-dialog calls, forwarded to the dialog registry.
#include "host/application.h"
#include "host/dialogs.h"
#include "host/host.h"

namespace sim {

// Give the answer before the act that opens the dialog, since a showing that finds none waiting is
// cancelled.
void Host::onModal(const std::string& title, const ModalResponse& response) {
    application_->dialogRegistry().respond(title, response);
}

void Host::onNextModal(const ModalResponse& response) { application_->dialogRegistry().respondNext(response); }

// A reference to the registry's list, not a snapshot.
const std::vector<ModalShowing>& Host::modalShowings() const { return application_->dialogRegistry().showings(); }

Dialogs& Host::dialogs() { return application_->dialogRegistry(); }

}  // namespace sim
