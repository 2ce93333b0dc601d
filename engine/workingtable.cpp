#include "workingtable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "circumcircle.h"

#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TRIANGULATE_AVX2_TEST 1
#endif

namespace Module1::detail {

namespace {

// no squared distance is below this, so a triangle without a proper circle holds no point
constexpr double NoCircle = -std::numeric_limits<double>::infinity();

// a hole is at most every live triangle, three edges each: the edge buffer cannot overflow
static_assert(3 * TriangleTableLast <= EdgeBufferLast);

// Writes to holds the test of (x, y) against the circles of slots 0..last,
// word by word: each bit as InsideOrOn decides it.
void TestCirclesPlain(double x, double y, const double* cx, const double* cy, const double* rsqr, int last,
                      std::uint64_t* holds)
{
    for (int w = 0; w * 64 <= last; ++w) {
        std::uint64_t word = 0;
        const int end = std::min(64, last + 1 - w * 64);
        for (int k = 0; k < end; ++k) {
            const int s = w * 64 + k;
            word |= std::uint64_t{InsideOrOn(x, y, cx[s], cy[s], rsqr[s])} << k;
        }
        holds[w] = word;
    }
}

#if TRIANGULATE_AVX2_TEST
// The same four slots at a time: each lane subtracts, multiplies, adds and
// compares exactly as InsideOrOn does (no fused multiply-add), so each bit is
// the same; a comparison with NaN is false on both. It runs up to four slots
// past last, whose bits nothing reads.
[[gnu::target("avx2")]] void TestCirclesAvx2(double x, double y, const double* cx, const double* cy,
                                             const double* rsqr, int last, std::uint64_t* holds)
{
    const __m256d px = _mm256_set1_pd(x);
    const __m256d py = _mm256_set1_pd(y);
    for (int w = 0; w * 64 <= last; ++w) {
        std::uint64_t word = 0;
        const int end = std::min(64, last + 1 - w * 64);
        for (int k = 0; k < end; k += 4) {
            const int s = w * 64 + k;
            const __m256d dx = _mm256_sub_pd(px, _mm256_load_pd(cx + s));
            const __m256d dy = _mm256_sub_pd(py, _mm256_load_pd(cy + s));
            const __m256d d = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
            const __m256d inside = _mm256_cmp_pd(d, _mm256_load_pd(rsqr + s), _CMP_LE_OQ);
            word |= std::uint64_t(unsigned(_mm256_movemask_pd(inside))) << k;
        }
        holds[w] = word;
    }
}
#endif

}  // namespace

int WorkingTable::Begin(int n, const PointRec (&super)[3])
{
    const bool continues = std::exchange(kept, false) && keptN == n - 1
        && std::equal(super, super + 3, keptSuper)
        && std::memcmp(PointTable + 1, points + 1, sizeof(PointRec) * static_cast<std::size_t>(n - 1)) == 0;
    points[n] = PointTable[n];
    if (continues) {
        // the messages that inserting the earlier points showed, again
        for (int k = 0; k < messages; ++k)
            ShowCoincidentMessage();
        return n;
    }
    std::copy(PointTable + 1, PointTable + n, points + 1);
    std::copy(super, super + 3, points + SuperCorner);
    count = 0;
    coincidentCount = 0;
    messages = 0;
    SetTriangle(1, SuperCorner, SuperCorner + 1, SuperCorner + 2);
    count = 1;
    return 1;
}

void WorkingTable::Keep(int n)
{
    kept = true;
    keptN = n;
    std::copy(points + SuperCorner, points + SuperCorner + 3, keptSuper);
}

void WorkingTable::SetTriangle(int slot, std::int32_t v1, std::int32_t v2, std::int32_t v3)
{
    triangles[slot] = TriRec{v1, v2, v3};
    const PointRec& p1 = points[v1];
    const PointRec& p2 = points[v2];
    const PointRec& p3 = points[v3];
    const Circle c = Circumcircle(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
    const bool proper = c.kind == CircleKind::Proper;
    circleX[slot] = proper ? c.xc : 0;
    circleY[slot] = proper ? c.yc : 0;
    // clang-tidy 14 reads the infinite constant as a narrowing from double to double
    circleRsqr[slot] = proper ? c.rsqr : NoCircle;  // NOLINT(bugprone-narrowing-conversions)
    if (c.kind == CircleKind::Coincident)
        ++coincidentCount;
}

// Overwrites the triangle in slot to with the one in slot from, with its circle
// and its answer.
void WorkingTable::MoveTriangle(int from, int to)
{
    triangles[to] = triangles[from];
    circleX[to] = circleX[from];
    circleY[to] = circleY[from];
    circleRsqr[to] = circleRsqr[from];
    const std::uint64_t bit = std::uint64_t{1} << (to % 64);
    if ((holds[from / 64] >> (from % 64)) & 1)
        holds[to / 64] |= bit;
    else
        holds[to / 64] &= ~bit;
}

void WorkingTable::TestCircles(double x, double y)
{
#if TRIANGULATE_AVX2_TEST
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        TestCirclesAvx2(x, y, circleX, circleY, circleRsqr, count, holds);
        return;
    }
#endif
    TestCirclesPlain(x, y, circleX, circleY, circleRsqr, count, holds);
}

// The first slot from from on whose circle holds the point, or count + 1.
int WorkingTable::NextHolding(int from) const
{
    int w = from / 64;
    std::uint64_t word = from % 64 == 0 ? holds[w] : holds[w] & (~std::uint64_t{0} << (from % 64));
    while (word == 0) {
        ++w;
        if (w * 64 > count)
            return count + 1;
        word = holds[w];
    }
    return std::min(w * 64 + std::countr_zero(word), count + 1);
}

// Removes the triangles whose circles hold the point, slot by slot from 1,
// each replaced by the last live one, which is examined next; writes each one's
// three edges to the edge buffer and returns their number. Stepping from one
// holding slot to the next skips only slots that the step-by-step search would
// examine and keep, so the triangles are removed in the same order.
int WorkingTable::RemoveHolding()
{
    int edgeCount = 0;
    int j = NextHolding(1);
    while (j <= count) {
        const TriRec& t = triangles[j];
        edges[edgeCount + 1] = EdgeRec{t.V1, t.V2};
        edges[edgeCount + 2] = EdgeRec{t.V2, t.V3};
        edges[edgeCount + 3] = EdgeRec{t.V3, t.V1};
        edgeCount += 3;
        MoveTriangle(count, j);
        --count;
        if (((holds[j / 64] >> (j % 64)) & 1) == 0)
            j = NextHolding(j + 1);
    }
    return edgeCount;
}

// Cancels the edges that two removed triangles share, which appear once each
// way.
void WorkingTable::CancelSharedEdges(int edgeCount)
{
    // Where no directed edge comes twice, an edge has at most one partner,
    // which no other entry can take: whatever the order of pairing, an edge is
    // cancelled exactly when the reverse edge is there.
    bool distinct = true;
    for (int k = 1; k <= edgeCount; ++k) {
        std::uint64_t& word = edgeRows[edges[k].From][edges[k].To / 64];
        const std::uint64_t bit = std::uint64_t{1} << (edges[k].To % 64);
        distinct = distinct && (word & bit) == 0;
        word |= bit;
    }
    if (distinct) {
        for (int k = 1; k <= edgeCount; ++k)
            cancelled[k] = (edgeRows[edges[k].To][edges[k].From / 64] >> (edges[k].From % 64)) & 1;
    }
    for (int k = 1; k <= edgeCount; ++k)
        edgeRows[edges[k].From][edges[k].To / 64] = 0;
    if (!distinct)
        PairSharedEdges(edgeCount);
}

// The pairing in full: each entry pairs with the earliest uncancelled one
// before it that runs the other way, the same pairs as pairing each entry with
// the first uncancelled one after it, but without scanning all of them.
void WorkingTable::PairSharedEdges(int edgeCount)
{
    for (int k = 1; k <= edgeCount; ++k) {
        const EdgeRec e = edges[k];
        int match = 0;
        // newest first, so the last one found is the earliest
        for (int m = latestFrom[e.To]; m != 0; m = earlierFrom[m]) {
            if (edges[m].To == e.From && !cancelled[m])
                match = m;
        }
        cancelled[k] = match != 0;
        if (match != 0) {
            cancelled[match] = true;
        } else {
            earlierFrom[k] = latestFrom[e.From];
            latestFrom[e.From] = k;
        }
    }
    for (int k = 1; k <= edgeCount; ++k)
        latestFrom[edges[k].From] = 0;
}

bool WorkingTable::Insert(int i)
{
    // every live triangle whose corners share one Y is tested, shows the
    // message and stays
    for (int k = 0; k < coincidentCount; ++k)
        ShowCoincidentMessage();
    messages += coincidentCount;

    const PointRec& p = points[i];
    TestCircles(p.X, p.Y);
    const int edgeCount = RemoveHolding();
    CancelSharedEdges(edgeCount);

    // fan the hole's boundary to the new point
    for (int a = 1; a <= edgeCount; ++a) {
        if (cancelled[a])
            continue;
        if (count + 1 > TriangleTableLast)
            return false;
        ++count;
        SetTriangle(count, edges[a].From, edges[a].To, i);
    }
    return true;
}

int WorkingTable::CopyWithoutSuperTriangle(int n, TriRec* out) const
{
    std::copy(triangles + 1, triangles + count + 1, out + 1);
    int left = count;
    int i = 0;
    while (i < left) {
        ++i;
        const TriRec& t = out[i];
        if (t.V1 > n || t.V2 > n || t.V3 > n) {
            out[i] = out[left];
            --i;
            --left;
        }
    }
    return left;
}

}  // namespace Module1::detail
