#pragma once

#include <optional>
#include <vector>

#include "methodfacts.h"

// One insertion of a run, step by step, as the method's insertion recorded it.
namespace Module1 {

// One directed edge between two points of a run.
struct EdgeFacts {
    std::int32_t from = 0;
    std::int32_t to = 0;

    bool operator==(const EdgeFacts&) const = default;
};

// The insertion of point k in a run for points 1..n, step by step. Point
// numbers are those of the run: 1..n the points, n+1..n+3 its super-triangle.
struct InsertionSteps {
    // k
    int point = 0;
    // slots 0..n+3 of the run's point table; slot 0 is unused
    std::vector<PointRec> points;
    // the run's super-triangle is not the one points 1..k-1 alone were triangulated under
    bool superTriangleMoved = false;
    // the working triangulation just before point k, super-triangle corners included
    std::vector<TriRec> before;
    // the slots of `before` (from 0) whose circles hold point k, by the inside-or-on test, ascending
    std::vector<int> conflicting;
    // for each slot of `before`, where point k lies by an exact test: 1 strictly inside its
    // circle, 0 on it, -1 outside (or no circle, its corners on one line); where this and the
    // rounded test of `conflicting` differ, the rounding decided
    std::vector<int> exactSide;
    // the hole's boundary: the edges of the conflicting triangles that no other cancels, in fan order
    std::vector<EdgeFacts> boundary;
    // whether those edges make one closed ring, as in general position
    bool oneRing = true;
    // one new triangle per boundary edge: (from, to, k)
    std::vector<TriRec> fan;
    // the working triangulation after point k
    std::vector<TriRec> after;
    // `after` without the triangles with a super-triangle corner, in the order a result leaves them
    std::vector<TriRec> result;

    int dropped() const { return static_cast<int>(after.size() - result.size()); }
};

// The insertion of point k (1..n) in the run of the press that triangulated
// PointTable slots 1..n, under that run's super-triangle, run again on copies.
// Empty when n is outside 1..MaxPoints, k outside 1..n, or the run would not
// fit the tables (a press refused for that never made it).
std::optional<InsertionSteps> InsertionOfRun(int n, int k);

// The last insertion of that press: InsertionOfRun(n, n).
std::optional<InsertionSteps> ReplayLastInsertion(int n);

// The insertion a press at `at` would make after PointTable's points 1..n: a
// dry run for points 1..n and `at` as point n+1, under the super-triangle
// that press would place. Empty where that press would be refused.
std::optional<InsertionSteps> DryRunInsertion(int n, const PointRec& at);

}  // namespace Module1
