// The about box's picture. The kit has no picture label yet: the box shows
// none, and the web site is reached from the documentation and support
// pages.
#include "prefs/about.h"

namespace qz {

void About::addPicture() {}

}  // namespace qz
