#include "module1.h"

#include <algorithm>
#include <array>
#include <optional>

#include "methodfacts.h"
#include "workingtable.h"

namespace Module1 {

namespace {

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

}  // namespace

std::int16_t Triangulate(std::int16_t PointCount)
{
    const int n = PointCount;
    if (n < 1 || n > MaxPoints)
        return CapacityFailure;
    PointRec super[3];
    if (!PlaceSuperTriangle(n, super))
        return CapacityFailure;
    // the triangles while the points go in, and the run they were built by
    static detail::WorkingTable working(&ShowMessage);
    for (int i = working.Begin(PointTable, n, super); i <= n; ++i) {
        if (!working.Insert(i))
            return CapacityFailure;
    }
    working.Keep(n);
    return static_cast<std::int16_t>(working.CopyWithoutSuperTriangle(TriangleTable));
}

}  // namespace Module1
