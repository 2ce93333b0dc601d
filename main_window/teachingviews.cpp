#include "teachingviews.h"

#include <QCoreApplication>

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
    const std::optional<Module1::InsertionSteps> steps = Module1::ReplayLastInsertion(facts.points);
    if (!steps)
        return std::nullopt;
    return ViewOverlays::ReplayStep(*steps, facts.step);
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

// the first two points are only marked: the third press is the first that inserts
constexpr ViewRow Views[] = {
    {TeachingView::Replay, Qt::Key_I, QT_TRANSLATE_NOOP("TeachingViews", "Replay of the last insertion, step %1 of %2."),
     QT_TRANSLATE_NOOP("TeachingViews", "Replay ended"), 3,
     QT_TRANSLATE_NOOP("TeachingViews", "No insertion to replay: the drawing triangulates from the third point on."),
     ViewOverlays::ReplaySteps, false, Replay},
    // a third point is the first that the method inserts
    {TeachingView::Preview, Qt::Key_C, QT_TRANSLATE_NOOP("TeachingViews", "Preview at the position."),
     QT_TRANSLATE_NOOP("TeachingViews", "Preview ended"), 2,
     QT_TRANSLATE_NOOP("TeachingViews", "No preview: the drawing triangulates from the third point on."), 1, true,
     Preview},
    {TeachingView::SuperTriangle, Qt::Key_S, QT_TRANSLATE_NOOP("TeachingViews", "The super-triangle."),
     QT_TRANSLATE_NOOP("TeachingViews", "Super-triangle view ended"), 3,
     QT_TRANSLATE_NOOP("TeachingViews", "No super-triangle yet: the drawing triangulates from the third point on."), 1,
     false, SuperTriangle},
    {TeachingView::Points, Qt::Key_P, QT_TRANSLATE_NOOP("TeachingViews", "Points marked."),
     QT_TRANSLATE_NOOP("TeachingViews", "Point marks ended"), 0, "", 1, false, Points},
    {TeachingView::Circles, Qt::Key_E, QT_TRANSLATE_NOOP("TeachingViews", "Every circle."),
     QT_TRANSLATE_NOOP("TeachingViews", "Circles ended"), 0, "", 1, false, Circles},
    {TeachingView::Triangle, Qt::Key_T, QT_TRANSLATE_NOOP("TeachingViews", "Triangle at the position."),
     QT_TRANSLATE_NOOP("TeachingViews", "Triangle at the position ended"), 3,
     QT_TRANSLATE_NOOP("TeachingViews", "No triangle yet: the drawing triangulates from the third point on."), 1, true,
     TriangleAt},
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
    if (facts.points < row->fewestPoints)
        return {std::nullopt, tr(row->tooFew)};
    QString refusal;
    const std::optional<ViewOverlays::Shown> built = row->build(facts, refusal);
    if (!built)
        return {std::nullopt, refusal};
    const bool stepped = row->steps > 1;
    const QString name = stepped ? tr(row->name).arg(facts.step).arg(row->steps) : tr(row->name);
    shown = row;
    shownStep = facts.step;
    shownWords = name + QLatin1Char(' ') + built->words;
    // the view's name when it opens, then each step's facts alone, the last step saying so first
    const bool last = stepped && facts.step == row->steps;
    return {built->overlay,
            before + (stepped && facts.step == 1 ? shownWords
                      : last                     ? tr("Last step: %1").arg(built->words)
                                                 : built->words),
            built->legend, built->objects};
}
