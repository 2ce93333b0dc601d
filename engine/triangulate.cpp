#include "module1.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include "circumcircle.h"
#include "continuation.h"
#include "methodfacts.h"

namespace Module1 {

namespace {

// One directed edge of a removed triangle.
struct EdgeRec {
    std::int32_t From = 0;
    std::int32_t To = 0;
};

// The edges of the triangles removed for one point; each entry read was
// written for that point.
EdgeRec EdgeBuffer[EdgeBufferLast + 1];

// Whether each EdgeBuffer entry was cancelled against one running the other way.
bool Cancelled[EdgeBufferLast + 1];

// While edges are cancelled: the latest entry leaving each point that found no
// partner when it came, and for each such entry the one before it (0: none).
int LatestFrom[PointTableLast + 1];
int EarlierFrom[EdgeBufferLast + 1];

// The working table: the triangles live while the points are inserted. It is
// copied to TriangleTable only when every point is in, so that a call which
// fails leaves the previous result there.
TriRec Working[TriangleTableLast + 1];

// The circle of the triangle in the same Working slot, one array per
// field so that the hole search runs straight through them. A circle depends
// only on its corners in their order, so it is computed once when the triangle
// is made and moves with it.
double CircleX[TriangleTableLast + 1];
double CircleY[TriangleTableLast + 1];
double CircleRsqr[TriangleTableLast + 1];
bool CircleCoincident[TriangleTableLast + 1];

// Whether the circle of each slot holds the point being inserted. The search
// skips eight slots at a time where none does, so it runs past the table.
bool Holds[TriangleTableLast + 8];

// live triangles whose corners share one Y, each of which shows the message once per point
int CoincidentCount = 0;

// no squared distance is below this, so a triangle without a proper circle holds no point
constexpr double NoCircle = -std::numeric_limits<double>::infinity();

void SetTriangle(int slot, std::int32_t v1, std::int32_t v2, std::int32_t v3)
{
    Working[slot] = TriRec{v1, v2, v3};
    const PointRec& p1 = PointTable[v1];
    const PointRec& p2 = PointTable[v2];
    const PointRec& p3 = PointTable[v3];
    const detail::Circle c = detail::Circumcircle(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
    const bool proper = c.kind == detail::CircleKind::Proper;
    CircleX[slot] = proper ? c.xc : 0;
    CircleY[slot] = proper ? c.yc : 0;
    // clang-tidy 14 reads the infinite constant as a narrowing from double to double
    CircleRsqr[slot] = proper ? c.rsqr : NoCircle;  // NOLINT(bugprone-narrowing-conversions)
    CircleCoincident[slot] = c.kind == detail::CircleKind::Coincident;
    if (CircleCoincident[slot])
        ++CoincidentCount;
}

// Overwrites the triangle in slot to with the one in slot from. The one
// overwritten held the point, so its circle was proper and it was not counted
// as coincident.
void MoveTriangle(int from, int to)
{
    Working[to] = Working[from];
    CircleX[to] = CircleX[from];
    CircleY[to] = CircleY[from];
    CircleRsqr[to] = CircleRsqr[from];
    CircleCoincident[to] = CircleCoincident[from];
    Holds[to] = Holds[from];
}

// A function the compiler builds twice, for AVX2 and for any x86-64, the
// loader choosing one; where the loader cannot choose, the one plain build.
#if defined(__x86_64__) && defined(__ELF__)
#define WIDER_WHERE_IT_CAN [[gnu::target_clones("avx2", "default")]]
#else
#define WIDER_WHERE_IT_CAN
#endif

// Tests (x, y) against the circles of slots 1..last in one pass without a
// branch, which the compiler turns into vector code.
WIDER_WHERE_IT_CAN
void TestCircles(double x, double y, int last)
{
    for (int j = 1; j <= last; ++j)
        Holds[j] = detail::InsideOrOn(x, y, CircleX[j], CircleY[j], CircleRsqr[j]);
}

// Cancels the edges that two removed triangles share, which appear once each
// way. Each entry pairs with the earliest uncancelled one before it that runs
// the other way: the same pairs as pairing each entry with the first
// uncancelled one after it, but without scanning all of them.
void CancelSharedEdges(int count)
{
    for (int k = 1; k <= count; ++k) {
        const EdgeRec e = EdgeBuffer[k];
        int match = 0;
        // newest first, so the last one found is the earliest
        for (int m = LatestFrom[e.To]; m != 0; m = EarlierFrom[m]) {
            if (EdgeBuffer[m].To == e.From && !Cancelled[m])
                match = m;
        }
        Cancelled[k] = match != 0;
        if (match != 0) {
            Cancelled[match] = true;
        } else {
            EarlierFrom[k] = LatestFrom[e.From];
            LatestFrom[e.From] = k;
        }
    }
    for (int k = 1; k <= count; ++k)
        LatestFrom[EdgeBuffer[k].From] = 0;
}

// a hole is at most every live triangle, three edges each: the edge buffer cannot overflow
static_assert(3 * TriangleTableLast <= EdgeBufferLast);

// Inserts point i into the working table, slots 1..TriCount: removes every
// triangle whose circle holds the point and fans the hole's boundary to it.
// False when the triangle table would overflow.
bool InsertPoint(int i, int& TriCount)
{
    const PointRec& p = PointTable[i];
    int EdgeCount = 0;

    // remove every triangle whose circumcircle holds the point; the answers
    // are known in advance, since each triangle is tested once either way
    TestCircles(p.X, p.Y, TriCount);
    int j = 1;
    while (j <= TriCount) {
        std::uint64_t eight;
        std::memcpy(&eight, Holds + j, sizeof eight);
        // most triangles are far from the point: the skip is the loop's own path
        if (eight == 0) [[likely]] {
            j += 8;
            continue;
        }
        if (!Holds[j]) {
            ++j;
            continue;
        }
        const TriRec& t = Working[j];
        EdgeBuffer[EdgeCount + 1] = EdgeRec{t.V1, t.V2};
        EdgeBuffer[EdgeCount + 2] = EdgeRec{t.V2, t.V3};
        EdgeBuffer[EdgeCount + 3] = EdgeRec{t.V3, t.V1};
        EdgeCount += 3;
        // the moved triangle is examined next
        MoveTriangle(TriCount, j);
        --TriCount;
    }

    CancelSharedEdges(EdgeCount);

    // fan the hole's boundary to the new point
    for (int a = 1; a <= EdgeCount; ++a) {
        if (Cancelled[a])
            continue;
        const EdgeRec& e = EdgeBuffer[a];
        if (TriCount + 1 > TriangleTableLast)
            return false;
        ++TriCount;
        SetTriangle(TriCount, e.From, e.To, i);
    }
    return true;
}

// Writes the super-triangle of points 1..n to the three slots after them.
// False, writing nothing, when a corner is beyond 32 bits.
bool PlaceSuperTriangle(int n, PointRec (&super)[3])
{
    const std::optional<std::array<PointRec, 3>> corners = SuperTriangleOf(PointTable, n);
    if (!corners)
        return false;
    std::copy(corners->begin(), corners->end(), super);
    std::copy(corners->begin(), corners->end(), PointTable + n + 1);
    return true;
}

// Readies the working table for points up to n and returns the first point
// to insert: n, on the table the kept run left, or 1, in the super-triangle alone.
int ContinueOrStartAfresh(int n, const PointRec (&super)[3], detail::RunState& run)
{
    if (const std::optional<detail::RunState> kept = detail::TakeKeptRun(n, super)) {
        // the messages that inserting the earlier points showed, again
        for (int k = 0; k < kept->messages; ++k)
            detail::ShowCoincidentMessage();
        detail::MakeRoomForPoint(Working, kept->triCount, n);
        run = *kept;
        return n;
    }
    CoincidentCount = 0;
    SetTriangle(1, n + 1, n + 2, n + 3);
    run = detail::RunState{1, 0};
    return 1;
}

// Inserts points first..n in turn. False when the triangle table would overflow.
bool InsertPoints(int first, int n, detail::RunState& run)
{
    for (int i = first; i <= n; ++i) {
        // every live triangle whose corners share one Y is tested, shows the
        // message and stays
        for (int k = 0; k < CoincidentCount; ++k)
            detail::ShowCoincidentMessage();
        run.messages += CoincidentCount;
        if (!InsertPoint(i, run.triCount))
            return false;
    }
    return true;
}

// Copies the working table to TriangleTable without the triangles that use a
// super-triangle corner, and returns how many are left.
int DropSuperTriangle(int n, int TriCount)
{
    std::copy(Working + 1, Working + TriCount + 1, TriangleTable + 1);
    int i = 0;
    while (i < TriCount) {
        ++i;
        const TriRec& t = TriangleTable[i];
        if (t.V1 > n || t.V2 > n || t.V3 > n) {
            TriangleTable[i] = TriangleTable[TriCount];
            --i;
            --TriCount;
        }
    }
    return TriCount;
}

}  // namespace

std::int16_t Triangulate(std::int16_t PointCount)
{
    const int n = PointCount;
    if (n < 1 || n > MaxPoints)
        return CapacityFailure;
    PointRec super[3];
    if (!PlaceSuperTriangle(n, super))
        return CapacityFailure;
    detail::RunState run;
    const int first = ContinueOrStartAfresh(n, super, run);
    if (!InsertPoints(first, n, run))
        return CapacityFailure;
    detail::KeepRun(n, super, run);
    return static_cast<std::int16_t>(DropSuperTriangle(n, run.triCount));
}

}  // namespace Module1
