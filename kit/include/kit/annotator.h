#pragma once
// An annotator: a draw callback the host runs once per document window
// repaint ("Annotation"/"Draw") while it is enabled. Annotator is a
// shared handle like Notifier: the dispatcher keeps its own copy.

#include <memory>
#include <string>

#include "kit/callback.h"

namespace kit {

class Annotator {
public:
    Annotator() = default;  // empty
    Annotator(const std::string& name, const Callback& drawCallback);

    bool isEmpty() const { return !data_; }
    std::string name() const;
    bool enabled() const;
    void enable();
    void disable();
    // Unregisters the annotator (when it is registered) and empties the handle.
    void destroy();

    // Runs the draw callback when enabled.
    void draw() const;

    struct Data;
    const std::shared_ptr<Data>& data() const { return data_; }

private:
    std::shared_ptr<Data> data_;
};

}  // namespace kit
