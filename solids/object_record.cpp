// The record of a transformation object in its plug-in group's dictionary,
// and the operations that find objects, flag them for regeneration and
// re-anchor one that is projected.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "solids/document_open.h"
#include "core/state/globals.h"
#include "core/state/stored_reals.h"
#include "kit/current_document.h"
#include "kit/dictionary.h"
#include "kit/draw.h"
#include "kit/host_app.h"

namespace orv {

using kit::Art;
using kit::ArtboardPoint;
using kit::CurrentDocument;
using kit::Array;
using kit::Dictionary;
using qz::ArtHandle;
using qz::ArtHandles;
using qz::gGlobals;
using qz::kNoArt;

namespace {

bool isPluginGroup(const Art& art) {
    return !art.isEmpty() && art.valid() && art.artType() == kit::ArtTypePluginGroup;
}

bool holdsRecord(const Art& art) { return art.dictionary().hasKey(kObjectRecordEntry); }

// The record's sub-dictionary, attached when missing; empty when neither.
Dictionary openRecord(const Art& art) {
    Dictionary dictionary = art.dictionary();
    Dictionary entry = dictionary.getDictEntry(kObjectRecordEntry);
    if (entry.valid()) return entry;
    entry = Dictionary();
    if (!dictionary.setDictEntry(kObjectRecordEntry, entry)) return Dictionary(kit::DictHandle());
    return entry;
}

ArtboardPoint anchorOffsetOf(const Dictionary& entry) {
    ArtboardPoint offset(0.0, 0.0);
    qz::readStoredReal(entry, "anchorPtOffsetX", offset.x);
    qz::readStoredReal(entry, "anchorPtOffsetY", offset.y);
    return offset;
}

// The box of the object's source art moved by its anchor offset: its
// centre is the object's anchor.
kit::ArtboardRect anchoredBox(const Art& object, const Dictionary& entry) {
    const ArtboardPoint offset = anchorOffsetOf(entry);
    return object.pluginGroup().editArt().bounds().offset(offset.x, offset.y);
}

// Whether element i of a record array holds what the host stores for v.
bool holds(const Array& a, std::int32_t i, std::int32_t v) {
    std::int32_t held = 0;
    return a.getIntegerEntry(i, held) && held == v;
}
bool holds(const Array& a, std::int32_t i, double v) {
    double held = 0.0;
    return a.getRealEntry(i, held) && qz::storedAs(v, held);
}
bool holds(const Array& a, std::int32_t i, const std::string& v) {
    std::string held;
    return a.getStringEntry(i, held) && held == v;
}

// One of the record's arrays brought to the steps' `field`: where the stored
// array holds the first steps as they are, the rest is appended to it, so a
// step added changes one element, not the whole record; otherwise it is
// stored anew. False when it held every step already.
template <class Field>
bool writeSteps(Dictionary& entry, const char* key, const std::vector<TransformStep>& steps, Field field) {
    const std::size_t count = steps.size();
    Array stored = entry.getArrayEntry(key);
    if (stored.valid()) {
        const auto held = static_cast<std::size_t>(std::max(stored.size(), 0));
        std::size_t alike = 0;
        while (alike < std::min(held, count) && holds(stored, static_cast<std::int32_t>(alike), field(steps[alike])))
            ++alike;
        if (alike == held) {
            for (std::size_t i = held; i < count; ++i) stored.appendEntry(field(steps[i]));
            return held != count;
        }
    }
    Array fresh;
    for (const TransformStep& step : steps) fresh.appendEntry(field(step));
    entry.setArrayEntry(key, fresh);
    return true;
}

// Every plug-in art of the current document that carries a record.
template <class Each>
void forEachObject(Each&& each) {
    kit::ArtList all = CurrentDocument::matchingArt(kit::ArtTypePluginGroup, false);
    for (Art* art : all) {
        if (art && holdsRecord(*art)) each(*art);
        delete art;
    }
}

}  // namespace

bool Plugin::writeObjDict(TransformRecord record, ArtHandle art) {
    const Art object(art);
    if (!documentOpen() || !isPluginGroup(object)) return false;
    Dictionary entry = openRecord(object);
    if (!entry.valid()) return false;
    const std::vector<TransformStep>& steps = record.steps;
    bool changed = writeSteps(entry, "objOperations", steps, [](const TransformStep& s) { return s.op; });
    changed |= writeSteps(entry, "operationAxis", steps, [](const TransformStep& s) { return s.axis; });
    changed |= writeSteps(entry, "objOpAmounts", steps, [](const TransformStep& s) { return s.amount; });
    changed |= writeSteps(entry, "objAmountStr", steps, [](const TransformStep& s) -> const std::string& {
        return s.text;
    });
    changed |= qz::writeChangedReal(entry, "anchorPtOffsetX", record.anchorOffset.x);
    changed |= qz::writeChangedReal(entry, "anchorPtOffsetY", record.anchorOffset.y);
    changed |= qz::writeChangedReal(entry, "movePtOffsetX", record.moveOffset.x);
    changed |= qz::writeChangedReal(entry, "movePtOffsetY", record.moveOffset.y);
    changed |= qz::writeChangedInteger(entry, "objOrientation", static_cast<std::int32_t>(record.orientation));
    changed |= qz::writeChangedReal(entry, "objExtrusion", record.extrusion);
    // A record written as it stood changes nothing, and rebuilding the
    // object would only make its art again.
    if (changed) object.pluginGroup().markDirty();
    return true;
}

TransformRecord Plugin::readObjDict(ArtHandle art, std::size_t mostSteps) {
    TransformRecord record;
    record.orientation = OrientationFront;
    record.art = art;
    const Art object(art);
    if (!documentOpen() || !isPluginGroup(object)) return record;
    const Dictionary entry = object.dictionary().getDictEntry(kObjectRecordEntry);
    if (!entry.valid()) return record;

    const Array ops = entry.getArrayEntry("objOperations");
    const Array axes = entry.getArrayEntry("operationAxis");
    const Array amounts = entry.getArrayEntry("objOpAmounts");
    const Array texts = entry.getArrayEntry("objAmountStr");
    const std::int32_t count = static_cast<std::int32_t>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(amounts.size(), 0)), mostSteps));
    record.steps.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::int32_t i = 0; i < count; ++i) {
        TransformStep step;
        ops.getIntegerEntry(i, step.op);
        axes.getIntegerEntry(i, step.axis);
        qz::readStoredReal(amounts, i, step.amount);
        texts.getStringEntry(i, step.text);
        record.steps.push_back(std::move(step));
    }
    qz::readStoredReal(entry, "anchorPtOffsetX", record.anchorOffset.x);
    qz::readStoredReal(entry, "anchorPtOffsetY", record.anchorOffset.y);
    qz::readStoredReal(entry, "movePtOffsetX", record.moveOffset.x);
    qz::readStoredReal(entry, "movePtOffsetY", record.moveOffset.y);
    std::int32_t orientation = 0;
    if (entry.getIntegerEntry("objOrientation", orientation)) record.orientation = orientation;
    qz::readStoredReal(entry, "objExtrusion", record.extrusion);
    return record;
}

