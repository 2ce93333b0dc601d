#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "module1.h"
#include "point_sets.h"
#include "run_support.h"

// Every global allocation in this program passes through here and is counted
// while counting is on.
namespace {
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting)
        ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting)
        ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace EngineTest;

Points WithoutLast(const Points& points)
{
    return Points(points.begin(), points.end() - 1);
}

// Point sets that take every path: a plain run, coincident messages, flat
// triangles from repeats, and a run that ends in CapacityFailure; each of
// the first and the third also continues from the same set less its last point.
std::vector<Points> Inputs()
{
    std::mt19937 rng(11);
    Points repeats;
    for (int i = 0; i < 113; ++i)
        repeats.push_back({i % 5, i % 5});
    const Points random = RandomPoints(rng, Module1::MaxPoints, 0, AreaWidth, 0, AreaHeight);
    const Points row = RandomPoints(rng, 200, 0, AreaWidth, 300, 300);
    return {WithoutLast(random), random,
            {{200, 200}, {200, 200}, {200, 200}},
            WithoutLast(row), row,
            RandomPoints(rng, 300, 0, 4, 0, 4),
            repeats};
}

long AllocationsWhileTriangulating(const std::vector<Points>& inputs)
{
    long total = 0;
    for (const Points& points : inputs) {
        LoadPoints(points);
        allocations = 0;
        counting = true;
        Module1::Triangulate(static_cast<std::int16_t>(points.size()));
        counting = false;
        total += allocations;
    }
    return total;
}

TEST(Allocation, noneInsideTriangulateWithoutMessageReceiver)
{
    const std::vector<Points> inputs = Inputs();
    const auto saved = std::move(Module1::ShowMessage);
    Module1::ShowMessage = nullptr;
    EXPECT_EQ(AllocationsWhileTriangulating(inputs), 0);
    Module1::ShowMessage = saved;
}

// A receiver that keeps only a count allocates nothing, and neither does the
// engine in handing it the message text.
TEST(Allocation, noneInsideTriangulateWithMessageReceiver)
{
    const std::vector<Points> inputs = Inputs();
    MessageRecorder messages(0);
    AllocationsWhileTriangulating(inputs);
    messages.count = 0;

    EXPECT_EQ(AllocationsWhileTriangulating(inputs), 0);
    EXPECT_GT(messages.count, 0);
}

// The allocation function called by name: a compiler may leave out the
// allocation of a new-expression whose object it can see unused, but not a call.
TEST(Allocation, countingSeesAnAllocation)
{
    counting = true;
    allocations = 0;
    void* p = ::operator new(sizeof(int));
    counting = false;
    ::operator delete(p);
    EXPECT_EQ(allocations, 1);
}

}  // namespace
