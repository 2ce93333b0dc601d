#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "module1.h"

// What the insertion method did, and what the tables hold, as facts to show:
// every answer here comes from running the method again on copies of the
// points, with the same circle test in the same order, so the sets are the
// method's own. Nothing here writes PointTable or TriangleTable or shows a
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

// One directed edge between two points of a run.
struct EdgeFacts {
    std::int32_t from = 0;
    std::int32_t to = 0;

    bool operator==(const EdgeFacts&) const = default;
};

// The insertion of point n, the last of a run for points 1..n, step by step.
// Point numbers are those of the run: 1..n the points, n+1..n+3 its super-triangle.
struct InsertionSteps {
    int point = 0;
    // slots 0..n+3 of the run's point table; slot 0 is unused
    std::vector<PointRec> points;
    // point n moved the super-triangle: points 1..n-1 alone were triangulated under another
    bool superTriangleMoved = false;
    // the working triangulation just before point n, super-triangle corners included
    std::vector<TriRec> before;
    // the slots of `before` (from 0) whose circles hold point n, by the inside-or-on test
    std::vector<int> conflicting;
    // the hole's boundary: the edges of the conflicting triangles that no other cancels, in fan order
    std::vector<EdgeFacts> boundary;
    // whether those edges make one closed ring, as in general position
    bool oneRing = true;
    // one new triangle per boundary edge: (from, to, n)
    std::vector<TriRec> fan;
    // the working triangulation after point n
    std::vector<TriRec> after;
    // `after` without the triangles with a super-triangle corner, in TriangleTable's order
    std::vector<TriRec> result;

    int dropped() const { return static_cast<int>(after.size() - result.size()); }
};

// The last insertion of the press that triangulated PointTable slots 1..n, run
// again on copies. Empty when n is outside 1..MaxPoints or the run would not
// fit the tables (a press refused for that never made it).
std::optional<InsertionSteps> ReplayLastInsertion(int n);

// The insertion a press at `at` would make after PointTable's points 1..n: a
// dry run for points 1..n and `at` as point n+1, under the super-triangle
// that press would place. Empty where that press would be refused.
std::optional<InsertionSteps> DryRunInsertion(int n, const PointRec& at);

// What the drawing's triangles break of the empty-circle rule, decided
// exactly for coordinates within ±2^29 (in long double beyond).
struct CircleCheck {
    // the circle of each TriangleTable slot 1..count, in order
    std::vector<TriangleFacts> circles;
    // the points (PointTable slots) strictly inside some triangle's circle
    std::vector<int> insideACircle;
    // the points that are a corner of no triangle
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