// Whether the current object is set plays no part: with two objects selected
// none is current, and each must still be projected whole.
bool Plugin::hasObjDict(const Art& art) { return documentOpen() && isPluginGroup(art) && holdsRecord(art); }

bool Plugin::writeOffsets(const char* xKey, const char* yKey, const ArtboardPoint& offset, bool flag) {
    const Art object(currentRecord.art);
    if (!documentOpen() || !isPluginGroup(object)) return false;
    Dictionary entry = openRecord(object);
    if (!entry.valid()) return false;
    // Written with both coordinates even when one changed, so the record
    // keeps its keys' order; a point already stored flags nothing.
    double x = 0.0, y = 0.0;
    const bool held = entry.getRealEntry(xKey, x) && entry.getRealEntry(yKey, y) && qz::storedAs(offset.x, x) &&
                      qz::storedAs(offset.y, y);
    if (!held) {
        entry.setRealEntry(xKey, offset.x);
        entry.setRealEntry(yKey, offset.y);
        if (flag) object.pluginGroup().markDirty();
    }
    kit::draw::invalidateAllViews();
    return true;
}

bool Plugin::writeMoveOffsets(const ArtboardPoint& offset) {
    if (!writeOffsets("movePtOffsetX", "movePtOffsetY", offset, !regenerating)) return false;
    currentRecord.moveOffset = offset;
    return true;
}

