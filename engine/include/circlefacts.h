#pragma once

#include <vector>

#include "methodfacts.h"

// The drawing's triangles against the empty-circle rule.
namespace Module1 {

// What the drawing's triangles break of the empty-circle rule, decided
// exactly for coordinates within ±2^29 (in long double beyond).
struct CircleCheck {
    // the circle of each TriangleTable slot 1..count, in order
    std::vector<TriangleFacts> circles;
    // the points (PointTable slots) strictly inside some triangle's circle
    std::vector<int> insideACircle;
    // the points at whose place no triangle has a corner, the first at each such place
    std::vector<int> inNoTriangle;
    // the TriangleTable slots turning the other way than the super-triangle
    std::vector<int> turnedOther;
    // the TriangleTable slots whose corners lie on one line
    std::vector<int> flat;
    // the most points on one triangle's circle, its corners included
    int mostOnOneCircle = 0;
    // every point lies on one line (or at one place)
    bool allOnOneLine = false;
};

// The check of TriangleTable slots 1..count against PointTable's points 1..n.
CircleCheck CheckCircles(int n, int count);

}  // namespace Module1
