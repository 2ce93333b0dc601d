#pragma once

#include <string>

#include "run_support.h"

namespace EngineTest {

// What Validate checks beyond corner indices in 1..n.
struct Checks {
    bool turning = false;       // every triangle turns as the super-triangle does
    bool noOverlap = false;     // no two triangles share interior
    bool emptyCircles = false;  // no point lies strictly inside a circumcircle
};

// Empty when the result of triangulating the points holds up; otherwise the
// first fault found. The geometric checks need coordinates within ±2^28.
std::string Validate(const Points& points, const Outcome& result, Checks checks = {});

}  // namespace EngineTest
