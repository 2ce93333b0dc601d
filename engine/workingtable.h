#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "circumcircle.h"
#include "module1.h"

namespace Module1::detail {

// The circle of each slot of the working table, one array per field so that
// the test runs straight through them. A circle depends only on its corners in
// their order, so it is computed once when its triangle is made and moves with it.
struct CircleTable {
    // Points whose coordinates lie within this of zero are exact in single
    // precision, and the reach below is computed for them.
    static constexpr double ReachLimit = 1 << 16;
    // The test runs up to sixteen slots at a time to the end of the table,
    // so it reads that far past it.
    static constexpr int Slots = TriangleTableLast + 16;
    // A list of slots is written sixteen at a time: it needs room for this many.
    static constexpr int ListRoom = Slots + 16;

    // Stores the circle of a triangle: a triangle without a proper circle holds no point.
    void Set(int slot, const Circle& c);
    // The single-precision fields from the double ones.
    void SetReach(int slot);
    void Move(int from, int to);

    alignas(64) double x[Slots] = {};
    alignas(64) double y[Slots] = {};
    alignas(64) double rsqr[Slots] = {};
    // The centre in single precision, and a squared distance from it beyond
    // which, computed in single precision for a point within ReachLimit, the
    // point is outside the circle.
    alignas(64) float xf[Slots] = {};
    alignas(64) float yf[Slots] = {};
    alignas(64) float reach[Slots] = {};
};

// Makes the circles of triangles first..last, their corners taken from
// points, as Circumcircle gives them; returns how many have three corners with
// one Y. Four at a time where the processor has the vector instructions for
// it, one by one in MakeCirclesPlain, to the same bits.
int MakeCircles(const PointRec* points, const TriRec* triangles, int first, int last, CircleTable& circles);
int MakeCirclesPlain(const PointRec* points, const TriRec* triangles, int first, int last, CircleTable& circles);

// One way of listing the slots 1..last whose circles hold (x, y), ascending,
// in out, which has room for CircleTable::ListRoom; it returns how many. Each
// lists the same slots, those that test against the reach for points within
// ReachLimit.
struct HoldingFinder {
    const char* name;
    int (*find)(const CircleTable& c, double x, double y, int last, int* out);
    bool withinReachLimit;
};

// The ways this processor has, the plain one first.
std::span<const HoldingFinder> HoldingFinders();

// Where a working table sends the coincident message: nowhere when empty.
using MessageSink = std::function<void(const std::string&)>;

// The triangles live while the points are inserted, with everything inserting
// them needs: each triangle's circle, which of the circles hold the point being
// inserted, the edges of the hole, and the run the table was built by. It is
// the one insertion of the method: Triangulate fills TriangleTable from one,
// and every fact the views show of an insertion is what one recorded.
//
// Insertion reads nothing but the points in their order and the super-triangle,
// so a run for more points, on the same earlier points under the same
// super-triangle, would rebuild exactly the table a kept run holds, showing the
// same messages on the way; the table then inserts only the points after it.
// It knows whether it still holds such a run: any change made to it after Keep
// forgets the run.
//
// The object is large (about 160 KB): keep it in static storage.
class WorkingTable {
public:
    // The super-triangle's corners are numbered above every point, always the
    // same, so that a table built for n points serves for n + 1 as it stands.
    // A corner number is only ever compared for equality or with n.
    static constexpr int SuperCorner = MaxPoints + 1;  // and the next two

    // the messages go to *sink, read at each message; none without one
    explicit WorkingTable(const MessageSink* sink = nullptr)
        : sink(sink)
    {
    }

    // Readies the table for points[1..n] under the super-triangle and returns
    // the first point still to insert: k + 1, when the kept run was for points
    // 1..k, k < n, as points holds them now under this super-triangle (showing
    // again the messages that inserting them showed), else 1, the table holding
    // the super-triangle alone.
    int Begin(const PointRec* points, int n, const PointRec (&super)[3]);

