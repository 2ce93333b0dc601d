#pragma once

#include <cstdint>
#include <string>

#include "module1.h"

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

// Integer sums and differences are exact in 64 bits and then converted.
inline double ToDouble(std::int64_t v)
{
    return static_cast<double>(v);
}

// The circle through the three corners, in the given order: the centre from
// the perpendicular bisectors of edges 1-2 and 2-3 (with their own branches
// for a horizontal edge), the squared radius measured to the second corner.
// Inline, so that each new triangle's circle is computed where it is made.
inline Circle Circumcircle(std::int32_t x1, std::int32_t y1,
                           std::int32_t x2, std::int32_t y2,
                           std::int32_t x3, std::int32_t y3)
{
    const std::int64_t X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, X3 = x3, Y3 = y3;
    Circle c;

    // with integer corners the 1e-6 tolerance is an exact test of equal Ys
    if (Y1 == Y2 && Y2 == Y3) {
        c.kind = CircleKind::Coincident;
        return c;
    }

    if (Y2 == Y1) {
        // edge 1-2 horizontal: its bisector is the vertical through its middle
        const double m2 = ToDouble(-(X3 - X2)) / ToDouble(Y3 - Y2);
        const double mx2 = ToDouble(X2 + X3) / 2;
        const double my2 = ToDouble(Y2 + Y3) / 2;
        c.xc = ToDouble(X2 + X1) / 2;
        c.yc = m2 * (c.xc - mx2) + my2;
    } else if (Y3 == Y2) {
        // edge 2-3 horizontal
        const double m1 = ToDouble(-(X2 - X1)) / ToDouble(Y2 - Y1);
        const double mx1 = ToDouble(X1 + X2) / 2;
        const double my1 = ToDouble(Y1 + Y2) / 2;
        c.xc = ToDouble(X3 + X2) / 2;
        c.yc = m1 * (c.xc - mx1) + my1;
    } else {
        const double m1 = ToDouble(-(X2 - X1)) / ToDouble(Y2 - Y1);
        const double m2 = ToDouble(-(X3 - X2)) / ToDouble(Y3 - Y2);
        const double mx1 = ToDouble(X1 + X2) / 2;
        const double mx2 = ToDouble(X2 + X3) / 2;
        const double my1 = ToDouble(Y1 + Y2) / 2;
        const double my2 = ToDouble(Y2 + Y3) / 2;
        const double divisor = m1 - m2;
        if (divisor == 0) {
            // parallel bisectors meet nowhere: nothing lies inside
            c.kind = CircleKind::Collinear;
            return c;
        }
        c.xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / divisor;
        c.yc = m1 * (c.xc - mx1) + my1;
    }

    const double rx = ToDouble(X2) - c.xc;
    const double ry = ToDouble(Y2) - c.yc;
    c.rsqr = rx * rx + ry * ry;
    return c;
}

// Shows the coincident message to the receiver given, if it has one.
inline void ShowCoincidentMessage(const std::function<void(const std::string&)>& receiver)
{
    if (receiver) {
        // made once, so that a message costs no allocation
        static const std::string text(CoincidentMessage);
        receiver(text);
    }
}

// Shows the coincident message to whoever receives the engine's messages.
inline void ShowCoincidentMessage()
{
    ShowCoincidentMessage(ShowMessage);
}

// Whether (xp, yp) lies inside or on the circle of centre (xc, yc) and
// squared radius rsqr. The one test INCIRCUM and the hole search both decide
// by; the vector forms of the hole search make the same operations lane by lane.
inline bool InsideOrOn(double xp, double yp, double xc, double yc, double rsqr)
{
    const double dx = xp - xc;
    const double dy = yp - yc;
    return dx * dx + dy * dy <= rsqr;
}

}  // namespace Module1::detail
