// How far the Transformations panel reads an object's steps: a record of
// more steps than the panel lists is read that far, shown with a message,
// and never written back, so none of its steps is lost and no act of the
// panel costs more than the steps it lists.

#include <string>

#include "core/plugin/plugin.h"
#include "kit/alerts.h"

namespace orv {

namespace {

std::string cutMessage() {
    const std::string most = std::to_string(Plugin::kMaxListedSteps);
    return "This object holds more than " + most + " steps. The Transformations panel lists the first " + most +
           " and cannot change them: the object keeps every step as it is.";
}

}  // namespace

void Plugin::takeCurrentRecord(TransformRecord record, bool tell) {
    const bool wasCut = currentRecordCut;
    currentRecordCut = record.steps.size() > kMaxListedSteps;
    if (currentRecordCut) record.steps.resize(kMaxListedSteps);
    currentRecord = std::move(record);
    if (currentRecordCut && (tell || !wasCut)) kit::alerts::message(cutMessage());
}

void Plugin::readCurrentRecord(qz::ArtHandle object) { takeCurrentRecord(readObjDict(object, kMaxListedSteps + 1), true); }

bool Plugin::currentRecordEditable() {
    if (currentRecordCut) kit::alerts::message(cutMessage());
    return !currentRecordCut;
}

}  // namespace orv
