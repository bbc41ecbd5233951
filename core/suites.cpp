/*
 * Fetches the host's function tables into shared pointers, gives them back at the end, and wraps a
 * few host calls made through them. acquireSuites and releaseSuites walk the same table in
 * forEachSuite, so a suite is released under the name and version it was acquired with.
 * registerActions, setUndoText and setTransformAgainTarget do nothing while their suite pointer is
 * null, so acquisition has to come first. toHostPoint stands apart and needs no suite.
 */
#include "core/suites.h"

#include <type_traits>
#include <vector>

#include "core/number_helpers.h"
#include "core/plugin.h"
#include "hdi/core/suites/basic_suite.h"
#include "hdi/core/suites/unicode_string_suite.h"
#include "hdi/core/suites/user_suite.h"

namespace orv {

namespace suites {
const AITransformAgainSuite* transformAgain = nullptr;
const AIUndoSuite* undo = nullptr;
// Held as untyped pointers, so nothing can be called through these six without a cast.
const void* gradient = nullptr;
const void* swatchList = nullptr;
const void* swatchGroup = nullptr;
const void* pathStyle = nullptr;
const void* artStyle = nullptr;
const void* artStyleParser = nullptr;
const AIActionManagerSuite* actionManager = nullptr;
}  // namespace suites

namespace {

// Every suite in acquisition order, with the pointer it is acquired into.
template <class F>
void forEachSuite(F&& f) {
    // The compiler can't check the pairing of name, version and pointer: the cast in acquireSuites
    // accepts a table of the wrong type, so each row must match its pointer's declared suite.
    f("AI Transform Again Suite", 1003, suites::transformAgain);
    f("AI Undo Suite", 1006, suites::undo);
    f("AI User Suite", 1010, qz::userSuite);
    f("AI Unicode String Suite", 1007, sAIUnicodeString);
    f("AI Gradient Suite", 1008, suites::gradient);
    f("AI Swatch List Suite", 1006, suites::swatchList);
    f("AI Swatch Group Suite", 1002, suites::swatchGroup);
    f("AI Path Style Suite", 1012, suites::pathStyle);
    f("AI Art Style Suite", 1006, suites::artStyle);
    f("AI Art Style Parser Suite", 1007, suites::artStyleParser);
    f("AI Action Manager Suite", 1004, suites::actionManager);
}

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
    forEachSuite([](const char* name, std::int32_t version, auto& pointer) {
        // The pointer type differs from row to row, and its reference is stripped so that the cast
        // yields a plain pointer. A null result leaves the row to be tried again on the next call.
        if (!pointer)
            pointer = static_cast<std::remove_reference_t<decltype(pointer)>>(hdi::core::suites::acquire(name, version));
    });
}

void Plugin::releaseSuites() {
    // Each pointer is cleared with its release, so nothing reaches a suite
    // the host has taken back.
    forEachSuite([](const char* name, std::int32_t version, auto& pointer) {
        // Skips suites that were not acquired, so a second call does nothing. A pointer already
        // set before acquireSuites ran is released here as well.
        if (!pointer) return;
        hdi::core::suites::release(name, version);
        pointer = nullptr;
    });
}

void Plugin::registerActions() {
    const AIActionManagerSuite* am = suites::actionManager;
    if (!am) return;
    // Without a kitPlugin the events are still registered, with a null reference.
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
    using hdi::core::suites::fourCharCode;
    for (const ActionDef& action : actions) {
        // Each action gets a fresh description, so the keys of one don't carry over into the next.
        AIActionParamDescription* description = nullptr;
        am->newParamDescription(&description);
        for (const ActionKeyDef& k : action.keys)
            am->addKey(description, fourCharCode(k.key), k.displayName, fourCharCode(k.type), k.shown);
        am->registerEvent(action.eventName, action.title, 1, 0, nullptr, reference, nullptr, description);
        am->disposeParamDescription(description);
    }
}

// Nothing records the actions, so playing one back does nothing.
void Plugin::onDoAction() {}

HostPoint Plugin::toHostPoint(const hdi::core::ArtboardPoint& p) {
    // The y axis is flipped and both values narrow to single precision: (10, 25.5) becomes (10,
    // -25.5), and an x of 16777217 becomes 16777216.
    return HostPoint{static_cast<float>(p.x), static_cast<float>(-p.y)};
}

void Plugin::setUndoText(const std::string& undo, const std::string& redo) {
    if (suites::undo) suites::undo->setUndoText(undo, redo);
}

void Plugin::setTransformAgainTarget() {
    // Needs both the suite and the plug-in object, and passes the same reference that
    // registerActions gives the events.
    if (suites::transformAgain && kitPlugin) suites::transformAgain->setTransformAgain(kitPlugin->hostReference());
}

}  // namespace orv
