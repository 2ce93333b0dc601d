/*
 * Answers orientation and in-circle questions in integers alone, so no result is rounded. InCircle
 * and InCircleScale both start from Lift, which makes d the origin, so the scale is built from the
 * very terms of the determinant.
 */
#include "exact_predicates.h"

namespace EngineTest {

namespace {

__int128 Abs(__int128 v)
{
    return v < 0 ? -v : v;
}

// The rows of the in-circle matrix, relative to d.
struct Rows {
    __int128 x[3], y[3], w[3];
};

Rows Lift(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
          std::int64_t cx, std::int64_t cy, std::int64_t dx, std::int64_t dy)
{
    Rows r;
    const std::int64_t px[3] = {ax, bx, cx};
    const std::int64_t py[3] = {ay, by, cy};
    for (int k = 0; k < 3; ++k) {
        r.x[k] = px[k] - dx;
        r.y[k] = py[k] - dy;
        // With coordinates within ±2^28 a difference is at most 2^29, w at most 2^59 and each term
        // of the determinant at most 2^118, so their sum fits.
        r.w[k] = r.x[k] * r.x[k] + r.y[k] * r.y[k];
    }
    return r;
}

}  // namespace

__int128 Orient(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                std::int64_t cx, std::int64_t cy)
{
    return __int128{bx - ax} * (cy - ay) - __int128{by - ay} * (cx - ax);
}

__int128 InCircle(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                  std::int64_t cx, std::int64_t cy, std::int64_t dx, std::int64_t dy)
{
    const Rows r = Lift(ax, ay, bx, by, cx, cy, dx, dy);
    // For a (0, 0), b (1, 0), c (0, 1) and d (1, 1) the terms are -2, 1 and 1: zero, since d is on
    // the circle.
    return r.w[0] * (r.x[1] * r.y[2] - r.x[2] * r.y[1])
         + r.w[1] * (r.x[2] * r.y[0] - r.x[0] * r.y[2])
         + r.w[2] * (r.x[0] * r.y[1] - r.x[1] * r.y[0]);
}

__int128 InCircleScale(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                       std::int64_t cx, std::int64_t cy, std::int64_t dx, std::int64_t dy)
{
    const Rows r = Lift(ax, ay, bx, by, cx, cy, dx, dy);
    __int128 scale = 0;
    for (int k = 0; k < 3; ++k) {
        const int a = (k + 1) % 3;
        const int b = (k + 2) % 3;
        // w is a sum of squares, so only the products need Abs.
        scale += r.w[k] * (Abs(r.x[a] * r.y[b]) + Abs(r.x[b] * r.y[a]));
    }
    return scale;
}

}  // namespace EngineTest
