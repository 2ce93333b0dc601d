// Feeds point sets decoded from the fuzzer's bytes to Triangulate. The first
// byte chooses the mode: one point set, checked on its own terms and held to
// the reference method, or a press sequence that appends points one call at a
// time and holds every call to a from-scratch run of the reference method.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "module1.h"
#include "run_support.h"

namespace {

using EngineTest::Points;
using Module1::PointRec;

constexpr std::int32_t Reach = 1000000;
constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();

// Reads the input byte by byte; past its end, a generator seeded from the
// input goes on, so that a short input still gives many different points.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size)
    {
        for (std::size_t k = 0; k < size; ++k)
            state = (state ^ data[k]) * 0x100000001b3u;
    }

    std::uint32_t Next(int count)
    {
        std::uint32_t v = 0;
        for (int k = 0; k < count; ++k)
            v = (v << 8) | NextByte();
        return v;
    }

private:
    std::uint8_t NextByte()
    {
        if (at < size)
            return data[at++];
        // splitmix64
        state += 0x9e3779b97f4a7c15u;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return static_cast<std::uint8_t>(z ^ (z >> 31));
    }

    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint64_t state = 0xcbf29ce484222325u;
};

std::int32_t Clamp(std::int64_t v)
{
    return static_cast<std::int32_t>(v < Lowest ? Lowest : v > Highest ? Highest : v);
}

// How coordinates are drawn. Small ranges and coarse steps make duplicates,
// shared Ys and cocircular points; the last three reach the ends of the
// 32-bit range, where the super-triangle may no longer fit.
class PointSource {
public:
    PointSource(Bytes& in, std::uint32_t kind) : in(in), kind(kind % 8), range(in.Next(1))
    {
        if (this->kind == 7)
            AimAtLimits();
    }

    PointRec Next()
    {
        switch (kind) {
        case 0:  // a few twips square
            return {static_cast<std::int32_t>(in.Next(1) % (range % 16 + 1)),
                    static_cast<std::int32_t>(in.Next(1) % (range % 16 + 1))};
        case 1:  // the drawing area
            return {static_cast<std::int32_t>(in.Next(2) % 6736), static_cast<std::int32_t>(in.Next(2) % 4936)};
        case 2:  // anywhere within reach
            return {static_cast<std::int32_t>(in.Next(3) % (2 * Reach + 1)) - Reach,
                    static_cast<std::int32_t>(in.Next(3) % (2 * Reach + 1)) - Reach};
        case 3: {  // a lattice with a chosen step
            const std::uint32_t cell = in.Next(1);
            const auto step = static_cast<std::int32_t>(range * 3 + 1);
            return {static_cast<std::int32_t>(cell % 8) * step, static_cast<std::int32_t>(cell / 8 % 8) * step};
        }
        case 4:  // a few rows of shared Y
            return {static_cast<std::int32_t>(in.Next(2) % 6736),
                    static_cast<std::int32_t>(in.Next(1) % (range % 4 + 1)) * 300};
        case 5:  // anywhere in the 32-bit range
            return {static_cast<std::int32_t>(in.Next(4)), static_cast<std::int32_t>(in.Next(4))};
        case 6: {  // a cluster of a chosen size at a place chosen once
            if (!placed) {
                origin = {static_cast<std::int32_t>(in.Next(4)), static_cast<std::int32_t>(in.Next(4))};
                placed = true;
            }
            const std::uint32_t mask = range % 32 == 31 ? 0xffffffffu : (2u << (range % 32)) - 1;
            return {Clamp(std::int64_t{origin.X} + (in.Next(4) & mask)),
                    Clamp(std::int64_t{origin.Y} + (in.Next(4) & mask))};
        }
        default:  // within a box whose super-triangle corner lies a few units from a limit
            return next < 2 ? boxCorner[next++]
                            : PointRec{Clamp(box.X + in.Next(4) % (extent + 1)),
                                       Clamp(box.Y + in.Next(4) % (extent + 1))};
        }
    }

private:
    // A square box of side extent, placed so that the super-triangle's left or
    // right corner lands within a few units of the X limit on that side, and
    // its bottom or top corner within a few units of the Y limit.
    void AimAtLimits()
    {
        extent = in.Next(4) % (std::int64_t{1} << 31);
        const std::uint32_t aim = in.Next(1);
        const std::int64_t dx = static_cast<std::int64_t>(aim % 8) - 4;
        const std::int64_t dy = static_cast<std::int64_t>(aim / 8 % 8) - 4;
        // the corners lie 2 extents left and right of the centre, 1 below and 2 above
        const std::int64_t xmid = range & 1 ? Highest + dx - 2 * extent : Lowest + dx + 2 * extent;
        const std::int64_t ymid = range & 2 ? Highest + dy - 2 * extent : Lowest + dy + extent;
        box = {xmid - extent / 2, ymid - extent / 2};
        boxCorner[0] = {Clamp(box.X), Clamp(box.Y)};
        boxCorner[1] = {Clamp(box.X + extent), Clamp(box.Y + extent)};
    }

    struct Place {
        std::int64_t X = 0;
        std::int64_t Y = 0;
    };

    Bytes& in;
    std::uint32_t kind;
    std::uint32_t range;
    bool placed = false;
    PointRec origin;
    std::int64_t extent = 0;
    Place box;
    PointRec boxCorner[2];
    int next = 0;
};

// Thirty-one inputs in 32 have up to 64 points, which run fast; the others
// up to the most one triangulation takes.
int DecodeCount(Bytes& in)
{
    const std::uint32_t c = in.Next(2);
    return 1 + static_cast<int>((c & 0xf800) == 0xf800 ? c % Module1::MaxPoints : c % 64);
}

