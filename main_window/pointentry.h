#pragma once

#include <cstdint>

#include "drawingsurface.h"
#include "module1.h"

// What the drawing holds: the PointTable slot that receives the next point,
// and the triangle count of the last press that added one, which the surface shows.
struct Drawing {
    std::int16_t NextPoint = 1;
    std::int16_t TriangleCount = 0;
};

// What became of one press on the drawing surface.
enum class PressOutcome {
    Added,           // the point is stored and the drawing shows it
    TableFull,       // refused: the point table holds no further point
    TooManyTriangles // refused: the triangulation would not fit its tables
};

// One press's outcome and the counts the drawing holds after it.
struct PressResult {
    PressOutcome outcome = PressOutcome::Added;
    std::int16_t points = 0;
    std::int16_t triangles = 0;
    // on TooManyTriangles: two of the points entered so far lie at one place
    bool repeatedPoints = false;
    // on Added: the earlier points at the new point's place, the first, the last
    // and how many (0 when it is at a place of its own)
    struct SamePlace {
        std::int16_t first = 0;
        std::int16_t last = 0;
        std::int16_t count = 0;
    } samePlace;
};

// The point a press at (x, y) twips stores: the nearest whole twips, ties to the even neighbour.
Module1::PointRec StoredPoint(float x, float y);

// The MouseDown handler of the drawing surface: stores the point at (x, y)
// twips in slot NextPoint, marks it with a circle while there are at most two
// points, otherwise clears the surface and draws the whole triangulation.
// Button and Shift are ignored: every press adds a point. A refused press
// leaves the surface, the drawing's counts and the tables' points as they were.
PressResult OnPointerDown(Platform::DrawingSurface& surface, Drawing& drawing,
                          int Button, int Shift, float x, float y);
