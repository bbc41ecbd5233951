#pragma once
// Names shared with the transformation-object subsystem before it lands.

namespace orv {

// The dictionary entry that makes a plug-in group a transformation object.
inline constexpr const char* kObjectRecordEntry = "qzOrvObjDict";

}  // namespace orv
