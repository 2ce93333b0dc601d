/*
 * Triangulates by inserting points one at a time into a large starting triangle. For each point,
 * Triangulate asks INCIRCUM which triangles have it in their circumcircle, removes those, and
 * joins the border of the hole to the point. Callers fill PointTable from slot 1 before the call
 * and read TriangleTable up to the returned count afterwards. The tables, counters and settings
 * are globals that outlive a call, so a setting stays in force until it is reset.
 */
#include "reference_method.h"

#include <cmath>

namespace Reference {

using Module1::PointRec;
using Module1::TriRec;

PointRec PointTable[Module1::PointTableLast + 1];
TriRec TriangleTable[Module1::TriangleTableLast + 1];
int CoincidentCount = 0;
Overflow LastOverflow = Overflow::None;
IncircumObserver Observer = nullptr;
// Not owned: the three corners it points to must stay alive for as long as it is set.
const PointRec* SuperTriangle = nullptr;
bool KeepSuperTriangle = false;

namespace {

constexpr double EPSILON = 0.000001;

// Integer sums and differences as doubles; 64 bits keeps them exact where
// 32 bits would overflow near the ends of the range.
double D(std::int64_t v)
{
    return static_cast<double>(v);
}

// Nearest integer, ties to the even neighbour, without the rounding mode.
double RoundHalfEven(double v)
{
    // 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2: floor is -3, which is odd, so the upper
    // neighbour is taken.
    const double below = std::floor(v);
    const double rest = v - below;
    if (rest < 0.5)
        return below;
    if (rest > 0.5)
        return below + 1;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

bool FitsLong(double v)
{
    // Must hold before a cast to int32, because converting an out-of-range double is undefined.
    return v >= -2147483648.0 && v <= 2147483647.0;
}

// A directed edge between two PointTable slots. Slots in use start at 1, so 0 marks an edge that
// has been cancelled.
struct EdgeRec {
    std::int32_t From;
    std::int32_t To;
};

// The exits of INCIRCUM go through here, so the observer sees the flat and parallel cases as well.
bool Answer(bool inside, std::int32_t xp, std::int32_t yp, std::int32_t x1, std::int32_t y1,
            std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3)
{
    if (Observer)
        Observer(xp, yp, x1, y1, x2, y2, x3, y3, inside);
    return inside;
}

}  // namespace

// Finds the centre where the perpendicular bisectors of sides 1-2 and 2-3 meet, then compares
// squared distances from it. The corner order picks the sides and so can change the rounding.
bool INCIRCUM(std::int32_t xp, std::int32_t yp,
              std::int32_t x1, std::int32_t y1,
              std::int32_t x2, std::int32_t y2,
              std::int32_t x3, std::int32_t y3)
{
    const std::int64_t X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, X3 = x3, Y3 = y3;
    double m1, m2, mx1, mx2, my1, my2;
    double xc, yc;

    // The Ys are integers, so being under EPSILON means being equal. This case goes first because
    // the branches below divide by one of these differences.
    if (std::abs(D(Y1 - Y2)) < EPSILON && std::abs(D(Y2 - Y3)) < EPSILON) {
        ++CoincidentCount;
        return Answer(false, xp, yp, x1, y1, x2, y2, x3, y3);
    }

    // Side 1-2 is level, so its bisector is vertical and gives xc directly. For (0, 0), (4, 0),
    // (0, 2): m2 = 2, xc = 2, yc = 1.
    if (std::abs(D(Y2 - Y1)) < EPSILON) {
        m2 = D(-(X3 - X2)) / D(Y3 - Y2);
        mx2 = D(X2 + X3) / 2;
        my2 = D(Y2 + Y3) / 2;
        xc = D(X2 + X1) / 2;
        yc = m2 * (xc - mx2) + my2;
    } else if (std::abs(D(Y3 - Y2)) < EPSILON) {
        m1 = D(-(X2 - X1)) / D(Y2 - Y1);
        mx1 = D(X1 + X2) / 2;
        my1 = D(Y1 + Y2) / 2;
        xc = D(X3 + X2) / 2;
        yc = m1 * (xc - mx1) + my1;
    } else {
        m1 = D(-(X2 - X1)) / D(Y2 - Y1);
        m2 = D(-(X3 - X2)) / D(Y3 - Y2);
        mx1 = D(X1 + X2) / 2;
        mx2 = D(X2 + X3) / 2;
        my1 = D(Y1 + Y2) / 2;
        my2 = D(Y2 + Y3) / 2;
        // parallel bisectors: the point is taken as not inside
        if (m1 - m2 == 0)
            return Answer(false, xp, yp, x1, y1, x2, y2, x3, y3);
        // Sets the two bisector lines equal and solves for x.
        xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
        yc = m1 * (xc - mx1) + my1;
    }

    const double rsqr = (D(X2) - xc) * (D(X2) - xc) + (D(Y2) - yc) * (D(Y2) - yc);
    const double drsqr = (D(xp) - xc) * (D(xp) - xc) + (D(yp) - yc) * (D(yp) - yc);
    // A point on the circle counts as inside, as far as rounding allows.
    return Answer(drsqr <= rsqr, xp, yp, x1, y1, x2, y2, x3, y3);
}

// Returns the number of triangles, or CapacityFailure. An out-of-range PointCount leaves
// LastOverflow at None, and slots n+1 to n+3 of PointTable are overwritten.
std::int16_t Triangulate(std::int16_t PointCount)
{
    LastOverflow = Overflow::None;
    const int n = PointCount;
    if (n < 1 || n > Module1::MaxPoints)
        return Module1::CapacityFailure;

    std::int32_t xmin = PointTable[1].X;
    std::int32_t xmax = xmin;
    std::int32_t ymin = PointTable[1].Y;
    std::int32_t ymax = ymin;
    for (int i = 2; i <= n; i++) {
        if (PointTable[i].X < xmin)
            xmin = PointTable[i].X;
        if (PointTable[i].X > xmax)
            xmax = PointTable[i].X;
        if (PointTable[i].Y < ymin)
            ymin = PointTable[i].Y;
        if (PointTable[i].Y > ymax)
            ymax = PointTable[i].Y;
    }

    // A single point gives dmax 0 and three equal corners; INCIRCUM then answers false, no edge is
    // added and the result is 0.
    const double dx = D(std::int64_t{xmax} - xmin);
    const double dy = D(std::int64_t{ymax} - ymin);
    double dmax;
    if (dx > dy)
        dmax = dx;
    else
        dmax = dy;
    const double xmid = RoundHalfEven(D(std::int64_t{xmax} + xmin) / 2);
    const double ymid = RoundHalfEven(D(std::int64_t{ymax} + ymin) / 2);

    // For a box from (0, 0) to (100, 50), dmax is 100 and the middle (50, 25), so the corners are
    // (-150, -75), (50, 225) and (250, -75).
    double sx[3] = {xmid - 2 * dmax, xmid, xmid + 2 * dmax};
    double sy[3] = {ymid - dmax, ymid + 2 * dmax, ymid - dmax};
    if (SuperTriangle) {
        for (int k = 0; k < 3; k++) {
            sx[k] = SuperTriangle[k].X;
            sy[k] = SuperTriangle[k].Y;
        }
    }
    for (int k = 0; k < 3; k++) {
        if (!FitsLong(sx[k]) || !FitsLong(sy[k])) {
            LastOverflow = Overflow::SuperTriangle;
            return Module1::CapacityFailure;
        }
    }
    for (int k = 0; k < 3; k++) {
        PointTable[n + 1 + k].X = static_cast<std::int32_t>(sx[k]);
        PointTable[n + 1 + k].Y = static_cast<std::int32_t>(sy[k]);
    }

    // This corner order sets the turning sense that later triangles inherit through their edges.
    TriangleTable[1].V1 = n + 1;
    TriangleTable[1].V2 = n + 2;
    TriangleTable[1].V3 = n + 3;
    int TriCount = 1;

    static EdgeRec EdgeBuffer[Module1::EdgeBufferLast + 1];
    for (auto& e : EdgeBuffer)
        e = EdgeRec{0, 0};

    for (int i = 1; i <= n; i++) {
        int EdgeCount = 0;
        int j = 0;
        // never empty: the triangle holding the super-triangle edge n+1 -> n+2 is
        // always live, since no edge n+2 -> n+1 exists to cancel that edge
        do {
            j = j + 1;
            if (INCIRCUM(PointTable[i].X, PointTable[i].Y,
                         PointTable[TriangleTable[j].V1].X, PointTable[TriangleTable[j].V1].Y,
                         PointTable[TriangleTable[j].V2].X, PointTable[TriangleTable[j].V2].Y,
                         PointTable[TriangleTable[j].V3].X, PointTable[TriangleTable[j].V3].Y)) {
                // cannot fire: a hole holds at most TriCount <= 1000 triangles
                if (EdgeCount + 3 > Module1::EdgeBufferLast) {
                    LastOverflow = Overflow::Edges;
                    return Module1::CapacityFailure;
                }
                // Edges follow the triangle's turning sense, so a side shared by two removed
                // triangles is stored once in each direction.
                EdgeBuffer[EdgeCount + 1].From = TriangleTable[j].V1;
                EdgeBuffer[EdgeCount + 1].To = TriangleTable[j].V2;
                EdgeBuffer[EdgeCount + 2].From = TriangleTable[j].V2;
                EdgeBuffer[EdgeCount + 2].To = TriangleTable[j].V3;
                EdgeBuffer[EdgeCount + 3].From = TriangleTable[j].V3;
                EdgeBuffer[EdgeCount + 3].To = TriangleTable[j].V1;
                EdgeCount = EdgeCount + 3;
                // The last triangle fills the gap, and stepping j back makes the loop test it too.
                TriangleTable[j].V1 = TriangleTable[TriCount].V1;
                TriangleTable[j].V2 = TriangleTable[TriCount].V2;
                TriangleTable[j].V3 = TriangleTable[TriCount].V3;
                j = j - 1;
                TriCount = TriCount - 1;
            }
        } while (j < TriCount);

        // Cancels sides inside the hole. Removing (1, 2, 3) and (1, 3, 4) stores 3 -> 1 and 1 ->
        // 3, which go; 1 -> 2, 2 -> 3, 3 -> 4 and 4 -> 1 remain as its border.
        for (j = 1; j <= EdgeCount - 1; j++) {
            if (EdgeBuffer[j].From != 0 && EdgeBuffer[j].To != 0) {
                for (int k = j + 1; k <= EdgeCount; k++) {
                    if (EdgeBuffer[k].From != 0 && EdgeBuffer[k].To != 0) {
                        if (EdgeBuffer[j].From == EdgeBuffer[k].To) {
                            if (EdgeBuffer[j].To == EdgeBuffer[k].From) {
                                // Once zeroed, edge j can match no later k, since those with a 0
                                // are skipped; an edge therefore cancels at most one partner.
                                EdgeBuffer[j].From = 0;
                                EdgeBuffer[j].To = 0;
                                EdgeBuffer[k].From = 0;
                                EdgeBuffer[k].To = 0;
                            }
                        }
                    }
                }
            }
        }

        for (j = 1; j <= EdgeCount; j++) {
            if (EdgeBuffer[j].From != 0 && EdgeBuffer[j].To != 0) {
                // Checked before the write. On failure the table is left half updated, with this
                // point's hole already cut.
                if (TriCount + 1 > Module1::TriangleTableLast) {
                    LastOverflow = Overflow::Triangles;
                    return Module1::CapacityFailure;
                }
                TriCount = TriCount + 1;
                TriangleTable[TriCount].V1 = EdgeBuffer[j].From;
                TriangleTable[TriCount].V2 = EdgeBuffer[j].To;
                TriangleTable[TriCount].V3 = i;
            }
        }
    }

    if (KeepSuperTriangle)
        return static_cast<std::int16_t>(TriCount);
    // Slots above n are super-triangle corners. As above, the last triangle fills each gap and is
    // tested in turn, so table order is not kept, and the count may reach 0.
    int i = 0;
    do {
        i = i + 1;
        if (TriangleTable[i].V1 > n || TriangleTable[i].V2 > n || TriangleTable[i].V3 > n) {
            TriangleTable[i].V1 = TriangleTable[TriCount].V1;
            TriangleTable[i].V2 = TriangleTable[TriCount].V2;
            TriangleTable[i].V3 = TriangleTable[TriCount].V3;
            i = i - 1;
            TriCount = TriCount - 1;
        }
    } while (i < TriCount);
    return static_cast<std::int16_t>(TriCount);
}

}  // namespace Reference
