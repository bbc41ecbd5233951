/*
 * Takes the host's suites, gives them back, and wraps some of the calls made through them.
 * forEachSuite is the one list that acquireSuites and releaseSuites both walk, so a suite added
 * there is handled at both ends. registerActions, setUndoText and setTransformAgainTarget each
 * test their suite pointer and do nothing while it is null, so they take effect only between
 * acquiring and releasing.
 */
#include "core/state/suites.h"

#include <type_traits>
#include <vector>

#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "kit/suites/basic_suite.h"
#include "kit/suites/unicode_string_suite.h"
#include "kit/suites/user_suite.h"

namespace orv {

namespace {

// Every suite's pointer in acquisition order; its type names the suite.
template <class F>
void forEachSuite(F&& f) {
    f(suites::transformAgain);
    f(suites::undo);
    f(qz::userSuite);
    f(sHostUnicodeString);
    f(suites::gradient);
    f(suites::swatchList);
    f(suites::swatchGroup);
    f(suites::pathStyle);
    f(suites::artStyle);
    f(suites::artStyleParser);
    f(suites::actionManager);
}

// Inside the lambdas decltype gives a reference to a pointer, so the reference comes off first,
// then the pointer, then the const: const HostActionManagerSuite*& becomes HostActionManagerSuite.
template <class Pointer>
using SuiteOf = std::remove_const_t<std::remove_pointer_t<std::remove_reference_t<Pointer>>>;

// key and type are four-character texts, which registerActions packs with fourCharCode before
// handing them to the host.
struct ActionKeyDef {
    const char* key;
    const char* displayName;
    const char* type;
    bool shown;
};

struct ActionDef {
    const char* eventName;
    const char* title;
    std::vector<ActionKeyDef> keys;
};

}  // namespace

void Plugin::acquireSuites() {
    // A pointer already set (the string class's may be) is kept.
    forEachSuite([](auto& pointer) {
        if (!pointer) pointer = kit::suites::acquire<SuiteOf<decltype(pointer)>>();
    });
}

void Plugin::releaseSuites() {
    // Each pointer is cleared with its release, so nothing reaches a suite
    // the host has taken back.
    forEachSuite([](auto& pointer) {
        // A null pointer was never acquired or is already released, so a second call releases
        // nothing twice.
        if (!pointer) return;
        using Suite = SuiteOf<decltype(pointer)>;
        // The release goes by the suite's name and version, which come from the pointer's type and
        // not from its value.
        kit::suites::release(Suite::name, Suite::version);
        pointer = nullptr;
    });
}

void Plugin::registerActions() {
    const HostActionManagerSuite* am = suites::actionManager;
    if (!am) return;
    const void* reference = kitPlugin ? kitPlugin->hostReference() : nullptr;
    const ActionDef actions[] = {
        {"Kelbrun_Orvane_Project",
         "Orvane Projection",
         {{"test", "test", "strn", false},
          {"mode", "Mode:", "long", false},
          {"proj", "Projection:", "strn", true},
          {"dupl", "Duplicate:", "bool", true},
          {"crpt", "Common Ref. Pt.:", "bool", true}}},
        {"Kelbrun_Orvane_Extrude",
         "Orvane Extrude",
         {{"test", "test", "strn", false},
          {"mode", "Mode: ", "long", false},
          {"dist", "Distance: ", "real", true},
          {"angl", "Angle: ", "real", true},
          {"proj", "Projection: ", "strn", true}}},
        {"Kelbrun_Orvane_Scale",
         "Orvane Scale",
         {{"test", "test", "strn", false},
          {"mode", "Mode: ", "long", false},
          {"sclh", "Scale H: ", "strn", true},
          {"sclv", "Scale V: ", "strn", true},
          {"proj", "Projection: ", "strn", true},
          {"dupl", "Duplicate: ", "bool", true},
          {"crpt", "Common Ref. Pt.: ", "bool", true}}},
        {"Kelbrun_Orvane_Rotate",
         "Orvane Rotate",
         {{"test", "test", "strn", false},
          {"mode", "Mode: ", "long", false},
          {"rota", "Rotation: ", "real", true},
          {"proj", "Projection: ", "strn", true},
          {"dupl", "Duplicate: ", "bool", true},
          {"crpt", "Common Ref. Pt.: ", "bool", true}}},
    };
    using kit::suites::fourCharCode;
    for (const ActionDef& action : actions) {
        // Each action gets its own description, filled key by key in table order, passed to
        // registerEvent and only then disposed of, so no keys carry over from one action to the
        // next.
        HostActionParamDescription* description = nullptr;
        am->newParamDescription(&description);
        for (const ActionKeyDef& k : action.keys)
            am->addKey(description, fourCharCode(k.key), k.displayName, fourCharCode(k.type), k.shown);
        am->registerEvent(action.eventName, action.title, 1, 0, nullptr, reference, nullptr, description);
        am->disposeParamDescription(description);
    }
}

// Nothing records the actions, so playing one back does nothing.
void Plugin::onDoAction() {}

// The y axis is turned over and both coordinates are narrowed to float: the artboard point (10,
// 20) becomes the host point (10, -20).
HostPoint Plugin::toHostPoint(const kit::ArtboardPoint& p) {
    return HostPoint{static_cast<float>(p.x), static_cast<float>(-p.y)};
}

void Plugin::setUndoText(const std::string& undo, const std::string& redo) {
    if (suites::undo) suites::undo->setUndoText(undo, redo);
}

// The host is given the plug-in's own reference, so both the suite and kitPlugin must be there;
// otherwise the call is skipped.
void Plugin::setTransformAgainTarget() {
    if (suites::transformAgain && kitPlugin) suites::transformAgain->setTransformAgain(kitPlugin->hostReference());
}

}  // namespace orv
