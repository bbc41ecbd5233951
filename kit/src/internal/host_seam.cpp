#include "hdi/core/internal/host_seam.h"

namespace hdi::core::internal {

namespace {
HostSeam gSeam;
}

HostSeam& seam() { return gSeam; }

void installSeam(const HostSeam& s) { gSeam = s; }

}  // namespace hdi::core::internal
