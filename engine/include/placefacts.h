#pragma once

#include <cstdint>
#include <vector>

#include "module1.h"
#include "supertrianglefacts.h"

// Where a place lies among the drawing's triangles, and which points a
// triangle's circle holds, decided exactly for coordinates within ±2^29 (in
// long double beyond). Nothing here writes the tables.
namespace Module1 {

// The points of points[1..n] strictly inside the circle through a, b and c,
// and those on it, points at a corner's place left out; a flat triangle has
// no circle and holds none.
struct CirclePoints {
    std::vector<int> inside;
    std::vector<int> on;
};
CirclePoints PointsOfCircle(const PointRec& a, const PointRec& b, const PointRec& c, const PointRec* points, int n);

// Where a place lies in TriangleTable's triangles 1..count over PointTable's points 1..n.
struct Place {
    enum class Kind {
        InTriangle,   // strictly inside one triangle
        OnEdge,       // on a side of one triangle, or of two that share it
        AtPoint,      // at the place of a point
        InNoTriangle, // in none of them
    };
    Kind kind = Kind::InNoTriangle;
    // TriangleTable slots: the one holding it, those along the edge, or those with a corner at the point
    std::vector<int> triangles;
    // on an edge: its ends, as PointTable slots
    std::int32_t from = 0;
    std::int32_t to = 0;
    // at a point: the first PointTable slot at the place
    int point = 0;
};
Place LocatePlace(const PointRec& at, int n, int count);

// The gap of the cut (numbered from 1) that holds the place inside or on its
// outline; 0 where none does.
int GapHolding(const SuperTriangleCut& cut, const PointRec& at);

}  // namespace Module1
