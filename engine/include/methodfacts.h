#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "module1.h"

// What the insertion method did, and what the tables hold, as facts to show.
// What an insertion did is what the method's own insertion recorded while it
// ran on copies of the points (insertionfacts.h); the circle check
// (circlefacts.h) and the super-triangle's cut (supertrianglefacts.h) are
// built on those. Nothing here writes PointTable or TriangleTable or shows a
// message.
namespace Module1 {

// A triangle's corners and the circle the insertion tests it against.
struct TriangleFacts {
    PointRec corners[3];
    // false when its corners share one Y or lie on one slanted line: no point lies inside
    bool hasCircle = false;
    double centreX = 0;
    double centreY = 0;
    double radius = 0;
};

// The facts of the triangle (a, b, c) in that order.
TriangleFacts DescribeTriangle(const PointRec& a, const PointRec& b, const PointRec& c);

// The facts of TriangleTable slot `slot`, its corners read from PointTable.
TriangleFacts DescribeTableTriangle(int slot);

// The super-triangle that a run for points[1..n] places, Triangulate's too:
// centred on their bounding box, reaching twice its larger extent from the
// centre. Empty when a corner would lie beyond 32 bits.
std::optional<std::array<PointRec, 3>> SuperTriangleOf(const PointRec* points, int n);

}  // namespace Module1
