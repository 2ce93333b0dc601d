// Feeds point sets decoded from the fuzzer's bytes to Triangulate, checks the
// result's corners and holds it to the reference method.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "module1.h"
#include "run_support.h"
#include "validate.h"

namespace {

using EngineTest::Points;

constexpr std::int32_t Reach = 1000000;

// Reads the input byte by byte, starting over at the end, so that a short
// input still gives up to MaxPoints points (repeating, as duplicates do).
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    std::uint32_t Next(int count)
    {
        std::uint32_t v = 0;
        for (int k = 0; k < count; ++k) {
            v = (v << 8) | data[at];
            at = (at + 1) % size;
        }
        return v;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// The first bytes choose how many points and which kind of coordinates; small
// ranges and coarse steps make duplicates, shared Ys and cocircular points.
Points Decode(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const std::uint32_t kind = in.Next(1) % 5;
    const std::uint32_t range = in.Next(1);
    // mostly small sets, which run fast; now and then up to the most allowed
    const std::uint32_t count = in.Next(2);
    const int n = 1 + static_cast<int>(count & 0x8000 ? count % Module1::MaxPoints : count % 64);
    Points points;
    for (int i = 0; i < n; ++i) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        switch (kind) {
        case 0:  // a few twips square
            x = static_cast<std::int32_t>(in.Next(1) % (range % 16 + 1));
            y = static_cast<std::int32_t>(in.Next(1) % (range % 16 + 1));
            break;
        case 1:  // the drawing area
            x = static_cast<std::int32_t>(in.Next(2) % 6736);
            y = static_cast<std::int32_t>(in.Next(2) % 4936);
            break;
        case 2:  // anywhere within reach
            x = static_cast<std::int32_t>(in.Next(3) % (2 * Reach + 1)) - Reach;
            y = static_cast<std::int32_t>(in.Next(3) % (2 * Reach + 1)) - Reach;
            break;
        case 3: {  // a lattice with a chosen step
            const std::uint32_t cell = in.Next(1);
            const auto step = static_cast<std::int32_t>(range * 3 + 1);
            x = static_cast<std::int32_t>(cell % 8) * step;
            y = static_cast<std::int32_t>(cell / 8 % 8) * step;
            break;
        }
        default:  // a few rows of shared Y
            x = static_cast<std::int32_t>(in.Next(2) % 6736);
            y = static_cast<std::int32_t>(in.Next(1) % (range % 4 + 1)) * 300;
            break;
        }
        points.push_back({x, y});
    }
    return points;
}

[[noreturn]] void Fail(const char* what, const std::string& detail, const Points& points)
{
    std::fprintf(stderr, "%s: %s\n%zu points:", what, detail.c_str(), points.size());
    for (const auto& p : points)
        std::fprintf(stderr, " (%d, %d)", p.X, p.Y);
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const Points points = Decode(data, size);
    const EngineTest::Outcome engine = EngineTest::RunEngine(points);
    if (engine.count != Module1::CapacityFailure) {
        const std::string fault = EngineTest::Validate(points, engine);
        if (!fault.empty())
            Fail("bad result", fault, points);
    }
    const std::string difference = EngineTest::FirstDifference(engine, EngineTest::RunReference(points));
    if (!difference.empty())
        Fail("differs from the reference method", difference, points);
    return 0;
}
