#include "teachingviews.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "circlefacts.h"
#include "insertionfacts.h"
#include "supertrianglefacts.h"

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("TeachingViews", text);
}

std::optional<ViewOverlays::Shown> Replay(const ViewFacts& facts, QString&)
{
    const std::optional<Module1::InsertionSteps> steps = Module1::InsertionOfRun(facts.points, facts.insertion);
    if (!steps)
        return std::nullopt;
    return ViewOverlays::ConstructionStep(*steps, facts.points, facts.step, facts.white);
}

std::optional<ViewOverlays::Shown> Preview(const ViewFacts& facts, QString& refusal)
{
    const std::optional<Module1::InsertionSteps> dryRun = Module1::DryRunInsertion(facts.points, facts.position);
    if (!dryRun) {
        refusal = tr("No preview: the drawing can hold no further point here.");
        return std::nullopt;
    }
    return ViewOverlays::Preview(*dryRun);
}

std::optional<ViewOverlays::Shown> SuperTriangle(const ViewFacts& facts, QString&)
{
    const std::optional<Module1::SuperTriangleCut> cut = Module1::CutBySuperTriangle(facts.points);
    if (!cut)
        return std::nullopt;
    return ViewOverlays::SuperTriangleCutOff(*cut, facts.white);
}

std::optional<ViewOverlays::Shown> Points(const ViewFacts& facts, QString&)
{
    return ViewOverlays::PointMarks(facts.points);
}

std::optional<ViewOverlays::Shown> Circles(const ViewFacts& facts, QString&)
{
    return ViewOverlays::CircleFlags(Module1::CheckCircles(facts.points, facts.triangles), facts.points);
}

std::optional<ViewOverlays::Shown> TriangleAt(const ViewFacts& facts, QString&)
{
    return ViewOverlays::TriangleAt(facts.position, facts.points, facts.triangles);
}

// One row per view, its columns as ViewRow names them: the view, its key, its
// name, what ending it says, the fewest points it shows anything for and what
// it says with fewer, its steps, whether it goes through the run's insertions,
// whether it follows the keyboard position, and what builds its steps.
// The first two points are only marked: the third press is the first that inserts.
constexpr ViewRow Views[] = {
    {TeachingView::Replay, Qt::Key_I, QT_TRANSLATE_NOOP("TeachingViews", "Replay of the construction."),
     QT_TRANSLATE_NOOP("TeachingViews", "Replay ended"), 3,
     QT_TRANSLATE_NOOP("TeachingViews", "No insertion to replay: the drawing triangulates from the third point on."),
     ViewOverlays::ReplaySteps, true, false, Replay},
    // a third point is the first that the method inserts
    {TeachingView::Preview, Qt::Key_C, QT_TRANSLATE_NOOP("TeachingViews", "Preview at the position."),
     QT_TRANSLATE_NOOP("TeachingViews", "Preview ended"), 2,
     QT_TRANSLATE_NOOP("TeachingViews", "No preview: the drawing triangulates from the third point on."), 1, false,
     true, Preview},
    {TeachingView::SuperTriangle, Qt::Key_S, QT_TRANSLATE_NOOP("TeachingViews", "The super-triangle."),
     QT_TRANSLATE_NOOP("TeachingViews", "Super-triangle view ended"), 3,
     QT_TRANSLATE_NOOP("TeachingViews", "No super-triangle yet: the drawing triangulates from the third point on."), 1,
     false, false, SuperTriangle},
    {TeachingView::Points, Qt::Key_P, QT_TRANSLATE_NOOP("TeachingViews", "Points marked."),
     QT_TRANSLATE_NOOP("TeachingViews", "Point marks ended"), 0, "", 1, false, false, Points},
    {TeachingView::Circles, Qt::Key_E, QT_TRANSLATE_NOOP("TeachingViews", "Every circle."),
     QT_TRANSLATE_NOOP("TeachingViews", "Circles ended"), 0, "", 1, false, false, Circles},
    {TeachingView::Triangle, Qt::Key_T, QT_TRANSLATE_NOOP("TeachingViews", "Triangle at the position."),
     QT_TRANSLATE_NOOP("TeachingViews", "Triangle at the position ended"), 3,
     QT_TRANSLATE_NOOP("TeachingViews", "No triangle yet: the drawing triangulates from the third point on."), 1, false,
     true, TriangleAt},
};

}  // namespace

std::span<const ViewRow> TeachingViews::Rows()
{
    return Views;
}

const ViewRow* TeachingViews::RowOf(TeachingView view)
{
    for (const ViewRow& row : Views) {
        if (row.view == view)
            return &row;
    }
    return nullptr;
}

const ViewRow* TeachingViews::RowOfKey(int key)
{
    for (const ViewRow& row : Views) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

TeachingViews::Change TeachingViews::Show(TeachingView view, const ViewFacts& facts, const QString& before)
{
    const ViewRow* row = RowOf(view);
    if (!row)
        return {};
    // without a picture, only what is said instead
    Change refused;
    if (facts.points < row->fewestPoints) {
        refused.said = tr(row->tooFew);
        return refused;
    }
    const std::optional<ViewOverlays::Shown> built = row->build(facts, refused.said);
    if (!built)
        return refused;
    const bool opening = shown != row;
    const bool elsewhere = opening || shownInsertion != facts.insertion;
    if (opening)
        noteSaid = false;
    shown = row;
    shownInsertion = facts.insertion;
    shownStep = facts.step;

    const QString name = tr(row->name);
    const bool stepped = row->steps > 1;
    // the parts that have words, one after another
    const auto join = [](const QStringList& parts) {
        QStringList given;
        for (const QString& part : parts) {
            if (!part.isEmpty())
                given << part;
        }
        return given.join(QLatin1Char(' '));
    };
    const QString step = stepped ? tr("Step %1 of %2: %3").arg(facts.step).arg(row->steps).arg(built->words)
                                 : built->words;
    shownWords = join({name, built->heading, step, built->once});

    // A view with steps says its name when it opens and where it is when it
    // comes to another insertion; every step says its facts, and the end of
    // the last insertion says so first. A note is said once while the view shows.
    QStringList said;
    if (opening && stepped)
        said << name;
    if (elsewhere && !built->heading.isEmpty())
        said << built->heading;
    const bool last = stepped && facts.step == row->steps && (!row->insertions || facts.insertion == facts.points);
    said << (last ? tr("Last step: %1").arg(built->words) : step);
    if (!built->once.isEmpty() && !std::exchange(noteSaid, true))
        said << built->once;
    return {built->overlay, before + join(said), built->legend, built->objects};
}

TeachingViews::Place TeachingViews::Moved(ViewMove move, int insertions) const
{
    const int steps = shown ? shown->steps : 1;
    Place place{shownInsertion, shownStep};
    switch (move) {
    case ViewMove::NextStep:
        if (place.step < steps)
            ++place.step;
        else if (place.insertion < insertions)
            place = {place.insertion + 1, 1};
        break;
    case ViewMove::PreviousStep:
        if (place.step > 1)
            --place.step;
        else if (place.insertion > 1)
            place = {place.insertion - 1, steps};
        break;
    case ViewMove::NextInsertion:
        place = {std::min(place.insertion + 1, insertions), 1};
        break;
    case ViewMove::PreviousInsertion:
        place = {std::max(place.insertion - 1, 1), 1};
        break;
    case ViewMove::FirstInsertion:
        place = {1, 1};
        break;
    case ViewMove::LastInsertion:
        place = {insertions, 1};
        break;
    }
    return place;
}
