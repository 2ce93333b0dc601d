#include "module1.h"

#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "circumcircle.h"

namespace Module1 {

namespace {

// One directed boundary edge; a zero in either field marks it cancelled.
struct EdgeRec {
    std::int32_t From = 0;
    std::int32_t To = 0;
};

// The circle of the triangle in the same TriangleTable slot, one array per
// field so that the hole search runs straight through them. A circle depends
// only on its corners in their order, so it is computed once when the triangle
// is made and moves with it. The search reads blocks of eight slots, so the
// arrays run seven slots past the table.
double CircleX[TriangleTableLast + 8];
double CircleY[TriangleTableLast + 8];
double CircleRsqr[TriangleTableLast + 8];
bool CircleCoincident[TriangleTableLast + 1];

// live triangles whose corners share one Y; while there are none, no test shows a message
int CoincidentCount = 0;

// no squared distance is below this, so a triangle without a proper circle holds no point
constexpr double NoCircle = -std::numeric_limits<double>::infinity();

void SetTriangle(int slot, std::int32_t v1, std::int32_t v2, std::int32_t v3)
{
    TriangleTable[slot] = TriRec{v1, v2, v3};
    const PointRec& p1 = PointTable[v1];
    const PointRec& p2 = PointTable[v2];
    const PointRec& p3 = PointTable[v3];
    const detail::Circle c = detail::Circumcircle(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
    const bool proper = c.kind == detail::CircleKind::Proper;
    CircleX[slot] = proper ? c.xc : 0;
    CircleY[slot] = proper ? c.yc : 0;
    CircleRsqr[slot] = proper ? c.rsqr : NoCircle;
    CircleCoincident[slot] = c.kind == detail::CircleKind::Coincident;
    if (CircleCoincident[slot])
        ++CoincidentCount;
}

// Overwrites the triangle in slot to with the one in slot from.
void MoveTriangle(int from, int to)
{
    if (CircleCoincident[to])
        --CoincidentCount;
    TriangleTable[to] = TriangleTable[from];
    CircleX[to] = CircleX[from];
    CircleY[to] = CircleY[from];
    CircleRsqr[to] = CircleRsqr[from];
    CircleCoincident[to] = CircleCoincident[from];
}

// Whether (x, y) lies inside or on the circle of slot j, as INCIRCUM answers.
bool InCircleOfSlot(double x, double y, int j)
{
    const double dx = x - CircleX[j];
    const double dy = y - CircleY[j];
    return dx * dx + dy * dy <= CircleRsqr[j];
}

// Bit k set when the circle of slot j + k holds (x, y), for k = 0..7.
#if defined(__SSE2__)
// Two slots at a time, with the same arithmetic as one. The differences are
// taken the other way round, which rounds to the same square.
unsigned HoldMask8(double x, double y, int j)
{
    const __m128d px = _mm_set1_pd(x);
    const __m128d py = _mm_set1_pd(y);
    unsigned holds = 0;
    for (int k = 0; k < 8; k += 2) {
        const __m128d dx = _mm_sub_pd(_mm_loadu_pd(&CircleX[j + k]), px);
        const __m128d dy = _mm_sub_pd(_mm_loadu_pd(&CircleY[j + k]), py);
        const __m128d drsqr = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
        const __m128d inside = _mm_cmple_pd(drsqr, _mm_loadu_pd(&CircleRsqr[j + k]));
        holds |= static_cast<unsigned>(_mm_movemask_pd(inside)) << k;
    }
    return holds;
}
#else
unsigned HoldMask8(double x, double y, int j)
{
    unsigned holds = 0;
    for (int k = 0; k < 8; ++k)
        holds |= static_cast<unsigned>(InCircleOfSlot(x, y, j + k)) << k;
    return holds;
}
#endif

// The first slot from first to last whose circle holds (x, y), or last + 1.
int NextHit(double x, double y, int first, int last)
{
    // eight slots at a time, without a branch per slot
    for (int j = first; j <= last; j += 8) {
        unsigned holds = HoldMask8(x, y, j);
        // slots past the last are stale
        if (last - j < 7)
            holds &= (1u << (last - j + 1)) - 1;
        if (holds != 0)
            return j + std::countr_zero(holds);
    }
    return last + 1;
}

// NextHit, showing the coincident message for each such triangle it passes.
int NextHitShowingCoincident(double x, double y, int first, int last)
{
    int j = first;
    for (; j <= last; ++j) {
        if (CircleCoincident[j])
            detail::ShowCoincidentMessage();
        else if (InCircleOfSlot(x, y, j)) {
            break;
        }
    }
    return j;
}

bool FitsInt32(double v)
{
    return v >= std::numeric_limits<std::int32_t>::min()
        && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::int16_t Triangulate(std::int16_t PointCount)
{
    const int n = PointCount;
    if (n < 1 || n > MaxPoints)
        return CapacityFailure;

    std::int32_t xmin = PointTable[1].X;
    std::int32_t xmax = xmin;
    std::int32_t ymin = PointTable[1].Y;
    std::int32_t ymax = ymin;
    for (int i = 2; i <= n; ++i) {
        const PointRec& p = PointTable[i];
        if (p.X < xmin)
            xmin = p.X;
        if (p.X > xmax)
            xmax = p.X;
        if (p.Y < ymin)
            ymin = p.Y;
        if (p.Y > ymax)
            ymax = p.Y;
    }

    const double dx = static_cast<double>(std::int64_t{xmax} - xmin);
    const double dy = static_cast<double>(std::int64_t{ymax} - ymin);
    const double dmax = dx > dy ? dx : dy;
    // halves round to the even neighbour
    const double xmid = std::nearbyint(static_cast<double>(std::int64_t{xmax} + xmin) / 2);
    const double ymid = std::nearbyint(static_cast<double>(std::int64_t{ymax} + ymin) / 2);

    // the super-triangle reaches only twice the larger extent from the centre
    const double corners[3][2] = {
        {xmid - 2 * dmax, ymid - dmax},
        {xmid, ymid + 2 * dmax},
        {xmid + 2 * dmax, ymid - dmax},
    };
    for (const auto& corner : corners) {
        if (!FitsInt32(corner[0]) || !FitsInt32(corner[1]))
            return CapacityFailure;
    }
    for (int k = 0; k < 3; ++k) {
        PointTable[n + 1 + k] = PointRec{static_cast<std::int32_t>(corners[k][0]),
                                         static_cast<std::int32_t>(corners[k][1])};
    }

    CoincidentCount = 0;
    SetTriangle(1, n + 1, n + 2, n + 3);
    int TriCount = 1;

    EdgeRec EdgeBuffer[EdgeBufferLast + 1] = {};

    for (int i = 1; i <= n; ++i) {
        const PointRec& p = PointTable[i];
        int EdgeCount = 0;

        // remove every triangle whose circumcircle holds the point
        const double x = p.X;
        const double y = p.Y;
        int j = 1;
        while (j <= TriCount) {
            j = CoincidentCount == 0 ? NextHit(x, y, j, TriCount)
                                     : NextHitShowingCoincident(x, y, j, TriCount);
            if (j > TriCount)
                break;
            if (EdgeCount + 3 > EdgeBufferLast)
                return CapacityFailure;
            const TriRec& t = TriangleTable[j];
            EdgeBuffer[EdgeCount + 1] = EdgeRec{t.V1, t.V2};
            EdgeBuffer[EdgeCount + 2] = EdgeRec{t.V2, t.V3};
            EdgeBuffer[EdgeCount + 3] = EdgeRec{t.V3, t.V1};
            EdgeCount += 3;
            // the moved triangle is examined next
            MoveTriangle(TriCount, j);
            --TriCount;
        }

        // an edge shared by two removed triangles appears once each way
        for (int a = 1; a <= EdgeCount - 1; ++a) {
            EdgeRec& ea = EdgeBuffer[a];
            if (ea.From == 0 || ea.To == 0)
                continue;
            // both fields at once: a cancelled entry is zero and matches no live
            // one, and after its first match this one can match nothing further
            const auto opposite = std::bit_cast<std::uint64_t>(EdgeRec{ea.To, ea.From});
            for (int b = a + 1; b <= EdgeCount; ++b) {
                EdgeRec& eb = EdgeBuffer[b];
                if (std::bit_cast<std::uint64_t>(eb) == opposite) {
                    ea = EdgeRec{};
                    eb = EdgeRec{};
                    break;
                }
            }
        }

        // fan the hole's boundary to the new point
        for (int a = 1; a <= EdgeCount; ++a) {
            const EdgeRec& e = EdgeBuffer[a];
            if (e.From == 0 || e.To == 0)
                continue;
            if (TriCount + 1 > TriangleTableLast)
                return CapacityFailure;
            ++TriCount;
            SetTriangle(TriCount, e.From, e.To, i);
        }
    }

    // drop every triangle that uses a super-triangle corner
    int i = 0;
    while (i < TriCount) {
        ++i;
        const TriRec& t = TriangleTable[i];
        if (t.V1 > n || t.V2 > n || t.V3 > n) {
            MoveTriangle(TriCount, i);
            --i;
            --TriCount;
        }
    }
    return static_cast<std::int16_t>(TriCount);
}

}  // namespace Module1
