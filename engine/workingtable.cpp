#include "workingtable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

// the vector forms, for x86-64 processors that have their instructions, as
// each processor says when the program runs
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TRIANGULATE_VECTOR_FORMS 1
#endif

namespace Module1::detail {

namespace {

// a hole is at most every live triangle, three edges each: the edge buffer cannot overflow
static_assert(3 * TriangleTableLast <= EdgeBufferLast);

// The slots 1..last whose circles hold (x, y), ascending, written to out;
// returns how many.
int FindHoldingPlain(const CircleTable& c, double x, double y, int last, int* out)
{
    int found = 0;
    for (int s = 1; s <= last; ++s) {
        out[found] = s;
        found += InsideOrOn(x, y, c.x[s], c.y[s], c.rsqr[s]) ? 1 : 0;
    }
    return found;
}

#if TRIANGULATE_VECTOR_FORMS
// Keeps the slots among s..s+lanes-1 that mask marks whose circles hold (x, y).
inline int KeepHolding(const CircleTable& c, double x, double y, int last, int s, unsigned mask, int* out,
                       int found)
{
    for (; mask != 0; mask &= mask - 1) {
        const int slot = s + std::countr_zero(mask);
        if (slot >= 1 && slot <= last && InsideOrOn(x, y, c.x[slot], c.y[slot], c.rsqr[slot]))
            out[found++] = slot;
    }
    return found;
}

// The same, four slots at a time: each lane subtracts, multiplies, adds and
// compares exactly as InsideOrOn does (no fused multiply-add), and a lane found
// inside is decided again by InsideOrOn itself. It reads up to four slots past
// last, which it does not keep.
[[gnu::target("avx2")]] int FindHoldingAvx2(const CircleTable& c, double x, double y, int last, int* out)
{
    const __m256d px = _mm256_set1_pd(x);
    const __m256d py = _mm256_set1_pd(y);
    int found = 0;
    for (int s = 0; s <= last; s += 4) {
        const __m256d dx = _mm256_sub_pd(px, _mm256_load_pd(c.x + s));
        const __m256d dy = _mm256_sub_pd(py, _mm256_load_pd(c.y + s));
        const __m256d d = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
        const unsigned mask = unsigned(_mm256_movemask_pd(_mm256_cmp_pd(d, _mm256_load_pd(c.rsqr + s), _CMP_LE_OQ)));
        if (mask != 0)
            found = KeepHolding(c, x, y, last, s, mask, out, found);
    }
    return found;
}

// The same, eight slots at a time in single precision against each circle's
// reach: a lane outside its reach is outside its circle, as
// CircleTable::SetReach shows, and every other lane is decided by InsideOrOn.
// It reads up to eight slots past last.
[[gnu::target("avx2")]] int FindHoldingReachAvx2(const CircleTable& c, double x, double y, int last, int* out)
{
    const __m256 px = _mm256_set1_ps(static_cast<float>(x));
    const __m256 py = _mm256_set1_ps(static_cast<float>(y));
    int found = 0;
    for (int s = 0; s <= last; s += 8) {
        const __m256 dx = _mm256_sub_ps(px, _mm256_load_ps(c.xf + s));
        const __m256 dy = _mm256_sub_ps(py, _mm256_load_ps(c.yf + s));
        const __m256 d = _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy));
        const unsigned mask = unsigned(_mm256_movemask_ps(_mm256_cmp_ps(d, _mm256_load_ps(c.reach + s), _CMP_LE_OQ)));
        if (mask != 0)
            found = KeepHolding(c, x, y, last, s, mask, out, found);
    }
    return found;
}

// The same, sixteen slots at a time, listing first every slot within reach
// (each group written whole, without a branch on it) and then keeping those
// that InsideOrOn finds inside. It reads up to sixteen slots past last.
[[gnu::target("avx512f")]] int FindHoldingReachAvx512(const CircleTable& c, double x, double y, int last, int* out)
{
    const __m512 px = _mm512_set1_ps(static_cast<float>(x));
    const __m512 py = _mm512_set1_ps(static_cast<float>(y));
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    int found = 0;
    for (int s = 0; s <= last; s += 16) {
        const __m512 dx = _mm512_sub_ps(px, _mm512_load_ps(c.xf + s));
        const __m512 dy = _mm512_sub_ps(py, _mm512_load_ps(c.yf + s));
        const __m512 d = _mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy));
        const __mmask16 within = _mm512_cmp_ps_mask(d, _mm512_load_ps(c.reach + s), _CMP_LE_OQ);
        const __m512i slots = _mm512_add_epi32(_mm512_set1_epi32(s), lanes);
        _mm512_storeu_si512(out + found, _mm512_maskz_compress_epi32(within, slots));
        found += std::popcount(unsigned{within});
    }
    int kept = 0;
    for (int k = 0; k < found; ++k) {
        const int slot = out[k];
        out[kept] = slot;
        // all three tested, without a branch: every slot listed is within the arrays
        kept += int(slot >= 1) & int(slot <= last) & int(InsideOrOn(x, y, c.x[slot], c.y[slot], c.rsqr[slot]));
    }
    return kept;
}
#endif

