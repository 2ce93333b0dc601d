#pragma once

#include <optional>

#include "module1.h"

// What a successful triangulation leaves for the next call. Insertion reads
// nothing but the points in their order and the super-triangle, so a call for
// one point more, on the same earlier points under the same super-triangle,
// would rebuild exactly the working table that call left, showing the same
// messages on the way; it can start from that table and insert only its last
// point. What is kept is the earlier call's input, its working table's count
// and its message count; the table itself, with its circles and its count of
// coincident triangles, stays where it was built, and the kept run holds only
// until a call goes on to change that table.
namespace Module1::detail {

// How far a run has come.
struct RunState {
    int triCount = 0;  // live triangles of the working table, super-triangle corners included
    int messages = 0;  // coincident messages that inserting the earlier points showed
};

// The kept run, when it was for points 1..n-1 as PointTable holds them now
// and for this super-triangle. Forgotten either way: the caller goes on to
// change the working table.
std::optional<RunState> TakeKeptRun(int n, const PointRec (&super)[3]);

// Keeps a successful call for points 1..n of PointTable under the super-triangle.
void KeepRun(int n, const PointRec (&super)[3], RunState run);

// Moves the super-triangle corners in triangles 1..count up one slot, to make
// room for point n. A corner number is only ever compared for equality or
// with n, and the circles depend on the coordinates alone, so nothing else changes.
void MakeRoomForPoint(TriRec* triangles, int count, int n);

}  // namespace Module1::detail
