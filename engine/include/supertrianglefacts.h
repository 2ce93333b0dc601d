#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "methodfacts.h"

// What the super-triangle's triangles, dropped from the result, cut off.
namespace Module1 {

// A part of the points' convex hull that no kept triangle covers.
struct HullGap {
    // its corners in the method's turning order
    std::vector<PointRec> corners;
    // twice its area, exact for coordinates within ±2^30
    std::int64_t twiceArea = 0;
    // with three corners: the circle through them reaches a super-triangle corner
    bool circleReachesCorner = false;
};

// The super-triangle of the run for points 1..n and what dropping its
// triangles cut off.
struct SuperTriangleCut {
    std::array<PointRec, 3> corners;
    // the run's points, slots 0..n+3, as InsertionSteps holds them
    std::vector<PointRec> points;
    // the working triangles with a super-triangle corner, which the result drops
    std::vector<TriRec> dropped;
    // the points' convex hull, its corners in the method's turning order
    std::vector<PointRec> hull;
    std::vector<HullGap> gaps;
};

// The cut of the run that triangulated PointTable slots 1..n; empty where
// ReplayLastInsertion is.
std::optional<SuperTriangleCut> CutBySuperTriangle(int n);

}  // namespace Module1