[[noreturn]] void Fail(const char* what, const std::string& detail, const Points& points)
{
    std::fprintf(stderr, "%s: %s\n%zu points:", what, detail.c_str(), points.size());
    for (const auto& p : points)
        std::fprintf(stderr, " (%d, %d)", p.X, p.Y);
    std::fprintf(stderr, "\n");
    std::abort();
}

// One point set, run once by the engine and once by the reference method.
void RunOneSet(Bytes& in, std::uint32_t kind)
{
    PointSource source(in, kind);
    const int n = DecodeCount(in);
    Points points;
    for (int i = 0; i < n; ++i)
        points.push_back(source.Next());

    const EngineTest::Outcome engine = EngineTest::RunEngine(points);
    std::string fault = FuzzChecks::CheckBounds(points, engine);
    if (!fault.empty())
        Fail("bad result", fault, points);

    FuzzChecks::TestWatch watch;
    const EngineTest::Outcome reference = EngineTest::RunReference(points);
    const std::string difference = EngineTest::FirstDifference(engine, reference);
    if (!difference.empty())
        Fail("differs from the reference method", difference, points);
    if (!watch.Fault().empty())
        Fail("wrong circumcircle test", watch.Fault(), points);
    if (watch.AllClear() && FuzzChecks::SuitsGeneralPosition(points, engine)) {
        fault = FuzzChecks::CheckGeneralPosition(points, engine);
        if (!fault.empty())
            Fail("bad result in general position", fault, points);
    }
    // the views' facts run the method again, more slowly: on the sets that run fast
    if (engine.count != Module1::CapacityFailure && n <= 64) {
        fault = FuzzChecks::CheckViews(points, engine);
        if (!fault.empty())
            Fail("a view's facts", fault, points);
    }
}

// What a caller does between two calls.
enum class Step { Append, Widen, Repeat, Again, Fewer, Edit };

Step DecodeStep(std::uint32_t b)
{
    switch (b % 16) {
    case 0:
    case 1:
        return Step::Widen;
    case 2:
    case 3:
        return Step::Repeat;
    case 4:
        return Step::Again;
    case 5:
        return Step::Fewer;
    case 6:
        return Step::Edit;
    default:
        return Step::Append;
    }
}

// A point outside the box of the points so far, by up to about its size.
PointRec Widening(Bytes& in, const Points& points)
{
    std::int64_t xmin = points[0].X, xmax = xmin, ymin = points[0].Y, ymax = ymin;
    for (const PointRec& p : points) {
        xmin = std::min<std::int64_t>(xmin, p.X);
        xmax = std::max<std::int64_t>(xmax, p.X);
        ymin = std::min<std::int64_t>(ymin, p.Y);
        ymax = std::max<std::int64_t>(ymax, p.Y);
    }
    const std::uint32_t how = in.Next(1);
    const std::int64_t reach = std::max<std::int64_t>(xmax - xmin, ymax - ymin) + 1;
    const std::int64_t by = 1 + in.Next(4) % reach;
    std::int64_t x = xmin + in.Next(4) % (xmax - xmin + 1);
    std::int64_t y = ymin + in.Next(4) % (ymax - ymin + 1);
    switch (how % 4) {
    case 0: x = xmin - by; break;
    case 1: x = xmax + by; break;
    case 2: y = ymin - by; break;
    default: y = ymax + by; break;
    }
    return {Clamp(x), Clamp(y)};
}

// A press sequence: a first call on some points, then up to 7 steps (2 after
// a first call on more than 64 points, which costs most), each followed by a
// call; the engine keeps its tables from call to call, as the window's presses
// do, and every call is held to a run from scratch.
void RunPresses(Bytes& in, std::uint32_t kind)
{
    PointSource source(in, kind);
    const int first = DecodeCount(in);
    // the steps come before the points, so that a short input chooses them
    std::vector<Step> steps(in.Next(1) % (first > 64 ? 3 : 8));
    for (Step& step : steps)
        step = DecodeStep(in.Next(1));
    Points all;
    for (int i = 0; i < first; ++i)
        all.push_back(source.Next());
    for (std::size_t call = 0; call <= steps.size(); ++call) {
        bool fewer = false;
        if (call > 0) {
            switch (steps[call - 1]) {
            case Step::Append:
                all.push_back(source.Next());
                break;
            case Step::Widen:
                all.push_back(Widening(in, all));
                break;
            case Step::Repeat:
                all.push_back(all[in.Next(2) % all.size()]);
                break;
            case Step::Again:
                break;
            case Step::Fewer:
                // this call only: the next one has the last point again
                fewer = all.size() > 1;
                break;
            case Step::Edit:
                all[in.Next(2) % all.size()] = source.Next();
                break;
            }
        }
        const Points points(all.begin(), all.end() - (fewer ? 1 : 0));
        const EngineTest::Outcome engine = EngineTest::RunEngine(points);
        const std::string fault = FuzzChecks::CheckBounds(points, engine);
        if (!fault.empty())
            Fail("bad result", fault, points);
        const std::string difference = EngineTest::FirstDifference(engine, EngineTest::RunReference(points));
        if (!difference.empty())
            Fail(("call " + std::to_string(call + 1) + " of a press sequence differs from the reference method").c_str(),
                 difference, points);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    Bytes in(data, size);
    const std::uint32_t mode = in.Next(1);
    if (mode & 1)
        RunPresses(in, mode >> 1);
    else
        RunOneSet(in, mode >> 1);
    return 0;
}
