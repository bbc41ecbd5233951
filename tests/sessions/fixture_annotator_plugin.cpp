// A plug-in of the tests' own, loaded by orvane-host from its own plug-ins
// folder: one tool, "Cross", and an annotator that draws a cross, a box, a
// label and an image at the tool's cursor, so a session can show what the
// annotation overlay holds.
#include <memory>

#include "kit/annotator.h"
#include "kit/current_document.h"
#include "kit/draw.h"
#include "kit/entry_point.h"
#include "kit/internal/host_message.h"
#include "kit/plugin.h"
#include "kit/tool.h"

namespace {

using namespace kit;

struct Fixture {
    kit::Plugin* kit = nullptr;
    Tool tool;
    Annotator annotator;

    void startup() {
        tool = Tool("Cross", "Cross", NewToolAnchor, NewToolAnchor, 10, 1, 2, 33);
        annotator = Annotator("cross", __Callback<Fixture>(this, &Fixture::draw));
        kit->dispatcher().addAnnotator(annotator);
    }
    void shutdown() {
        tool.destroy();
        annotator.destroy();
    }
    void draw() {
        const Point c = CurrentDocument::currentView().artboardToView(tool.cursorLocation());
        draw::setColor(Color::Red);
        draw::setLineWidth(2);
        draw::line(c.offset(-10, 0), c.offset(10, 0));
        draw::dashedLine(c.offset(0, -10), c.offset(0, 10), 4, 2);
        draw::setColor(Color::Blue.withAlpha(0.5));
        draw::rect(Rect(c.x - 20, c.y - 20, 40, 40), false);
        draw::text("cross & box", c.offset(24, 0));
        draw::pngImage(22000, c.offset(-36, -36));
    }
};

std::unique_ptr<Fixture> fixture;

const bool linked = (kit::setLinkedEntryPoint(&PluginMain), true);

}  // namespace

namespace kit::plugin {

void onLoad() {}

bool startup(kit::Plugin* plugin) {
    fixture = std::make_unique<Fixture>();
    fixture->kit = plugin;
    plugin->setName("Fixture");
    plugin->setStartupCallback(kit::__Callback<Fixture>(fixture.get(), &Fixture::startup));
    plugin->setShutdownCallback(kit::__Callback<Fixture>(fixture.get(), &Fixture::shutdown));
    return true;
}

void shutdown(kit::Plugin*) { fixture.reset(); }

}  // namespace kit::plugin
