/*
 * Holds one snapshot of the last kept run's input and counts, shared by all calls, so that a run
 * with one more point can resume; taking it spends it.
 */
#include "continuation.h"

#include <algorithm>
#include <utility>

namespace Module1::detail {

namespace {

struct Kept {
    bool valid = false;
    int n = 0;
    PointRec points[MaxPoints + 1];
    PointRec super[3];
    RunState run;
};
Kept Last;

}  // namespace

std::optional<RunState> TakeKeptRun(int n, const PointRec (&super)[3])
{
    // The exchange comes first, so the snapshot is spent even when a comparison fails. For n = 5
    // it must hold four points, equal to slots 1 to 4 in order.
    if (std::exchange(Last.valid, false) && Last.n == n - 1 && std::equal(super, super + 3, Last.super)
        && std::equal(PointTable + 1, PointTable + n, Last.points + 1))
        return Last.run;
    return std::nullopt;
}

void KeepRun(int n, const PointRec (&super)[3], RunState run)
{
    Last.valid = true;
    Last.n = n;
    std::copy(PointTable + 1, PointTable + n + 1, Last.points + 1);
    std::copy(super, super + 3, Last.super);
    Last.run = run;
}

void MakeRoomForPoint(TriRec* triangles, int count, int n)
{
    for (int t = 1; t <= count; ++t) {
        for (std::int32_t* v : {&triangles[t].V1, &triangles[t].V2, &triangles[t].V3}) {
            // For n = 5, corners 5, 6 and 7 become 6, 7 and 8; points 1 to 4 stay.
            if (*v >= n)
                ++*v;
        }
    }
}

}  // namespace Module1::detail
