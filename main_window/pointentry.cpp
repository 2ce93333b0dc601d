/*
 * Turns a press on the drawing surface into a stored point and brings the picture up to date.
 * OnPointerDown writes the rounded position into the next free slot of Module1's shared
 * PointTable, then either draws a circle or has Module1 triangulate all the points and draws the
 * result. The caller's Drawing changes only when the point is accepted. A refused triangulation
 * puts the table's overwritten slots back and redraws from the unchanged Drawing.
 */
#include "pointentry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "module1.h"

namespace {

constexpr float PointCircleRadius = 20.0f;

// A pointer coordinate as stored: nearest integer, ties to the even neighbour.
std::int32_t RoundTwips(float v)
{
    const double r = std::nearbyint(static_cast<double>(v));
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Written as a negated comparison so that NaN, which fails every ordering test, takes this
    // branch along with values that are too low.
    if (!(r >= lowest))
        return std::numeric_limits<std::int32_t>::min();
    // Limiting before the cast matters because converting an out-of-range double to an integer is
    // undefined.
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

// Draws again what the surface showed before a refused press; a refused
// triangulation leaves TriangleTable as it was.
void Redraw(Platform::DrawingSurface& surface, const Drawing& drawing)
{
    const int pointCount = drawing.NextPoint - 1;
    // One or two points show as circles; from the third on, only triangle edges are shown.
    if (pointCount < 3) {
        for (int slot = 1; slot <= pointCount; ++slot)
            DrawCircle(surface, slot);
        return;
    }
    DrawTriangles(surface, drawing.TriangleCount);
}

// True when two of PointTable's slots 1..pointCount lie at one place.
bool HasRepeatedPoints(int pointCount)
{
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    for (int slot = 1; slot <= pointCount; ++slot) {
        const Module1::PointRec& p = Module1::PointTable[slot];
        if (!seen.insert({p.X, p.Y}).second)
            return true;
    }
    return false;
}

// The points before slot whose place is slot's.
PressResult::SamePlace AtThePlaceOf(std::int16_t slot)
{
    PressResult::SamePlace same;
    const Module1::PointRec& at = Module1::PointTable[slot];
    for (std::int16_t earlier = 1; earlier < slot; ++earlier) {
        if (Module1::PointTable[earlier] == at) {
            // The count is tested before it goes up, so only the first match sets first: with
            // matches in slots 2 and 5, first is 2, last is 5 and count is 2.
            if (same.count++ == 0)
                same.first = earlier;
            same.last = earlier;
        }
    }
    return same;
}

}  // namespace

Module1::PointRec StoredPoint(float x, float y)
{
    return {RoundTwips(x), RoundTwips(y)};
}

PressResult OnPointerDown(Platform::DrawingSurface& surface, Drawing& drawing,
                          [[maybe_unused]] int Button, [[maybe_unused]] int Shift, float x, float y)
{
    const std::int16_t slot = drawing.NextPoint;
    // NextPoint is one past the last used slot, so slot MaxPoints itself can still be filled.
    if (slot > Module1::MaxPoints)
        return {PressOutcome::TableFull, static_cast<std::int16_t>(slot - 1), drawing.TriangleCount, false, {}};

    // the new point's slot and the super-triangle slots after it, restored on refusal
    Module1::PointRec* overwritten = Module1::PointTable + slot;
    Module1::PointRec before[4];
    std::copy(overwritten, overwritten + 4, before);

    // Stored before any drawing or triangulating, since both read the point from the table.
    Module1::PointTable[slot] = StoredPoint(x, y);

    std::int16_t count = 0;
    if (slot <= 2) {
        DrawCircle(surface, slot);
    } else {
        surface.Clear();
        count = Module1::Triangulate(slot);
        if (count == Module1::CapacityFailure) {
            // The slots go back before Redraw, which reads PointTable and the still unchanged
            // drawing.
            std::copy(before, before + 4, overwritten);
            Redraw(surface, drawing);
            return {PressOutcome::TooManyTriangles, static_cast<std::int16_t>(slot - 1), drawing.TriangleCount,
                    HasRepeatedPoints(slot - 1), {}};
        }
    }
    // For the first two points count is still 0, so DrawTriangles adds nothing to the circle.
    drawing = {static_cast<std::int16_t>(slot + 1), count};
    DrawTriangles(surface, count);
    return {PressOutcome::Added, slot, count, false, AtThePlaceOf(slot)};
}
