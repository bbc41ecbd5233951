/*
 * Holds a built-in cursor type or three image ids with a hot spot, and hands all of these to the
 * host in one CursorSpec.
 */
#include "kit/cursor.h"

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit {

Cursor::Cursor(std::int32_t builtInType) : builtIn_(builtInType) {}

Cursor::Cursor(std::int64_t id1, std::int64_t id2, std::int64_t id3, const Point& hotSpot)
    : ids_{id1, id2, id3}, hotSpot_(hotSpot) {}

void Cursor::set() const {
    auto* app = internal::seam().application;
    // An empty cursor, or no host, leaves the present cursor unchanged.
    if (isEmpty() || !app) return;
    internal::CursorSpec desc;
    desc.builtInType = builtIn_;
    for (std::size_t i = 0; i < 3; ++i) desc.imageIds[i] = ids_[i];
    desc.hotX = hotSpot_.x;
    desc.hotY = hotSpot_.y;
    app->setCursor(desc);
}

}  // namespace kit
