#pragma once
// The document's own axonometric set-up, kept in the entry "qzOrvDataDict"
// of the current document's dictionary and mirrored in gGlobals: the view,
// five saved views ("qzOrvViews"), three auxiliary offsets, the five common
// reference points and the extrusion settings. Reals pass through the host's
// single precision. The saved-view operations are orv::Plugin::saveFaceView
// and orv::Plugin::confirmSaveFaceView (core/plugin/plugin.h).
//
// Choices left open to us: an "qzOrvViews" array of another length is read
// into exactly five slots (a missing slot starts empty, extra elements are
// ignored), and an element key that is missing gives the field's start
// value. A document without the entry starts from the isometric view, unset
// common points, zero auxiliary offsets and five empty saved views, not
// from the previous document's. A stored tilt or turn outside 0 to 90 counts as missing.

#include <cstdint>

#include "views/held_document_data.h"

namespace qz {

inline constexpr const char* kDocumentDataEntry = "qzOrvDataDict";
inline constexpr const char* kSavedViewsKey = "qzOrvViews";
inline constexpr std::int32_t kSavedViewCount = 5;

// Without a current document both do nothing. A reading keeps the exact
// values the plug-in holds or remembers wherever the stored ones are their
// rounding (views/held_document_data.h); `held` is what the plug-in held
// before the document change was reported.
void writeDocumentData();
DocumentReading readDocumentData(const HeldDocumentData& held);
// What the plug-in holds now taken as held.
void readDocumentData();

// Pads (with start records) or cuts gGlobals.savedViews to five slots.
void keepFiveSavedViews();

// The name a slot takes when a view is stored in it; empty outside 0 to 4.
const char* savedViewName(std::int32_t slot);

}  // namespace qz
