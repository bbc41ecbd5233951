/*
 * Builds the tables of function pointers that acquire hands out and counts what is taken and given
 * back. The functions carry no host argument, so they find their Suites through gActive, which the
 * constructor sets and the destructor clears. Parameter descriptions live apart from any Suites,
 * in one table for the whole process: they are made, given keys, copied into a recorded action and
 * then disposed of.
 */
#include "host/suites.h"

#include <memory>

#include "kit/suites/action_manager_suite.h"
#include "kit/suites/transform_again_suite.h"
#include "kit/suites/undo_suite.h"
#include "kit/suites/unicode_string_suite.h"
#include "kit/suites/user_suite.h"
#include "host/swatches.h"
#include "host/user_suite.h"

// Gathers keys through addKey until registerEvent copies them into an action.
struct HostActionParamDescription {
    std::vector<sim::ActionKey> keys;
};

namespace sim {

namespace {

constexpr std::int32_t kNoError = 0;
constexpr std::int32_t kBadParameter = 2;

// The suites' functions are plain host functions; they act on the Suites of
// the host that is running (the latest one made).
Suites* gActive = nullptr;

// Owns each description under its own address, so a pointer from the plug-in can be looked up
// without being followed.
std::map<HostActionParamDescription*, std::unique_ptr<HostActionParamDescription>>& descriptions() {
    static std::map<HostActionParamDescription*, std::unique_ptr<HostActionParamDescription>> all;
    return all;
}

bool validUtf8(const std::string& s) {
    constexpr std::size_t bad = static_cast<std::size_t>(-1);
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The number of bytes that must follow the lead byte: E2 82 AC gives 2, and i then moves
        // on by 3.
        const std::size_t n = c < 0x80             ? 0
                              : (c & 0xE0) == 0xC0 ? 1
                              : (c & 0xF0) == 0xE0 ? 2
                              : (c & 0xF8) == 0xF0 ? 3
                                                   : bad;
        // i is below the size, so the subtraction cannot wrap. A sequence cut short stops here,
        // before s[i + k] is read: n = 2 with two bytes left is refused.
        if (n == bad || n >= s.size() - i) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

// A friend of Suites, so these static functions reach its private members while their addresses
// still fit the plain function pointers of the tables.
struct SuiteFunctions {
    static std::int32_t setTransformAgain(const void* plugin) {
        if (!gActive || !plugin) return kBadParameter;
        gActive->transformAgainTarget_ = plugin;
        return kNoError;
    }

    static std::int32_t setUndoText(const std::string& undo, const std::string& redo) {
        if (!gActive) return kBadParameter;
        // With no listener set the texts are dropped and the call still succeeds.
        if (gActive->onUndoText) gActive->onUndoText(undo, redo);
        return kNoError;
    }

    static std::int32_t fromUTF8(const std::string& utf8, std::string& out) {
        if (!validUtf8(utf8)) return kBadParameter;
        out = utf8;
        return kNoError;
    }

    static std::int32_t newParamDescription(HostActionParamDescription** out) {
        if (!out) return kBadParameter;
        auto d = std::make_unique<HostActionParamDescription>();
        *out = d.get();
        // std::move is only a cast, so d.get() still gives the key; the pointer leaves d in the
        // assignment itself.
        descriptions()[d.get()] = std::move(d);
        return kNoError;
    }

    static std::int32_t addKey(HostActionParamDescription* d, std::uint32_t key, const char* displayName,
                               std::uint32_t type, bool shown) {
        // The lookup comes before d is followed, so null or a description already disposed of
        // gives kBadParameter.
        if (!descriptions().count(d)) return kBadParameter;
        d->keys.push_back(ActionKey{key, displayName ? displayName : "", type, shown});
        return kNoError;
    }

    static std::int32_t disposeParamDescription(HostActionParamDescription* d) {
        // erase gives the number removed, so disposing of the same description twice fails the
        // second time.
        return descriptions().erase(d) ? kNoError : kBadParameter;
    }

    static std::int32_t registerEvent(const char* eventName, const char* title, std::int32_t version,
                                      std::int32_t flags, void*, const void* plugin, void*,
                                      const HostActionParamDescription* d) {
        if (!gActive || !eventName) return kBadParameter;
        RecordedAction a;
        a.eventName = eventName;
        a.title = title ? title : "";
        a.version = version;
        a.flags = flags;
        a.plugin = plugin;
        // The keys are copied, so the description can be disposed of once this returns. Without a
        // description the action has no keys.
        if (d) a.keys = d->keys;
        gActive->actions_.push_back(std::move(a));
        return kNoError;
    }
};

namespace {

const HostTransformAgainSuite kTransformAgain{&SuiteFunctions::setTransformAgain};
const HostUndoSuite kUndo{&SuiteFunctions::setUndoText};
const HostUnicodeStringSuite kUnicodeString{&SuiteFunctions::fromUTF8};
// The entries are filled by position, so their order must match the members of
// HostActionManagerSuite.
const HostActionManagerSuite kActionManager{&SuiteFunctions::newParamDescription, &SuiteFunctions::addKey,
                                          &SuiteFunctions::disposeParamDescription,
                                          &SuiteFunctions::registerEvent};

}  // namespace

Suites::Suites() {
    offered_[HostTransformAgainSuite::name] = {HostTransformAgainSuite::version, &kTransformAgain};
    offered_[HostUndoSuite::name] = {HostUndoSuite::version, &kUndo};
    offered_[HostUserSuite::name] = {HostUserSuite::version, makeUserSuite()};
    offered_[HostUnicodeStringSuite::name] = {HostUnicodeStringSuite::version, &kUnicodeString};
    offered_[HostActionManagerSuite::name] = {HostActionManagerSuite::version, &kActionManager};
    offered_[HostGradientSuite::name] = {HostGradientSuite::version, gradientSuite()};
    offered_[HostSwatchGroupSuite::name] = {HostSwatchGroupSuite::version, swatchGroupSuite()};
    offered_[HostSwatchListSuite::name] = {HostSwatchListSuite::version, swatchListSuite()};
    offered_[HostPathStyleSuite::name] = {HostPathStyleSuite::version, pathStyleSuite()};
    // The latest Suites made takes over, even while an earlier one still lives.
    gActive = this;
}

Suites::~Suites() {
    // An older Suites that goes away must not cut off a newer one that has taken its place.
    if (gActive == this) gActive = nullptr;
}

const void* Suites::acquire(const std::string& name, std::int32_t version) {
    auto it = offered_.find(name);
    // A refused request leaves before the count, so only tables really handed out need a release.
    if (it == offered_.end() || withheld_.count(name) || it->second.version != version) return nullptr;
    ++acquired_[name];
    return it->second.table;
}

void Suites::release(const std::string& name, std::int32_t version) {
    auto it = offered_.find(name);
    // Withholding is not asked about here: a suite withheld after it was acquired can still be
    // released and counted.
    if (it == offered_.end() || it->second.version != version) return;
    ++released_[name];
}

void Suites::withhold(const std::string& name) { withheld_.insert(name); }

void Suites::offer(const std::string& name) { withheld_.erase(name); }

std::int32_t Suites::acquireCount(const std::string& name) const {
    auto it = acquired_.find(name);
    return it == acquired_.end() ? 0 : it->second;
}

std::int32_t Suites::releaseCount(const std::string& name) const {
    auto it = released_.find(name);
    return it == released_.end() ? 0 : it->second;
}

std::int32_t Suites::outstanding(const std::string& name) const { return acquireCount(name) - releaseCount(name); }

std::int32_t Suites::outstanding() const {
    std::int32_t n = 0;
    // Walks the acquired suites only, so a release of a suite never acquired does not lower the
    // total. Three acquires and one release of one suite, with one of each for another, give 2.
    for (const auto& [name, count] : acquired_) n += count - releaseCount(name);
    return n;
}

std::size_t Suites::liveParamDescriptions() const { return descriptions().size(); }

}  // namespace sim
