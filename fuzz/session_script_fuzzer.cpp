// A session script (and the fixture art inside it) as any bytes: reading
// it and running it on a started host must never crash, hang or write a
// file; a script that reads must run or stop with a line number.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/app/session_script.h"
#include "host/application.h"
#include "host/host.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sim::SessionScript script;
    std::string error;
    if (!script.parse(text, error)) {
        check(error.rfind("line ", 0) == 0);
        return 0;
    }
    sim::Host host;
    if (script.hostVersion() > 0) host.application().setMajorVersion(script.hostVersion());
    if (script.setsClock()) host.application().setClock(script.clock());
    if (!host.start()) return 0;
    if (!script.run(host, error)) check(error.rfind("line ", 0) == 0);
    host.stop();
    for (const auto& out : script.outputs()) check(out.svg.rfind("<?xml", 0) == 0);
    return 0;
}
