#pragma once
// The one narrow seam between the kit and the host. Everything in kit
// that is not a plain value type forwards through it. The host hands it over
// with the start-up message; until then (and in tests of the value types)
// it is empty and the kit answers with its documented least behaviour.

namespace kit::internal {

class DocumentHost;     // documents, art, paths, selection, dictionaries, styles, views
class ApplicationHost;  // registries, menus, suites, preferences, alerts, files, clock

struct HostSeam {
    DocumentHost* documents = nullptr;
    ApplicationHost* application = nullptr;
};

// The seam in force for this copy of the kit.
HostSeam& seam();
// Installs (or, with an empty seam, removes) the host's side.
void installSeam(const HostSeam& s);

}  // namespace kit::internal
