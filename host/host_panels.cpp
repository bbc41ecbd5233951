// sim::Host's panel calls, forwarded to the window registry.
#include "host/application.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "host/panel_driver.h"

namespace sim {

PanelDriver Host::panel(const std::string& title) { return PanelDriver(*application_, title); }

void Host::setScaleFactor(double factor) { application_->dialogRegistry().setScaleFactor(factor); }

}  // namespace sim
