#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "drawingsurface.h"

// What became of one press on the drawing surface.
enum class PressOutcome {
    Added,           // the point is stored and the drawing shows it
    TableFull,       // refused: the point table holds no further point
    TooManyTriangles // refused: the triangulation would not fit its tables
};

// Replaces the caption of one status label.
using CaptionSetter = std::function<void(const std::string&)>;

// The MouseDown handler of the drawing surface: stores the point at (x, y)
// twips in slot NextPoint, marks it with a circle while there are at most two
// points, otherwise clears the surface and draws the whole triangulation, and
// sets both captions. Button and Shift are ignored: every press adds a point.
// A refused press leaves the surface, the captions, NextPoint and the tables'
// points as they were.
PressOutcome OnPointerDown(Platform::DrawingSurface& surface,
                           const CaptionSetter& SetPointsCaption,
                           const CaptionSetter& SetTrisCaption,
                           std::int16_t& NextPoint,
                           int Button, int Shift, float x, float y);
