#pragma once
// The unique id of an art object, through which the host keeps its name.
// Default-constructed it is empty. It resolves back to its art while the
// art is in the current document.

#include <string>

#include "kit/handles.h"

namespace kit {

class Art;

class UID {
public:
    UID() = default;
    explicit UID(ArtHandle ref) : ref_(ref) {}

    bool isEmpty() const { return ref_.empty(); }
    // Still names art in the current document.
    bool valid() const;
    Art art() const;
    std::string name() const;
    bool setName(const std::string& name);

    friend bool operator==(const UID&, const UID&) = default;

private:
    ArtHandle ref_;
};

}  // namespace kit
