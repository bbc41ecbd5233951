#pragma once
// The exact values behind a document's "qzOrvDataDict". The host keeps reals
// in single precision, so a reading gives each one rounded; a view rebuilt
// from a rounded tilt is another view, and every projection after it lands
// elsewhere. So the plug-in remembers, per document, the exact values it
// wrote to the entry or read from it, and a reading takes:
//   - what the plug-in holds, where the document's value is still the one
//     the plug-in last wrote or read (an undo of something else, a document
//     switched away from and back to): nothing is read afresh;
//   - else the newest exact value remembered for the document that the
//     stored value is the rounding of (an undo of a change to the value);
//   - else the stored value.
// Each group of values that belong together (the view, a common point, a
// saved view) is taken whole from one of the three. The two line settings
// the entry has no key for (joining lines, millimetre widths) are
// remembered per document too, as the document was left.

#include <array>
#include <cstdint>
#include <vector>

#include "core/state/projection_view.h"
#include "core/state/saved_view.h"
#include "kit/artboard_point.h"
#include "kit/handles.h"

namespace qz {

// The values the entry holds, as the shared state holds them.
struct DocumentValues {
    qzProjectionView view;
    std::array<double, 3> auxOffsets{};
    // Orv, left, right, top left, top right.
    std::array<kit::ArtboardPoint, 5> points{};
    std::vector<qzSavedView> savedViews;
    std::int64_t fillMode = 0;
    bool applyWeights = false;
    bool backFaces = false;
    std::array<double, 3> extrusionReals{};  // outline, detail, step

    bool operator==(const DocumentValues&) const = default;
    static DocumentValues ofGlobals();
    // The view keeps the shared state's origin, which is no document value.
    void toGlobals() const;
};

// What the plug-in holds when a document change is reported, taken before
// the handler reads the preferences again; with the settings that live in
// the shared state alone, which the preferences would set back.
struct HeldDocumentData {
    DocumentValues values;
    bool autoConcatLines = false;
    bool useMetricStrokes = false;
    static HeldDocumentData ofGlobals();
};

struct DocumentReading {
    // The document is the one last read or written.
    bool sameDocument = false;
    // The view is one the plug-in held for the document, exact.
    bool viewKept = false;
};

// After a reading that left `read` (rounded) in the shared state: puts in
// the shared state what the rules above give, and remembers it.
DocumentReading settleReading(const kit::DictHandle& document, const DocumentValues& read,
                              const HeldDocumentData& held);
// After a writing: the shared state is what the document holds.
void noteWritten(const kit::DictHandle& document);

}  // namespace qz
