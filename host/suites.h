#pragma once
// sim::Suites: the host suites offered by name, and what the plug-in did
// through them. A suite is offered at one version; asking for another
// version, or for a suite that is not offered (or withheld by a test), gives
// null. Every acquire and release is counted, so a test can see that each
// acquired suite was released.
//
// Offered now: "Transform Again Suite" 1003, "Undo Suite" 1006,
// "User Suite" 1010, "Unicode String Suite" 1007,
// "Action Manager Suite" 1004, "Gradient Suite" 1008, "Swatch
// Group Suite" 1002, "Swatch List Suite" 1006, "Path Style Suite"
// 1012 (host/swatches.h).

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sim {

struct ActionKey {
    std::uint32_t key = 0;
    std::string displayName;
    std::uint32_t type = 0;
    bool shown = false;
};

// A recordable action the plug-in registered with the action manager.
struct RecordedAction {
    std::string eventName;
    std::string title;
    std::int32_t version = 0;
    std::int32_t flags = 0;
    const void* plugin = nullptr;
    std::vector<ActionKey> keys;
};

class Suites {
public:
    Suites();
    ~Suites();
    Suites(const Suites&) = delete;
    Suites& operator=(const Suites&) = delete;

    const void* acquire(const std::string& name, std::int32_t version);
    void release(const std::string& name, std::int32_t version);

    // A test takes a suite away (or gives it back) before start-up.
    void withhold(const std::string& name);
    void offer(const std::string& name);

    // Acquisitions not yet released, per suite and in all.
    std::int32_t outstanding(const std::string& name) const;
    std::int32_t outstanding() const;
    std::int32_t acquireCount(const std::string& name) const;
    std::int32_t releaseCount(const std::string& name) const;

    // --- what the plug-in did through them ---
    // The plug-in reference last made the Transform Again target; null
    // when none.
    const void* transformAgainTarget() const { return transformAgainTarget_; }
    void clearTransformAgainTarget() { transformAgainTarget_ = nullptr; }
    const std::vector<RecordedAction>& actions() const { return actions_; }
    // Parameter descriptions made and not yet disposed of.
    std::size_t liveParamDescriptions() const;
    // Where the Undo suite's texts go (the documents' journal).
    std::function<void(const std::string& undo, const std::string& redo)> onUndoText;

private:
    struct Offer {
        std::int32_t version;
        const void* table;
    };
    std::map<std::string, Offer> offered_;
    std::set<std::string> withheld_;
    std::map<std::string, std::int32_t> acquired_, released_;

    const void* transformAgainTarget_ = nullptr;
    std::vector<RecordedAction> actions_;

    friend struct SuiteFunctions;
};

}  // namespace sim