    // Inserts point i, the next after those the table holds: shows the message
    // once for each live triangle whose corners share one Y, removes every
    // triangle whose circle holds the point and fans the hole's boundary to
    // it. False when the triangle table would overflow.
    bool Insert(int i);

    // Keeps the table as the run for points 1..n, for the next Begin.
    void Keep(int n);

    // Copies the live triangles to out, slots 1 upward, without those that use
    // a super-triangle corner, each replaced by the last one left as the
    // step-by-step removal does, and returns how many are left.
    int CopyWithoutSuperTriangle(TriRec* out);

    // One directed edge between two corners.
    struct EdgeRec {
        std::int32_t From = 0;
        std::int32_t To = 0;
    };

    // The live triangles, slot 1 first, their super-triangle corners numbered
    // from SuperCorner.
    std::span<const TriRec> Triangles() const { return {triangles + 1, static_cast<std::size_t>(count)}; }

    // What the last Insert did, until the next Insert or Begin: the slots,
    // ascending, whose circles held the point before it was inserted; the
    // hole's boundary in the order it was fanned; the triangles made, one per
    // boundary edge, in the last slots of Triangles(). A failed Insert made none.
    std::span<const int> Conflicting() const { return {holding, static_cast<std::size_t>(lastFound)}; }
    std::span<const EdgeRec> Boundary() const { return {boundary + 1, static_cast<std::size_t>(lastMade)}; }
    std::span<const TriRec> Made() const { return Triangles().last(static_cast<std::size_t>(lastMade)); }

private:
    void SetTriangle(int slot, std::int32_t v1, std::int32_t v2, std::int32_t v3);
    void MoveTriangle(int from, int to);
    int FindHolding(const PointRec& p);
    int RemoveHolding(int found);
    int FindBoundary(int edgeCount);
    void PairSharedEdges(int edgeCount);
    void ShowMessages(int times) const;

    const MessageSink* sink = nullptr;
    // the points inserted and the super-triangle's corners, by the numbers the
    // triangles use
    PointRec points[SuperCorner + 3] = {};
    int count = 0;
    // live triangles whose corners share one Y, each of which shows the message
    // once per point; such a triangle holds no point, so it is never removed
    int coincidentCount = 0;
    // coincident messages that inserting the points so far showed
    int messages = 0;

    // the kept run: valid while the table is as Keep left it, for points 1..keptN
    bool kept = false;
    int keptN = 0;
    PointRec keptSuper[3] = {};

    TriRec triangles[TriangleTableLast + 1] = {};
    CircleTable circles;
    // 1 where the triangle in the slot has a super-triangle corner, else 0;
    // read in whole words of 64 slots
    std::uint8_t usesSuper[(TriangleTableLast / 64 + 1) * 64] = {};
    // the slots whose circles hold the point being inserted, ascending
    int holding[CircleTable::ListRoom] = {};
    // what the last Insert found and made: how many slots held the point, and boundary edges
    int lastFound = 0;
    int lastMade = 0;
    // at the end, the slots of the triangles with a super-triangle corner
    int withSuper[CircleTable::ListRoom] = {};

    // the edges of the triangles removed for one point, from entry 1
    EdgeRec edges[EdgeBufferLast + 1] = {};
    bool cancelled[EdgeBufferLast + 1] = {};
    // the hole's boundary, from entry 1
    EdgeRec boundary[EdgeBufferLast + 1] = {};
    // row v, bit w: whether the removed triangles have an edge from corner v
    // to corner w; clear between insertions
    std::uint64_t edgeRows[SuperCorner + 3][(SuperCorner + 3 + 63) / 64] = {};
    // while edges are paired in full: the latest entry leaving each corner that
    // found no partner when it came, and for each such entry the one before it (0: none)
    int latestFrom[SuperCorner + 3] = {};
    int earlierFrom[EdgeBufferLast + 1] = {};
};

}  // namespace Module1::detail
