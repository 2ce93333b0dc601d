#pragma once

#include <QSizeF>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "module1.h"
#include "picture1.h"
#include "teachingview.h"
#include "viewoverlays.h"

// What a view is built from: the drawing as it stands and the place shown in it.
struct ViewFacts {
    // the points entered and the drawing's triangles
    int points = 0;
    int triangles = 0;
    // the insertion shown (1..points) in a view of the run's insertions, and its step, from 1
    int insertion = 0;
    int step = 1;
    // the point a press at the keyboard position would store
    Module1::PointRec position;
    // the white area in twips
    QSizeF white;
};

// One teaching view, one row of TeachingViews::Rows(): adding a view, or
// something every view has, touches that table alone.
struct ViewRow {
    // which view the row is
    TeachingView view;
    // the drawing area's key (unmodified) that shows it and, pressed again, ends it
    int key;
    // said when it opens and kept, with its step's words, for Where Am I;
    // with steps, "%1" is the step and "%2" their number
    const char* name;
    // said when Escape or its key again ends it
    const char* ended;
    // with fewer points than this it shows nothing and says tooFew
    int fewestPoints;
    const char* tooFew;
    // the steps that Page Down and Page Up go through; 1: none, they explore the drawing
    int steps;
    // whether it goes through every insertion of the run, first to last, opening at the last
    bool insertions;
    // the view follows the keyboard position, shown again at each move and said after it
    bool followsPosition;
    // the step's picture and words from the engine's facts; none where the facts fail
    std::optional<ViewOverlays::Shown> (*build)(const ViewFacts& facts, QString& refusal);
};

// The teaching views, and which of them is shown, at which step. It decides
// what each key in a view shows and says; the window shows and says it.
class TeachingViews {
public:
    // every view, in the order their keys are told
    static std::span<const ViewRow> Rows();
    // the row of a view, or of an unmodified key; null for none
    static const ViewRow* RowOf(TeachingView view);
    static const ViewRow* RowOfKey(int key);

    // What showing a step changes: the view's picture, if it is shown, the
    // words to say, and the legend of its marks and the objects it shows.
    struct Change {
        std::optional<Picture1::Overlay> overlay;
        QString said;
        std::vector<Caption::Entry> legend;
        std::vector<ViewOverlays::Object> objects;
    };

    // Step `facts.step` of the view, said after the words given; the view is
    // shown only where it has a picture, and stays as it was otherwise.
    Change Show(TeachingView view, const ViewFacts& facts, const QString& before = {});
    // back to no view
    void End() { shown = nullptr; }

    // The insertion and step a move goes to in the shown view, of a run of
    // `insertions`: steps run on across insertions and stop at the ends.
    struct Place {
        int insertion = 0;
        int step = 1;
    };
    Place Moved(ViewMove move, int insertions) const;

    // the view shown, TeachingView::None for none
    TeachingView view() const { return shown ? shown->view : TeachingView::None; }
    const ViewRow* row() const { return shown; }
    int step() const { return shownStep; }
    int insertion() const { return shownInsertion; }
    // the shown view's name and step's words, for Where Am I
    const QString& words() const { return shownWords; }

private:
    const ViewRow* shown = nullptr;
    int shownInsertion = 0;
    int shownStep = 0;
    QString shownWords;
    // the note said once in this showing of the view
    bool noteSaid = false;
};
