#pragma once

#include <QSizeF>
#include <QString>
#include <vector>

#include "captionband.h"
#include "circlefacts.h"
#include "insertionfacts.h"
#include "methodfacts.h"
#include "placefacts.h"
#include "supertrianglefacts.h"
#include "picture1.h"

// The teaching views drawn from the engine's facts: what each shows over the
// drawing and the words that give the same facts to a listener, each number
// in one sentence with what it counts.
namespace ViewOverlays {

// One of the objects a view's step shows, which Tab outlines and says.
struct Object {
    QString words;
    Picture1::Highlight outline;
};

// A view as shown: its picture, its words, the legend of its marks and the
// objects it shows, in the order Tab visits them.
struct Shown {
    Picture1::Overlay overlay;
    QString words;
    std::vector<Caption::Entry> legend;
    std::vector<Object> objects;
    // said before the words where the view comes to another part of what it shows
    QString heading;
    // said after the words the first time only, and kept for Where Am I
    QString once;
};

// A point as spoken: x then y in whole pixels from the white area's top-left corner.
QString SpokenPixel(const Module1::PointRec& p);

// "1 triangle", "3 triangles".
QString Counted(int count, const char* one, const char* many);

// The steps of an insertion's replay: before, conflicting, hole, fan, result.
inline constexpr int ReplaySteps = 5;

// Step 1..ReplaySteps of the insertion, with the insertion's place among the
// run's `of` as its heading and, where the run's super-triangle is not the
// one the drawing had before the point, a note that its pictures differ.
Shown ReplayStep(const Module1::InsertionSteps& steps, int of, int step);

// Step 1..ReplaySteps of an insertion of the construction, as ReplayStep shows
// it; while the drawing before the point has no triangle of its own (the first
// three insertions), steps 1 to ReplaySteps - 1 are zoomed out to the run's
// super-triangle with the white area of the given size in twips, its edge light.
Shown ConstructionStep(const Module1::InsertionSteps& steps, int of, int step, QSizeF white);

// The insertion a press at the position would make: the triangles whose
// circles contain it, with their circles, over the drawing.
Shown Preview(const Module1::InsertionSteps& dryRun);

// Every point of PointTable's 1..n marked.
Shown PointMarks(int n);

// Every circle of the drawing's triangles, with the points and triangles the
// check flags.
Shown CircleFlags(const Module1::CircleCheck& check, int n);

// The super-triangle of the run, zoomed out to fit with the white area of the
// given size in twips, its triangles light and the gaps they leave along the hull shaded.
Shown SuperTriangleCutOff(const Module1::SuperTriangleCut& cut, QSizeF white);

// A circle's centre and radius in pixels and the points inside it and on it
// besides its triangle's corners, as exploring says them: "circle centre 120,
// 80, radius 45; no point inside; 2 points on it".
QString SpokenCircle(const Module1::TriangleFacts& facts, const Module1::CirclePoints& points);

// The triangle of TriangleTable's 1..count (over PointTable's 1..n) that holds
// the position `at`, with its circle and centre, and whether the circle is
// empty; or the edge, the point or the gap where the position lies instead.
Shown TriangleAt(const Module1::PointRec& at, int n, int count);

}  // namespace ViewOverlays
