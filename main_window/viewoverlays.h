#pragma once

#include <QString>

#include "methodfacts.h"
#include "picture1.h"

// The teaching views drawn from the engine's facts: what each shows over the
// drawing and the words that give the same facts to a listener, each number
// in one sentence with what it counts.
namespace ViewOverlays {

// A view as shown: its picture and its words.
struct Shown {
    Picture1::Overlay overlay;
    QString words;
};

// A point as spoken: x then y in whole pixels from the white area's top-left corner.
QString SpokenPixel(const Module1::PointRec& p);

// "1 triangle", "3 triangles".
QString Counted(int count, const char* one, const char* many);

// The steps of the last insertion's replay: before, conflicting, hole, fan, result.
inline constexpr int ReplaySteps = 5;

// Step 1..ReplaySteps of the insertion.
Shown ReplayStep(const Module1::InsertionSteps& steps, int step);

// Every point of PointTable's 1..n marked.
Shown PointMarks(int n);

// Every circle of the drawing's triangles, with the points and triangles the
// check flags.
Shown CircleFlags(const Module1::CircleCheck& check, int n);

}  // namespace ViewOverlays
