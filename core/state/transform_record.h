#pragma once
// What every subsystem knows of transformation objects.

namespace orv {

// The dictionary entry that makes a plug-in group a transformation object.
inline constexpr const char* kObjectRecordEntry = "qzOrvObjDict";

}  // namespace orv
