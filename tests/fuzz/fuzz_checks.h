#pragma once

#include <string>

#include "run_support.h"

// Checks of a triangulation that do not come from the reference method.
namespace FuzzChecks {

// Watches every circumcircle test the reference method makes while it lives
// and holds each to the exact in-circle predicate. A test is clear when the
// exact answer is farther from a tie than the rounding of the method's own
// double arithmetic could reach, by a wide margin; a run all of whose tests
// are clear is in general position for the method.
class TestWatch {
public:
    TestWatch();
    ~TestWatch();
    TestWatch(const TestWatch&) = delete;
    TestWatch& operator=(const TestWatch&) = delete;

    // Whether every test so far was clear; after the first that is not, the
    // rest are not looked at.
    bool AllClear() const;
    // The first clear test whose answer was not the exact one, or empty.
    const std::string& Fault() const;
};

// What holds for every input: the count is CapacityFailure or within the
// table and what n points allow, and every triangle has three different
// corners in 1..n.
std::string CheckBounds(const EngineTest::Points& points, const EngineTest::Outcome& result);

// What holds when every test of the run was clear and every point lies inside
// the super-triangle: the result is part of the points' Delaunay triangulation
// (turning one way, no overlap, empty circles, no more triangles than that
// triangulation has), and every triangle of it missing beside the result is
// one the super-triangle cut off.
std::string CheckGeneralPosition(const EngineTest::Points& points, const EngineTest::Outcome& result);

// Whether the points and the super-triangle suit CheckGeneralPosition: within
// the exact predicates' range, and every point strictly inside the triangle
// (around a box a few twips across, the rounded centre can leave one out).
bool SuitsGeneralPosition(const EngineTest::Points& points, const EngineTest::Outcome& result);

// What holds for the facts the views show of a successful run, the engine's
// tables holding it: the replay of the last insertion ends in the result, one
// fan triangle per boundary edge, and the circle check and the super-triangle's
// cut account for every triangle.
std::string CheckViews(const EngineTest::Points& points, const EngineTest::Outcome& result);

}  // namespace FuzzChecks
