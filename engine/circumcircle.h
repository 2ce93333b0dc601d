#pragma once

#include <cstdint>

namespace Module1::detail {

// How a circle through three corners came out.
enum class CircleKind : std::uint8_t {
    Proper,      // centre and squared radius are valid
    Coincident,  // all three corners share one Y
    Collinear,   // the bisectors are parallel: corners on one slanted line
};

struct Circle {
    double xc = 0;
    double yc = 0;
    double rsqr = 0;
    CircleKind kind = CircleKind::Proper;
};

// The circle through the three corners, in the given order: the centre from
// the perpendicular bisectors of edges 1-2 and 2-3 (with their own branches
// for a horizontal edge), the squared radius measured to the second corner.
Circle Circumcircle(std::int32_t x1, std::int32_t y1,
                    std::int32_t x2, std::int32_t y2,
                    std::int32_t x3, std::int32_t y3);

// Whether (xp, yp) lies inside or on a proper circle.
inline bool InsideOrOn(const Circle& c, std::int32_t xp, std::int32_t yp)
{
    const double dx = static_cast<double>(xp) - c.xc;
    const double dy = static_cast<double>(yp) - c.yc;
    const double drsqr = dx * dx + dy * dy;
    return drsqr <= c.rsqr;
}

}  // namespace Module1::detail
