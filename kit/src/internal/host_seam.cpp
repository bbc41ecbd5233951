/*
 * Holds the single HostSeam the kit shares; installSeam overwrites it whole.
 */
#include "kit/internal/host_seam.h"

namespace kit::internal {

namespace {
HostSeam gSeam;
}

HostSeam& seam() { return gSeam; }

void installSeam(const HostSeam& s) { gSeam = s; }

}  // namespace kit::internal
