// sim::Host's tool and canvas calls, forwarded to the application.
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace sim {

bool Host::selectTool(const std::string& name) { return application_->chooseTool(name); }
bool Host::doubleClickToolInToolbox(const std::string& name) { return application_->doubleClickTool(name); }
bool Host::mouseMove(double x, double y) { return application_->track({x, y}); }
bool Host::mouseDown(double x, double y) { return application_->mouseDown({x, y}); }
bool Host::mouseDrag(double x, double y) { return application_->mouseDrag({x, y}); }
bool Host::mouseUp(double x, double y) { return application_->mouseUp({x, y}); }

// The release is sent only if the press returned true; after a false press the click ends there,
// and the result is true only when both were.
bool Host::click(double x, double y) { return mouseDown(x, y) && mouseUp(x, y); }

void Host::setModifiers(std::int32_t flags) { application_->setModifierKeys(flags); }
bool Host::spaceBar(bool down) { return application_->spaceBar(down); }
// The null pointer says that the caller named no centre.
bool Host::zoom(double z) { return application_->zoomView(z, nullptr); }

bool Host::zoom(double z, double centerX, double centerY) {
    // The centre lives only for this call, which is enough for zoomView to read it through the
    // pointer.
    const HostPoint c{centerX, centerY};
    return application_->zoomView(z, &c);
}

std::int16_t Host::currentToolNumber() const { return application_->currentToolNumber(); }
// Goes to the documents, not to the application like the other calls here.
void Host::failNextHitTest() { documents_->failNextHitTest(); }

}  // namespace sim
