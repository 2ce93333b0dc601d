#include "viewoverlays.h"

#include <QCoreApplication>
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

Shown ReplayStep(const Module1::InsertionSteps& steps, int step)
{
    const std::vector<Module1::PointRec>& points = steps.points;
    const Module1::PointRec& point = points[static_cast<std::size_t>(steps.point)];
    Shown shown;
    Picture1::Overlay& o = shown.overlay;
    o.newPoint = At(point);
    o.hidesDrawing = step < ReplaySteps;
    const int tested = static_cast<int>(steps.before.size());
    switch (step) {
    case 1:
        AddSides(o.plain, points, steps.before);
        shown.words = tr("Before point %1 at %2: %3.")
                          .arg(steps.point)
                          .arg(SpokenPixel(point), Counted(tested, "triangle", "triangles"));
        if (steps.superTriangleMoved)
            shown.words += QLatin1Char(' ') + tr("The point widened the points' box, so the super-triangle is new.");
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

}  // namespace ViewOverlays
