#pragma once

#include <cstdint>

#include "module1.h"

// Signs of orientation and in-circle determinants, exact in 128-bit integers
// for coordinates within ExactReach; the facts decide by them, not by the
// method's own circle test.
namespace Module1::detail {

// Beyond this a coordinate's squares and products leave 128 bits.
inline constexpr std::int64_t ExactReach = std::int64_t{1} << 29;

inline bool WithinExactReach(const PointRec& p)
{
    return p.X > -ExactReach && p.X < ExactReach && p.Y > -ExactReach && p.Y < ExactReach;
}

template <typename Number>
int Sign(Number v)
{
    return (v > 0) - (v < 0);
}

// The sign of twice the signed area of a, b, c.
template <typename Number>
int OrientSign(const PointRec& a, const PointRec& b, const PointRec& c)
{
    const Number abx = static_cast<Number>(b.X) - a.X;
    const Number aby = static_cast<Number>(b.Y) - a.Y;
    const Number acx = static_cast<Number>(c.X) - a.X;
    const Number acy = static_cast<Number>(c.Y) - a.Y;
    return Sign(abx * acy - aby * acx);
}

// The sign of the in-circle determinant of d against a, b, c: that of their
// orientation when d lies strictly inside their circle, zero on it.
template <typename Number>
int InCircleSign(const PointRec& a, const PointRec& b, const PointRec& c, const PointRec& d)
{
    const PointRec* corners[3] = {&a, &b, &c};
    Number x[3], y[3], w[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = static_cast<Number>(corners[k]->X) - d.X;
        y[k] = static_cast<Number>(corners[k]->Y) - d.Y;
        w[k] = x[k] * x[k] + y[k] * y[k];
    }
    return Sign(w[0] * (x[1] * y[2] - x[2] * y[1]) + w[1] * (x[2] * y[0] - x[0] * y[2])
                + w[2] * (x[0] * y[1] - x[1] * y[0]));
}

// Twice the signed area of a, b, c, exact.
inline __int128 TwiceArea(const PointRec& a, const PointRec& b, const PointRec& c)
{
    return (__int128{b.X} - a.X) * (__int128{c.Y} - a.Y) - (__int128{b.Y} - a.Y) * (__int128{c.X} - a.X);
}

// Both signs, exact where every point of a set lies within ExactReach, in long double beyond.
class Signs {
public:
    // for points[1..n]
    Signs(const PointRec* points, int n)
    {
        for (int i = 1; i <= n; ++i)
            exact = exact && WithinExactReach(points[i]);
    }
    int Orient(const PointRec& a, const PointRec& b, const PointRec& c) const
    {
        return exact ? OrientSign<__int128>(a, b, c) : OrientSign<long double>(a, b, c);
    }
    int InCircle(const PointRec& a, const PointRec& b, const PointRec& c, const PointRec& d) const
    {
        return exact ? InCircleSign<__int128>(a, b, c, d) : InCircleSign<long double>(a, b, c, d);
    }

private:
    bool exact = true;
};

}  // namespace Module1::detail
