#include "viewoverlays.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "twips.h"

namespace ViewOverlays {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ViewOverlays", text);
}

QPointF At(const Module1::PointRec& p)
{
    return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

// The three sides of each triangle, corners looked up in the run's points.
void AddSides(std::vector<QLineF>& lines, const std::vector<Module1::PointRec>& points,
              const std::vector<Module1::TriRec>& triangles)
{
    for (const Module1::TriRec& t : triangles) {
        const QPointF a = At(points[static_cast<std::size_t>(t.V1)]);
        const QPointF b = At(points[static_cast<std::size_t>(t.V2)]);
        const QPointF c = At(points[static_cast<std::size_t>(t.V3)]);
        lines.insert(lines.end(), {QLineF(a, b), QLineF(b, c), QLineF(a, c)});
    }
}

QPolygonF Region(const std::vector<Module1::PointRec>& points, const Module1::TriRec& t)
{
    return QPolygonF({At(points[static_cast<std::size_t>(t.V1)]), At(points[static_cast<std::size_t>(t.V2)]),
                      At(points[static_cast<std::size_t>(t.V3)])});
}

// The triangles before the point that it leaves standing.
std::vector<Module1::TriRec> Standing(const Module1::InsertionSteps& steps)
{
    std::vector<bool> removed(steps.before.size(), false);
    for (int slot : steps.conflicting)
        removed[static_cast<std::size_t>(slot)] = true;
    std::vector<Module1::TriRec> standing;
    for (std::size_t k = 0; k < steps.before.size(); ++k) {
        if (!removed[k])
            standing.push_back(steps.before[k]);
    }
    return standing;
}

}  // namespace

QString SpokenPixel(const Module1::PointRec& p)
{
    return QStringLiteral("%1, %2").arg(Platform::TwipsToPixels(p.X)).arg(Platform::TwipsToPixels(p.Y));
}

QString Counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(tr(count == 1 ? one : many));
}

Shown ReplayStep(const Module1::InsertionSteps& steps, int of, int step)
{
    const std::vector<Module1::PointRec>& points = steps.points;
    const Module1::PointRec& point = points[static_cast<std::size_t>(steps.point)];
    Shown shown;
    Picture1::Overlay& o = shown.overlay;
    o.newPoint = At(point);
    o.hidesDrawing = step < ReplaySteps;
    const int tested = static_cast<int>(steps.before.size());
    shown.heading = tr("Insertion %1 of %2: point %1 at %3.").arg(steps.point).arg(of).arg(SpokenPixel(point));
    if (steps.superTriangleMoved)
        shown.once = steps.point == of
                         ? tr("The point widened the points' box, so the super-triangle is new.")
                         : tr("The run's super-triangle is that of all %1 points, not the one the drawing had before "
                              "point %2, so the pictures differ from that drawing.")
                               .arg(of)
                               .arg(steps.point);
    switch (step) {
    case 1:
        AddSides(o.plain, points, steps.before);
        shown.words = tr("%1, counting those with a super-triangle corner.").arg(Counted(tested, "triangle", "triangles"));
        break;
    case 2:
        AddSides(o.plain, points, steps.before);
        for (int slot : steps.conflicting) {
            const Module1::TriRec& t = steps.before[static_cast<std::size_t>(slot)];
            o.filled.push_back(Region(points, t));
            const Module1::TriangleFacts facts = Module1::DescribeTriangle(
                points[static_cast<std::size_t>(t.V1)], points[static_cast<std::size_t>(t.V2)],
                points[static_cast<std::size_t>(t.V3)]);
            if (facts.hasCircle)
                o.circles.push_back({QPointF(facts.centreX, facts.centreY), facts.radius});
        }
        shown.words = tr("The circles of %1 of %2 contain point %3.")
                          .arg(static_cast<int>(steps.conflicting.size()))
                          .arg(Counted(tested, "triangle", "triangles"))
                          .arg(steps.point);
        break;
    case 3:
        AddSides(o.plain, points, Standing(steps));
        for (const Module1::EdgeFacts& e : steps.boundary)
            o.emphasised.emplace_back(At(points[static_cast<std::size_t>(e.from)]),
                                      At(points[static_cast<std::size_t>(e.to)]));
        shown.words = tr("The hole has %1.").arg(Counted(static_cast<int>(steps.boundary.size()), "edge", "edges"));
        if (!steps.oneRing)
            shown.words += QLatin1Char(' ') + tr("Its edges do not make one ring: points lie on one circle.");
        break;
    case 4:
        AddSides(o.plain, points, Standing(steps));
        AddSides(o.emphasised, points, steps.fan);
        shown.words = tr("%1.").arg(Counted(static_cast<int>(steps.fan.size()), "new triangle", "new triangles"));
        break;
    default:
        shown.words = tr("%1 with a super-triangle corner dropped; %2.")
                          .arg(Counted(steps.dropped(), "triangle", "triangles"),
                               Counted(static_cast<int>(steps.result.size()), "triangle", "triangles"));
        break;
    }
    return shown;
}

Shown Preview(const Module1::InsertionSteps& dryRun)
{
    Shown shown = ReplayStep(dryRun, dryRun.point, 2);
    shown.heading.clear();
    shown.once.clear();
    shown.overlay.hidesDrawing = false;
    shown.overlay.plain.clear();
    const int circles = static_cast<int>(dryRun.conflicting.size());
    shown.words = circles == 1 ? tr("1 circle contains the position.")
                               : tr("%1 circles contain the position.").arg(circles);
    if (dryRun.superTriangleMoved)
        shown.words += QLatin1Char(' ') + tr("A point here widens the points' box, so the super-triangle moves.");
    return shown;
}