#if TRIANGULATE_VECTOR_FORMS
// MakeCirclesPlain four triangles at a time. Each lane forms the corners' sums
// and differences in double precision, where they are exact as they are in 64
// bits, and makes the operations of each of Circumcircle's branches in its
// order; the branch that Circumcircle takes is chosen afterwards. It writes up
// to three slots past last.
[[gnu::target("avx2")]] int MakeCirclesAvx2(const PointRec* points, const TriRec* triangles, int first, int last,
                                            CircleTable& circles)
{
    const __m256d zero = _mm256_setzero_pd();
    // halving by multiplying: both give the double nearest to half the sum
    const __m256d half = _mm256_set1_pd(0.5);
    int coincident = 0;
    for (int s = first; s <= last; s += 4) {
        // the lanes past last repeat the first triangle
        const TriRec& t0 = triangles[s];
        const TriRec& t1 = triangles[s + 1 <= last ? s + 1 : s];
        const TriRec& t2 = triangles[s + 2 <= last ? s + 2 : s];
        const TriRec& t3 = triangles[s + 3 <= last ? s + 3 : s];
        const auto lanes = [&](std::int32_t TriRec::*corner, std::int32_t PointRec::*axis) {
            return _mm_set_epi32(points[t3.*corner].*axis, points[t2.*corner].*axis, points[t1.*corner].*axis,
                                 points[t0.*corner].*axis);
        };
        const __m256d x1 = _mm256_cvtepi32_pd(lanes(&TriRec::V1, &PointRec::X));
        const __m256d y1 = _mm256_cvtepi32_pd(lanes(&TriRec::V1, &PointRec::Y));
        const __m256d x2 = _mm256_cvtepi32_pd(lanes(&TriRec::V2, &PointRec::X));
        const __m256d y2 = _mm256_cvtepi32_pd(lanes(&TriRec::V2, &PointRec::Y));
        const __m256d x3 = _mm256_cvtepi32_pd(lanes(&TriRec::V3, &PointRec::X));
        const __m256d y3 = _mm256_cvtepi32_pd(lanes(&TriRec::V3, &PointRec::Y));

        const __m256d m1 = _mm256_div_pd(_mm256_sub_pd(zero, _mm256_sub_pd(x2, x1)), _mm256_sub_pd(y2, y1));
        const __m256d m2 = _mm256_div_pd(_mm256_sub_pd(zero, _mm256_sub_pd(x3, x2)), _mm256_sub_pd(y3, y2));
        const __m256d mx1 = _mm256_mul_pd(_mm256_add_pd(x1, x2), half);
        const __m256d mx2 = _mm256_mul_pd(_mm256_add_pd(x2, x3), half);
        const __m256d my1 = _mm256_mul_pd(_mm256_add_pd(y1, y2), half);
        const __m256d my2 = _mm256_mul_pd(_mm256_add_pd(y2, y3), half);
        const __m256d divisor = _mm256_sub_pd(m1, m2);
        const __m256d xc3 = _mm256_div_pd(
            _mm256_sub_pd(_mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(m1, mx1), _mm256_mul_pd(m2, mx2)), my2), my1),
            divisor);
        const __m256d yc3 = _mm256_add_pd(_mm256_mul_pd(m1, _mm256_sub_pd(xc3, mx1)), my1);
        // edge 1-2 horizontal: the centre's X is (x2 + x1) / 2, which is mx1
        const __m256d yc1 = _mm256_add_pd(_mm256_mul_pd(m2, _mm256_sub_pd(mx1, mx2)), my2);
        // edge 2-3 horizontal: the centre's X is (x3 + x2) / 2, which is mx2
        const __m256d yc2 = _mm256_add_pd(_mm256_mul_pd(m1, _mm256_sub_pd(mx2, mx1)), my1);

        const __m256d flat12 = _mm256_cmp_pd(y2, y1, _CMP_EQ_OQ);
        const __m256d flat23 = _mm256_cmp_pd(y3, y2, _CMP_EQ_OQ);
        const __m256d onlyFlat23 = _mm256_andnot_pd(flat12, flat23);
        __m256d xc = _mm256_blendv_pd(xc3, mx2, onlyFlat23);
        __m256d yc = _mm256_blendv_pd(yc3, yc2, onlyFlat23);
        xc = _mm256_blendv_pd(xc, mx1, flat12);
        yc = _mm256_blendv_pd(yc, yc1, flat12);
        const __m256d rx = _mm256_sub_pd(x2, xc);
        const __m256d ry = _mm256_sub_pd(y2, yc);
        _mm256_storeu_pd(circles.x + s, xc);
        _mm256_storeu_pd(circles.y + s, yc);
        _mm256_storeu_pd(circles.rsqr + s, _mm256_add_pd(_mm256_mul_pd(rx, rx), _mm256_mul_pd(ry, ry)));

        // the corners on one line: all three with one Y, or parallel bisectors
        const __m256d parallel = _mm256_andnot_pd(_mm256_or_pd(flat12, flat23), _mm256_cmp_pd(divisor, zero, _CMP_EQ_OQ));
        const unsigned coincidentLanes = unsigned(_mm256_movemask_pd(_mm256_and_pd(flat12, flat23)));
        const unsigned improper = coincidentLanes | unsigned(_mm256_movemask_pd(parallel));
        if (improper != 0) [[unlikely]] {
            for (int k = 0; k < 4 && s + k <= last; ++k) {
                if ((improper >> k) & 1) {
                    circles.Set(s + k, Circle{0, 0, 0, CircleKind::Collinear});
                    coincident += int((coincidentLanes >> k) & 1);
                }
            }
        }
    }
    for (int s = first; s <= last; ++s)
        circles.SetReach(s);
    return coincident;
}
#endif

