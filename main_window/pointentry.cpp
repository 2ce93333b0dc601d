#include "pointentry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "module1.h"

namespace {

constexpr float PointCircleRadius = 20.0f;

// A pointer coordinate as stored: nearest integer, ties to the even neighbour.
std::int32_t RoundTwips(float v)
{
    const double r = std::nearbyint(static_cast<double>(v));
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (!(r >= lowest))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::min(r, highest));
}

void DrawCircle(Platform::DrawingSurface& surface, int slot)
{
    const Module1::PointRec& p = Module1::PointTable[slot];
    surface.Circle(static_cast<float>(p.X), static_cast<float>(p.Y), PointCircleRadius);
}

void DrawLine(Platform::DrawingSurface& surface, std::int32_t from, std::int32_t to)
{
    const Module1::PointRec& a = Module1::PointTable[from];
    const Module1::PointRec& b = Module1::PointTable[to];
    surface.Line(static_cast<float>(a.X), static_cast<float>(a.Y),
                 static_cast<float>(b.X), static_cast<float>(b.Y));
}

void DrawTriangles(Platform::DrawingSurface& surface, int count)
{
    for (int t = 1; t <= count; ++t) {
        const Module1::TriRec& tri = Module1::TriangleTable[t];
        DrawLine(surface, tri.V1, tri.V2);
        DrawLine(surface, tri.V2, tri.V3);
        DrawLine(surface, tri.V1, tri.V3);
    }
}

// The triangle count of the last press that added a point, which the drawing shows.
std::int16_t DrawnCount = 0;

// Draws again what the surface showed before a refused press; a refused
// triangulation leaves TriangleTable as it was.
void Redraw(Platform::DrawingSurface& surface, int pointCount)
{
    if (pointCount < 3) {
        for (int slot = 1; slot <= pointCount; ++slot)
            DrawCircle(surface, slot);
        return;
    }
    DrawTriangles(surface, DrawnCount);
}

}  // namespace

PressOutcome OnPointerDown(Platform::DrawingSurface& surface,
                           const CaptionSetter& SetPointsCaption,
                           const CaptionSetter& SetTrisCaption,
                           std::int16_t& NextPoint,
                           [[maybe_unused]] int Button, [[maybe_unused]] int Shift,
                           float x, float y)
{
    if (NextPoint > Module1::MaxPoints)
        return PressOutcome::TableFull;

    // the new point's slot and the super-triangle slots after it, kept in case of refusal
    Module1::PointRec* kept = Module1::PointTable + NextPoint;
    Module1::PointRec before[4];
    std::copy(kept, kept + 4, before);

    Module1::PointTable[NextPoint] = Module1::PointRec{RoundTwips(x), RoundTwips(y)};

    std::int16_t count = 0;
    if (NextPoint <= 2) {
        DrawCircle(surface, NextPoint);
    } else {
        surface.Clear();
        count = Module1::Triangulate(NextPoint);
        if (count == Module1::CapacityFailure) {
            std::copy(before, before + 4, kept);
            Redraw(surface, NextPoint - 1);
            return PressOutcome::TooManyTriangles;
        }
    }
    ++NextPoint;
    DrawnCount = count;

    SetPointsCaption("Points: " + std::to_string(NextPoint - 1));
    SetTrisCaption("Triangles: " + std::to_string(count));
    DrawTriangles(surface, count);
    return PressOutcome::Added;
}
