#include "module1.h"

#include <cmath>
#include <limits>

#include "circumcircle.h"

namespace Module1 {

namespace {

// One directed boundary edge; a zero in either field marks it cancelled.
struct EdgeRec {
    std::int32_t From = 0;
    std::int32_t To = 0;
};

// The circle of the triangle in the same TriangleTable slot. A circle depends
// only on its corners in their order, so it is computed once when the triangle
// is made and moves with it.
detail::Circle CircleTable[TriangleTableLast + 1];

void SetTriangle(int slot, std::int32_t v1, std::int32_t v2, std::int32_t v3)
{
    TriangleTable[slot] = TriRec{v1, v2, v3};
    const PointRec& p1 = PointTable[v1];
    const PointRec& p2 = PointTable[v2];
    const PointRec& p3 = PointTable[v3];
    CircleTable[slot] = detail::Circumcircle(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
}

void MoveTriangle(int from, int to)
{
    TriangleTable[to] = TriangleTable[from];
    CircleTable[to] = CircleTable[from];
}

// The circumcircle test of point p against the triangle in slot j, answering
// exactly as INCIRCUM would for its corners.
bool InCircleOfSlot(const PointRec& p, int j)
{
    const detail::Circle& c = CircleTable[j];
    switch (c.kind) {
    case detail::CircleKind::Coincident:
        if (ShowMessage)
            ShowMessage(CoincidentMessage);
        return false;
    case detail::CircleKind::Collinear:
        return false;
    case detail::CircleKind::Proper:
        break;
    }
    return detail::InsideOrOn(c, p.X, p.Y);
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

    SetTriangle(1, n + 1, n + 2, n + 3);
    int TriCount = 1;

    EdgeRec EdgeBuffer[EdgeBufferLast + 1] = {};

    for (int i = 1; i <= n; ++i) {
        const PointRec& p = PointTable[i];
        int EdgeCount = 0;

        // remove every triangle whose circumcircle holds the point
        int j = 0;
        while (j < TriCount) {
            ++j;
            if (!InCircleOfSlot(p, j))
                continue;
            if (EdgeCount + 3 > EdgeBufferLast)
                return CapacityFailure;
            const TriRec& t = TriangleTable[j];
            EdgeBuffer[EdgeCount + 1] = EdgeRec{t.V1, t.V2};
            EdgeBuffer[EdgeCount + 2] = EdgeRec{t.V2, t.V3};
            EdgeBuffer[EdgeCount + 3] = EdgeRec{t.V3, t.V1};
            EdgeCount += 3;
            MoveTriangle(TriCount, j);
            // the moved triangle is examined next
            --j;
            --TriCount;
        }

        // an edge shared by two removed triangles appears once each way
        for (int a = 1; a <= EdgeCount - 1; ++a) {
            EdgeRec& ea = EdgeBuffer[a];
            if (ea.From == 0 || ea.To == 0)
                continue;
            for (int b = a + 1; b <= EdgeCount; ++b) {
                EdgeRec& eb = EdgeBuffer[b];
                if (eb.From != 0 && eb.To != 0 && ea.From == eb.To && ea.To == eb.From) {
                    ea = EdgeRec{};
                    eb = EdgeRec{};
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