Shown PointMarks(int n)
{
    Shown shown;
    for (int i = 1; i <= n; ++i)
        shown.overlay.marks.push_back(At(Module1::PointTable[i]));
    shown.words = n == 0 ? tr("No points yet.") : tr("%1 marked.").arg(Counted(n, "point", "points"));
    return shown;
}

Shown CircleFlags(const Module1::CircleCheck& check, int n)
{
    Shown shown;
    Picture1::Overlay& o = shown.overlay;
    int circles = 0;
    for (const Module1::TriangleFacts& t : check.circles) {
        if (t.hasCircle) {
            o.circles.push_back({QPointF(t.centreX, t.centreY), t.radius});
            ++circles;
        }
    }
    for (int i = 1; i <= n; ++i)
        o.marks.push_back(At(Module1::PointTable[i]));
    for (const std::vector<int>* points : {&check.insideACircle, &check.inNoTriangle}) {
        for (int i : *points)
            o.flagged.push_back(At(Module1::PointTable[i]));
    }
    for (const std::vector<int>* triangles : {&check.turnedOther, &check.flat}) {
        for (int t : *triangles) {
            const Module1::TriangleFacts& facts = check.circles[static_cast<std::size_t>(t - 1)];
            const QPolygonF region({At(facts.corners[0]), At(facts.corners[1]), At(facts.corners[2])});
            o.filled.push_back(region);
            for (int k = 0; k < 3; ++k)
                o.emphasised.emplace_back(region[k], region[(k + 1) % 3]);
        }
    }

    if (n == 0) {
        shown.words = tr("No points yet.");
        return shown;
    }
    QStringList said;
    const int inside = static_cast<int>(check.insideACircle.size());
    if (inside > 0)
        said << tr("%1 strictly inside a circle").arg(Counted(inside, "point lies", "points lie"));
    else if (circles > 0)
        said << (circles == 1 ? tr("The 1 circle is empty") : tr("All %1 circles are empty").arg(circles));
    if (check.mostOnOneCircle >= 4)
        said << tr("%1 on one circle").arg(Counted(check.mostOnOneCircle, "point lies", "points lie"));
    if (!check.turnedOther.empty())
        said << tr("%1 the other way")
                    .arg(Counted(static_cast<int>(check.turnedOther.size()), "triangle turns", "triangles turn"));
    if (!check.flat.empty())
        said << tr("%1 flat").arg(Counted(static_cast<int>(check.flat.size()), "triangle is", "triangles are"));
    const int alone = static_cast<int>(check.inNoTriangle.size());
    if (alone > 0) {
        QString words = tr("%1 in no triangle").arg(Counted(alone, "point lies", "points lie"));
        if (check.allOnOneLine && n >= 3)
            words += tr(": they are on one line");
        said << words;
    }
    shown.words = said.join(QStringLiteral("; ")) + QLatin1Char('.');
    return shown;
}

Shown SuperTriangleCutOff(const Module1::SuperTriangleCut& cut, QSizeF white)
{
    Shown shown;
    Picture1::Overlay& o = shown.overlay;
    QRectF all(QPointF(0, 0), white);
    for (const Module1::PointRec& corner : cut.corners)
        all = all.united(QRectF(At(corner), QSizeF(1, 1)));
    o.fit = all;
    AddSides(o.light, cut.points, cut.dropped);
    // the white area's edge, and the super-triangle's
    const QPointF frame[4] = {QPointF(0, 0), QPointF(white.width(), 0), QPointF(white.width(), white.height()),
                              QPointF(0, white.height())};
    for (int k = 0; k < 4; ++k)
        o.light.emplace_back(frame[k], frame[(k + 1) % 4]);
    for (std::size_t k = 0; k < 3; ++k)
        o.emphasised.emplace_back(At(cut.corners[k]), At(cut.corners[(k + 1) % 3]));
    for (const Module1::HullGap& gap : cut.gaps) {
        QPolygonF region;
        for (const Module1::PointRec& p : gap.corners)
            region << At(p);
        o.shaded.push_back(region);
    }

    QStringList said;
    said << tr("The super-triangle's corners are at %1; %2; %3")
                .arg(SpokenPixel(cut.corners[0]), SpokenPixel(cut.corners[1]), SpokenPixel(cut.corners[2]));
    said << tr("%1 with a super-triangle corner dropped")
                .arg(Counted(static_cast<int>(cut.dropped.size()), "triangle", "triangles"));
    if (cut.gaps.empty()) {
        said << tr("No gaps along the hull");
    } else {
        said << tr("%1 along the hull").arg(Counted(static_cast<int>(cut.gaps.size()), "gap", "gaps"));
        for (std::size_t k = 0; k < cut.gaps.size(); ++k) {
            const Module1::HullGap& gap = cut.gaps[k];
            if (gap.circleReachesCorner)
                said << tr("Gap %1: the circle through %2; %3; %4 reaches a super-triangle corner")
                            .arg(static_cast<int>(k + 1))
                            .arg(SpokenPixel(gap.corners[0]), SpokenPixel(gap.corners[1]), SpokenPixel(gap.corners[2]));
            else
                said << tr("Gap %1 between %2: triangles with a super-triangle corner covered it")
                            .arg(static_cast<int>(k + 1))
                            .arg(Counted(static_cast<int>(gap.corners.size()), "point", "points"));
        }
    }
    shown.words = said.join(QStringLiteral(". ")) + QLatin1Char('.');
    return shown;
}

}  // namespace ViewOverlays
