#pragma once

namespace zt {

// The conversions between radians, degrees and metres on the ground, as stored: the plot's
// arithmetic, the packet decoding and the logs' tools depend on these exact doubles, not on
// values recomputed from pi.
constexpr double DEG_TO_RAD = 0.017453292519943334;
constexpr double RAD_TO_DEG = 57.295779513082195;
// One degree of latitude on the ground; east-west widths are held in latitude-equivalent
// degrees of this length too.
constexpr double METRES_PER_DEGREE = 111319.49079327381;
constexpr double DEGREES_PER_METRE = 8.983152841195194e-06;

} // namespace zt