void Plugin::writeAnchorOffsets(const ArtboardPoint& offset) {
    if (writeOffsets("anchorPtOffsetX", "anchorPtOffsetY", offset, true)) currentRecord.anchorOffset = offset;
}

bool Plugin::reanchorObject(Art& art, ProjectionType type, const qzProjectionView&, ArtboardPoint& target) {
    if (!hasObjDict(art)) return false;
    std::int32_t orientation = OrientationFront;
    switch (type) {
        case ProjectToTopLeft: orientation = OrientationOrvTopLeft; break;
        case ProjectToTopRight: orientation = OrientationOrvTopRight; break;
        case ProjectToLeft: orientation = OrientationOrvLeft; break;
        case ProjectToRight: orientation = OrientationOrvRight; break;
        default: break;
    }
    Dictionary entry = art.dictionary().getDictEntry(kObjectRecordEntry);
    if (!entry.valid()) {
        // A record that is no dictionary reads as the default one: it is
        // written whole in its place, so the orientation is kept.
        writeObjDict(readObjDict(art.hostArtHandle()), art.hostArtHandle());
        entry = art.dictionary().getDictEntry(kObjectRecordEntry);
    }
    // An object already on that face and at its target is left as it is:
    // its regeneration would only make its art again.
    bool changed = qz::writeChangedInteger(entry, "objOrientation", orientation);

    // The target is where the projection took the anchor, reference points
    // and all, as it takes a point of plain art: objects projected together
    // keep their layout rather than meet on one point.
    const ArtboardPoint anchor = anchoredBox(art, entry).midCenter();
    // A map about the anchor itself gives it back only to the last bits.
    const auto rounding = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); };
    if (qz::isUnsetPoint(target) || (rounding(target.x, anchor.x) && rounding(target.y, anchor.y))) target = anchor;
    if (target != anchor) {
        art.move(target, anchor, true);
        changed = true;
    }
    if (changed) art.pluginGroup().markDirty();
    return true;
}

std::optional<kit::ArtboardRect> Plugin::objectBox(const Art& art) {
    if (!hasObjDict(art)) return std::nullopt;
    return anchoredBox(art, art.dictionary().getDictEntry(kObjectRecordEntry));
}

ArtHandles Plugin::collectObjArt(bool flagForUpdate) {
    ArtHandles selected;
    if (!documentOpen()) return selected;
    forEachObject([&](Art& object) {
        if (object.selected()) selected.push_back(object.hostArtHandle());
        if (flagForUpdate && !object.locked() && !object.hidden()) object.pluginGroup().markDirty();
    });
    return selected;
}

ArtHandle Plugin::findSelectedOrvObject() {
    if (!documentOpen() || !CurrentDocument::hasSelectedArt()) {
        setObjectWidgetsEnabled(false);
        currentRecord.art = kNoArt;
        return kNoArt;
    }
    kit::ArtList selected = CurrentDocument::matchingArt(kit::ArtTypePluginGroup, true);
    int count = 0;
    ArtHandle found = kNoArt;
    for (Art* art : selected) {
        if (art && holdsRecord(*art)) {
            ++count;
            found = art->hostArtHandle();
        }
        delete art;
    }
    setObjectWidgetsEnabled(count != 0);
    currentRecord.art = count == 1 ? found : kNoArt;
    return currentRecord.art;
}

}  // namespace orv
