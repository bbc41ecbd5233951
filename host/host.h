#pragma once
// sim::Host, the facade of the headless host. Tests and orvane-host act only
// through it, the way a user acts on a real host; every action enters the
// plug-in through the kit's entry point.

#include <memory>

namespace sim {

class Documents;    // host/documents.h: the document model, fixtures and inspection
class Application;  // host/application.h: message loop, registries, suites, preferences, alerts

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Documents& documents();
    Application& application();

private:
    std::unique_ptr<Documents> documents_;
    std::unique_ptr<Application> application_;
};

}  // namespace sim