// Removes the listed slots of a table of count entries as the step-by-step
// search does: slot by slot from 1, each removed one replaced by the last
// entry, which is examined next. listed holds ascending slots within 1..count;
// stepping from one listed slot to the next skips only slots that the search
// would examine and keep, so the entries go in the same order, and the moved
// entry is to go exactly when its slot is the last one listed. Calls remove(j)
// for each, then move(from, to); returns the count left.
template <class Remove, class Move>
int RemoveListed(const int* listed, int found, int count, Remove remove, Move move)
{
    int first = 0;
    int last = found - 1;
    while (first <= last) {
        const int j = listed[first];
        remove(j);
        if (listed[last] == count)
            --last;
        else
            ++first;
        move(count, j);
        --count;
    }
    return count;
}

}  // namespace

int MakeCirclesPlain(const PointRec* points, const TriRec* triangles, int first, int last, CircleTable& circles)
{
    int coincident = 0;
    for (int s = first; s <= last; ++s) {
        const PointRec& p1 = points[triangles[s].V1];
        const PointRec& p2 = points[triangles[s].V2];
        const PointRec& p3 = points[triangles[s].V3];
        const Circle c = Circumcircle(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
        circles.Set(s, c);
        coincident += c.kind == CircleKind::Coincident ? 1 : 0;
    }
    return coincident;
}

int MakeCircles(const PointRec* points, const TriRec* triangles, int first, int last, CircleTable& circles)
{
#if TRIANGULATE_VECTOR_FORMS
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return MakeCirclesAvx2(points, triangles, first, last, circles);
#endif
    return MakeCirclesPlain(points, triangles, first, last, circles);
}

std::span<const HoldingFinder> HoldingFinders()
{
    static const auto finders = [] {
        std::array<HoldingFinder, 4> all{};
        std::size_t n = 0;
        all[n++] = HoldingFinder{"plain", FindHoldingPlain, false};
#if TRIANGULATE_VECTOR_FORMS
        if (__builtin_cpu_supports("avx2")) {
            all[n++] = HoldingFinder{"avx2", FindHoldingAvx2, false};
            all[n++] = HoldingFinder{"reach avx2", FindHoldingReachAvx2, true};
        }
        if (__builtin_cpu_supports("avx512f"))
            all[n++] = HoldingFinder{"reach avx512", FindHoldingReachAvx512, true};
#endif
        return std::pair{all, n};
    }();
    return {finders.first.data(), finders.second};
}

int WorkingTable::Begin(const PointRec* given, int n, const PointRec (&super)[3])
{
    lastFound = 0;
    lastMade = 0;
    const bool continues = std::exchange(kept, false) && keptN < n && std::equal(super, super + 3, keptSuper)
        && std::memcmp(given + 1, points + 1, sizeof(PointRec) * static_cast<std::size_t>(keptN)) == 0;
    if (continues) {
        std::copy(given + keptN + 1, given + n + 1, points + keptN + 1);
        // the messages that inserting the earlier points showed, again
        ShowMessages(messages);
        return keptN + 1;
    }
    std::copy(given + 1, given + n + 1, points + 1);
    std::copy(super, super + 3, points + SuperCorner);
    count = 0;
    coincidentCount = 0;
    messages = 0;
    SetTriangle(1, SuperCorner, SuperCorner + 1, SuperCorner + 2);
    count = 1;
    return 1;
}

void WorkingTable::ShowMessages(int times) const
{
    if (sink == nullptr || !*sink)
        return;
    for (int k = 0; k < times; ++k)
        ShowCoincidentMessage(*sink);
}

void WorkingTable::Keep(int n)
{
    kept = true;
    keptN = n;
    std::copy(points + SuperCorner, points + SuperCorner + 3, keptSuper);
}

void CircleTable::Set(int slot, const Circle& c)
{
    const bool proper = c.kind == CircleKind::Proper;
    x[slot] = proper ? c.xc : 0;
    y[slot] = proper ? c.yc : 0;
    // no squared distance is below this, so a triangle without a proper circle
    // holds no point (clang-tidy 14 reads the infinite constant as a narrowing)
    rsqr[slot] = proper ? c.rsqr : -std::numeric_limits<double>::infinity();  // NOLINT(bugprone-narrowing-conversions)
    SetReach(slot);
}

void CircleTable::SetReach(int slot)
{
    xf[slot] = static_cast<float>(x[slot]);
    yf[slot] = static_cast<float>(y[slot]);
    // Why the reach is safe: a point the double test finds inside lies within
    // r (1 + 2^-50) of the centre; rounding the centre and the point's
    // differences to single precision moves them by at most s = 2^-22 (|xc| +
    // |yc| + 2 ReachLimit) in all, and (r + s)^2 <= (1 + 2^-10) r^2 + (1 + 2^10)
    // s^2; the squares and their sum grow by a factor below 1 + 2^-22, which
    // the last factor covers with rounding the reach to spare. Without a
    // circle the reach is minus infinity too.
    const double slack = 0x1p-22 * (std::fabs(x[slot]) + std::fabs(y[slot]) + 2 * ReachLimit);
    const double bound = (rsqr[slot] * (1 + 0x1p-10) + slack * slack * (1 + 0x1p10)) * (1 + 0x1p-19);
    // beyond single precision (or not a number): every point goes to the double test
    reach[slot] = bound <= 1e37 ? static_cast<float>(bound) : std::numeric_limits<float>::infinity();
}

void CircleTable::Move(int from, int to)
{
    x[to] = x[from];
    y[to] = y[from];
    rsqr[to] = rsqr[from];
    xf[to] = xf[from];
    yf[to] = yf[from];
    reach[to] = reach[from];
}

void WorkingTable::SetTriangle(int slot, std::int32_t v1, std::int32_t v2, std::int32_t v3)
{
    triangles[slot] = TriRec{v1, v2, v3};
    const PointRec& p1 = points[v1];
    const PointRec& p2 = points[v2];
    const PointRec& p3 = points[v3];
    const Circle c = Circumcircle(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
    circles.Set(slot, c);
    if (c.kind == CircleKind::Coincident)
        ++coincidentCount;
    // the corners above the points are the super-triangle's
    usesSuper[slot] = v1 >= SuperCorner || v2 >= SuperCorner || v3 >= SuperCorner;
}

// Overwrites the triangle in slot to with the one in slot from, with its circle.
void WorkingTable::MoveTriangle(int from, int to)
{
    triangles[to] = triangles[from];
    circles.Move(from, to);
    usesSuper[to] = usesSuper[from];
}

// Lists the slots whose circles hold the point in holding; returns how many.
int WorkingTable::FindHolding(const PointRec& p)
{
#if TRIANGULATE_VECTOR_FORMS
    static const bool avx2 = __builtin_cpu_supports("avx2");
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    if (avx2) {
        // in double: the int's own abs overflows on the least int
        if (std::fabs(double(p.X)) <= CircleTable::ReachLimit && std::fabs(double(p.Y)) <= CircleTable::ReachLimit) {
            if (avx512)
                return FindHoldingReachAvx512(circles, p.X, p.Y, count, holding);
            return FindHoldingReachAvx2(circles, p.X, p.Y, count, holding);
        }
        return FindHoldingAvx2(circles, p.X, p.Y, count, holding);
    }
#endif
    return FindHoldingPlain(circles, p.X, p.Y, count, holding);
}

// Removes the triangles whose circles hold the point, writing each one's three
// edges to the edge buffer; returns their number.
int WorkingTable::RemoveHolding(int found)
{
    int edgeCount = 0;
    count = RemoveListed(
        holding, found, count,
        [&](int j) {
            const TriRec& t = triangles[j];
            edges[edgeCount + 1] = EdgeRec{t.V1, t.V2};
            edges[edgeCount + 2] = EdgeRec{t.V2, t.V3};
            edges[edgeCount + 3] = EdgeRec{t.V3, t.V1};
            edgeCount += 3;
        },
        [&](int from, int to) { MoveTriangle(from, to); });
    return edgeCount;
}

// Writes the hole's boundary to boundary from entry 1: the removed triangles'
// edges in their order without those that two of them share, which appear
// once each way. Returns how many there are.
int WorkingTable::FindBoundary(int edgeCount)
{
    // Where no directed edge comes twice, an edge has at most one partner,
    // which no other entry can take: whatever the order of pairing, an edge is
    // cancelled exactly when the reverse edge is there.
    // row From, bit To of the edge in its table, numbers being never negative
    const auto word = [&](const EdgeRec& e) -> std::uint64_t& {
        return edgeRows[static_cast<unsigned>(e.From)][static_cast<unsigned>(e.To) / 64];
    };
    const auto bit = [](const EdgeRec& e) { return std::uint64_t{1} << (static_cast<unsigned>(e.To) % 64); };
    const auto reversed = [](const EdgeRec& e) { return EdgeRec{e.To, e.From}; };
    bool distinct = true;
    for (int k = 1; k <= edgeCount; ++k) {
        distinct &= (word(edges[k]) & bit(edges[k])) == 0;
        word(edges[k]) |= bit(edges[k]);
    }
    int found = 0;
    if (distinct) {
        // no branch on the answer, which the processor cannot foresee
        for (int k = 1; k <= edgeCount; ++k) {
            boundary[found + 1] = edges[k];
            const EdgeRec back = reversed(edges[k]);
            found += (word(back) & bit(back)) == 0 ? 1 : 0;
        }
    }
    for (int k = 1; k <= edgeCount; ++k)
        word(edges[k]) = 0;
    if (!distinct) {
        PairSharedEdges(edgeCount);
        for (int k = 1; k <= edgeCount; ++k) {
            boundary[found + 1] = edges[k];
            found += cancelled[k] ? 0 : 1;
        }
    }
    return found;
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
    // the table changes: whatever run was kept no longer describes it
    kept = false;
    // every live triangle whose corners share one Y is tested, shows the
    // message and stays
    ShowMessages(coincidentCount);
    messages += coincidentCount;

    lastFound = FindHolding(points[i]);
    const int made = FindBoundary(RemoveHolding(lastFound));

    // fan the hole's boundary to the new point
    lastMade = 0;
    if (count + made > TriangleTableLast)
        return false;
    lastMade = made;
    const int first = count + 1;
    for (int a = 1; a <= made; ++a) {
        const TriRec t{boundary[a].From, boundary[a].To, i};
        triangles[count + a] = t;
        // the corners above the points are the super-triangle's
        usesSuper[count + a] = t.V1 >= SuperCorner || t.V2 >= SuperCorner;
    }
    count += made;
    coincidentCount += MakeCircles(points, triangles, first, count, circles);
    return true;
}

int WorkingTable::CopyWithoutSuperTriangle(TriRec* out)
{
    std::copy(triangles + 1, triangles + count + 1, out + 1);
    // the slots with a super-triangle corner, their flags taken sixty-four at a time
    int found = 0;
    for (int w = 0; w * 64 <= count; ++w) {
        std::uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) {
            std::uint64_t eight;
            std::memcpy(&eight, &usesSuper[w * 64 + k * 8], sizeof eight);
            // the multiplication moves byte b's 0 or 1 to bit 56 + b, each alone in its place
            bits |= (eight * 0x0102040810204080u) >> 56 << (8 * k);
        }
        for (; bits != 0; bits &= bits - 1) {
            const int slot = w * 64 + std::countr_zero(bits);
            // slot 0 is never used, and a slot past count keeps the flag of the triangle moved out of it
            if (slot >= 1 && slot <= count)
                withSuper[found++] = slot;
        }
    }
    return RemoveListed(
        withSuper, found, count, [](int) {}, [&](int from, int to) { out[to] = out[from]; });
}

}  // namespace Module1::detail
