#include "circumcircle.h"

namespace Module1::detail {

namespace {

// Integer sums and differences are exact in 64 bits and then converted.
double D(std::int64_t v)
{
    return static_cast<double>(v);
}

}  // namespace

Circle Circumcircle(std::int32_t x1, std::int32_t y1,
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
        const double m2 = D(-(X3 - X2)) / D(Y3 - Y2);
        const double mx2 = D(X2 + X3) / 2;
        const double my2 = D(Y2 + Y3) / 2;
        c.xc = D(X2 + X1) / 2;
        c.yc = m2 * (c.xc - mx2) + my2;
    } else if (Y3 == Y2) {
        // edge 2-3 horizontal
        const double m1 = D(-(X2 - X1)) / D(Y2 - Y1);
        const double mx1 = D(X1 + X2) / 2;
        const double my1 = D(Y1 + Y2) / 2;
        c.xc = D(X3 + X2) / 2;
        c.yc = m1 * (c.xc - mx1) + my1;
    } else {
        const double m1 = D(-(X2 - X1)) / D(Y2 - Y1);
        const double m2 = D(-(X3 - X2)) / D(Y3 - Y2);
        const double mx1 = D(X1 + X2) / 2;
        const double mx2 = D(X2 + X3) / 2;
        const double my1 = D(Y1 + Y2) / 2;
        const double my2 = D(Y2 + Y3) / 2;
        const double divisor = m1 - m2;
        if (divisor == 0) {
            // parallel bisectors meet nowhere: nothing lies inside
            c.kind = CircleKind::Collinear;
            return c;
        }
        c.xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / divisor;
        c.yc = m1 * (c.xc - mx1) + my1;
    }

    const double rx = D(X2) - c.xc;
    const double ry = D(Y2) - c.yc;
    c.rsqr = rx * rx + ry * ry;
    return c;
}

}  // namespace Module1::detail
