#pragma once

#include <cstdint>

#include "module1.h"

// A plain from-scratch computation of the circumcircle test and the triangulation,
// step for step and with its own tables, that the engine is checked against.
// Only the capacity guards follow the engine: a table index that would leave
// its bounds ends the run with CapacityFailure.
namespace Reference {

extern Module1::PointRec PointTable[Module1::PointTableLast + 1];
extern Module1::TriRec TriangleTable[Module1::TriangleTableLast + 1];

// How many times the coincident message would have been shown.
extern int CoincidentCount;

// Which bound the last Triangulate would have passed, if it failed.
enum class Overflow { None, SuperTriangle, Triangles, Edges };
extern Overflow LastOverflow;

// Sees every circumcircle test with its answer; null when nobody listens.
using IncircumObserver = void (*)(std::int32_t xp, std::int32_t yp,
                                  std::int32_t x1, std::int32_t y1,
                                  std::int32_t x2, std::int32_t y2,
                                  std::int32_t x3, std::int32_t y3, bool inside);
extern IncircumObserver Observer;

bool INCIRCUM(std::int32_t xp, std::int32_t yp,
              std::int32_t x1, std::int32_t y1,
              std::int32_t x2, std::int32_t y2,
              std::int32_t x3, std::int32_t y3);

// When set, Triangulate places these three corners instead of the
// super-triangle around the points.
extern const Module1::PointRec* SuperTriangle;
// When set, Triangulate stops before removing the triangles with a
// super-triangle corner: TriangleTable holds the working triangulation.
extern bool KeepSuperTriangle;

std::int16_t Triangulate(std::int16_t PointCount);

}  // namespace Reference
