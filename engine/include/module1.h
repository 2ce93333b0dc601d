#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The point and triangle tables and the triangulation that fills them.
// Everything here is plain module-level data and free procedures, numbered
// from slot 1; slot 0 of either table is never used.
namespace Module1 {

// One entered point, or a super-triangle corner, in twips from the top-left
// corner of the drawing surface (Y grows downward).
struct PointRec {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const PointRec&) const = default;
};

// One triangle, as three PointTable slots in their turning order.
struct TriRec {
    std::int32_t V1 = 0;
    std::int32_t V2 = 0;
    std::int32_t V3 = 0;

    bool operator==(const TriRec&) const = default;
};

inline constexpr int PointTableLast = 500;
inline constexpr int TriangleTableLast = 1000;
inline constexpr int EdgeBufferLast = 3000;

// The most points one triangulation takes: its super-triangle needs the three
// slots after them.
inline constexpr std::int16_t MaxPoints = PointTableLast - 3;

// What Triangulate returns instead of a count when a table would overflow, or
// when it is asked for a number of points outside 1..MaxPoints.
inline constexpr std::int16_t CapacityFailure = -1;

// Slots 1..n hold the entered points; n+1..n+3 the last super-triangle.
extern PointRec PointTable[PointTableLast + 1];

// Slots 1..count hold the result of the last successful triangulation.
extern TriRec TriangleTable[TriangleTableLast + 1];

// The one window operation the engine uses: a modal message. Whoever hosts
// the engine assigns it; while it is empty, messages go nowhere.
extern std::function<void(const std::string&)> ShowMessage;

// The text shown when a circumcircle test meets three corners with one Y.
inline constexpr const char* CoincidentMessage = "INCIRCUM - F - Points are coincident !!";

// True when (xp, yp) lies inside or on the circle through the three corners,
// whose centre comes from perpendicular bisectors and whose radius is measured
// to the second corner; false outside, and false (with the coincident message)
// when all three corners share one Y.
// Triangulate does not call it: it computes each triangle's circle once, with
// detail::Circumcircle (circumcircle.h) when the triangle is made, and tests
// every point against that with detail::InsideOrOn. INCIRCUM is those two in
// one call, and answers as the run does.
bool INCIRCUM(std::int32_t xp, std::int32_t yp,
              std::int32_t x1, std::int32_t y1,
              std::int32_t x2, std::int32_t y2,
              std::int32_t x3, std::int32_t y3);

// Triangulates PointTable slots 1..PointCount by incremental insertion into a
// super-triangle, writing the super-triangle to the three slots after them and
// the triangles that use none of its corners to TriangleTable. Returns the
// number of triangles, or CapacityFailure, which leaves TriangleTable as it was.
// Right after a successful call for fewer points on the same earlier points
// under the same super-triangle (calls refused before any insertion do not
// count) it inserts only the points after them into what that call built; the
// result, the messages shown and any failure are those of a run from scratch.
std::int16_t Triangulate(std::int16_t PointCount);

}  // namespace Module1
