/*
 * Turns what Module1 reports about a triangulation into a Shown: geometry for the overlay, words
 * to speak, a legend of the marks and the objects that Tab outlines. Each builder starts from an
 * empty Shown, fills it and returns it; nothing is kept between calls. Triangles carry point
 * numbers, not coordinates: the construction, preview and super-triangle pictures look them up in
 * the point list that comes with the facts, while PointMarks, CircleFlags and TriangleAt read
 * PointTable and TriangleTable as they stand, so the counts passed in must match those tables.
 * ReplayStep is the shared core: ConstructionStep adds a zoom to it, and Preview takes its second
 * step and rewrites most of it.
 */
#include "viewoverlays.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "twips.h"

namespace ViewOverlays {

namespace {

// Translates in the context "ViewOverlays", whichever function asks. Texts that reach it through a
// variable, as in Counted and Numbered, are looked up at the moment of the call.
QString tr(const char* text)
{
    return QCoreApplication::translate("ViewOverlays", text);
}

// Widens the coordinates without scaling them: overlay geometry stays in twips, and only the
// spoken words are turned into pixels.
QPointF At(const Module1::PointRec& p)
{
    return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

// The three sides of each triangle, corners looked up in the run's points.
void AddSides(std::vector<QLineF>& lines, const std::vector<Module1::PointRec>& points,
              const std::vector<Module1::TriRec>& triangles)
{
    // A side shared by two triangles goes in twice, since nothing is merged here: two neighbours
    // give six lines, not five.
    for (const Module1::TriRec& t : triangles) {
        // V1, V2 and V3 are point numbers counted from 1 and index the list directly, because its
        // slot 0 is no point. The list must reach the super-triangle's corners too when the
        // triangles use them.
        const QPointF a = At(points[static_cast<std::size_t>(t.V1)]);
        const QPointF b = At(points[static_cast<std::size_t>(t.V2)]);
        const QPointF c = At(points[static_cast<std::size_t>(t.V3)]);
        lines.insert(lines.end(), {QLineF(a, b), QLineF(b, c), QLineF(a, c)});
    }
}

// The triangle as an area to fill: three corners, the first not repeated at the end.
QPolygonF Region(const std::vector<Module1::PointRec>& points, const Module1::TriRec& t)
{
    return QPolygonF({At(points[static_cast<std::size_t>(t.V1)]), At(points[static_cast<std::size_t>(t.V2)]),
                      At(points[static_cast<std::size_t>(t.V3)])});
}

// The three corners as spoken, for example "10, 20; 30, 20; 10, 40". The three texts are filled in
// by one call, so nothing in one of them can be taken for a marker of the next.
QString Corners(const std::vector<Module1::PointRec>& points, const Module1::TriRec& t)
{
    return QStringLiteral("%1; %2; %3")
        .arg(SpokenPixel(points[static_cast<std::size_t>(t.V1)]), SpokenPixel(points[static_cast<std::size_t>(t.V2)]),
             SpokenPixel(points[static_cast<std::size_t>(t.V3)]));
}

// Describes a triangle from the list given. The triangles of a replay or dry run need this, as
// they are not entries of TriangleTable; TriangleAt uses DescribeTableTriangle for those that are.
Module1::TriangleFacts Facts(const std::vector<Module1::PointRec>& points, const Module1::TriRec& t)
{
    return Module1::DescribeTriangle(points[static_cast<std::size_t>(t.V1)], points[static_cast<std::size_t>(t.V2)],
                                     points[static_cast<std::size_t>(t.V3)]);
}

// A triangle as Tab outlines it, with its circle where it has one.
Object TriangleObject(const Module1::TriangleFacts& facts, const QString& words, bool withCircle)
{
    // The outline starts empty; without a circle its centre and radius keep the values they start
    // with.
    Object object{words, {}};
    for (int k = 0; k < 3; ++k) {
        object.outline.corners[k] = At(facts.corners[k]);
        object.outline.outline.push_back(At(facts.corners[k]));
    }
    // A triangle whose corners lie on one line has no circle, so the flag must be tested before
    // the centre and radius are read.
    if (withCircle && facts.hasCircle) {
        object.outline.centre = QPointF(facts.centreX, facts.centreY);
        object.outline.radius = facts.radius;
    }
    return object;
}

// Each triangle as an object, its words made from its number, the count and its corners.
template <typename Words>
void AddTriangleObjects(std::vector<Object>& objects, const std::vector<Module1::PointRec>& points,
                        const std::vector<Module1::TriRec>& triangles, Words words, bool withCircle)
{
    // The number spoken is the place in the list given, from 1, and not the slot the triangle has
    // in any table: the third conflicting triangle is "3" even when it is before[7].
    const int count = static_cast<int>(triangles.size());
    for (int k = 0; k < count; ++k) {
        const Module1::TriRec& t = triangles[static_cast<std::size_t>(k)];
        objects.push_back(TriangleObject(Facts(points, t), words(k + 1, count, Corners(points, t)), withCircle));
    }
}

// words for AddTriangleObjects from a text with the number, the count and the corners as %1, %2 and %3
auto Numbered(const char* text)
{
    // Each arg call fills the lowest-numbered marker left, so the order number, count, corners
    // must match %1, %2, %3. The lambda keeps only the pointer, so the text must outlive it, as a
    // string literal does.
    return [text](int k, int count, const QString& corners) { return tr(text).arg(k).arg(count).arg(corners); };
}

// The marks of the run's points 1..last.
// The white area's edge, of the given size in twips, for a view zoomed out past it.
void AddWhiteEdge(std::vector<QLineF>& lines, QSizeF white)
{
    // The corners go round the rectangle in order, so that each joined to the next gives a side;
    // (k + 1) % 4 takes the last one back to the first.
    const QPointF frame[4] = {QPointF(0, 0), QPointF(white.width(), 0), QPointF(white.width(), white.height()),
                              QPointF(0, white.height())};
    for (int k = 0; k < 4; ++k)
        lines.emplace_back(frame[k], frame[(k + 1) % 4]);
}

// Collects points 1 to last in the order they were entered. With last at 0 the result is empty, as
// happens for the insertion of point 1.
std::vector<QPointF> PointsOfRun(const std::vector<Module1::PointRec>& points, int last)
{
    std::vector<QPointF> marks;
    for (int i = 1; i <= last; ++i)
        marks.push_back(At(points[static_cast<std::size_t>(i)]));
    return marks;
}

// The triangles before the point that it leaves standing.
std::vector<Module1::TriRec> Standing(const Module1::InsertionSteps& steps)
{
    // The conflicting list holds slots of steps.before, counted from 0. One flag per slot lets the
    // loop below keep the order of the table without searching that list for each triangle.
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

// The triangles before the point that it leaves standing beside the conflicting ones, sharing a side with one.
std::vector<Module1::TriRec> Neighbours(const Module1::InsertionSteps& steps)
{
    // The conflicting triangles are flagged first, because they share sides with one another and
    // would otherwise be found as their own neighbours.
    std::vector<bool> removed(steps.before.size(), false);
    for (int slot : steps.conflicting)
        removed[static_cast<std::size_t>(slot)] = true;
    // A side is stored with its smaller point number first, since two triangles may list it in
    // opposite directions: 7 to 3 and 3 to 7 both become (3, 7) and compare equal.
    const auto sides = [](const Module1::TriRec& t) {
        const auto side = [](std::int32_t a, std::int32_t b) { return std::pair{std::min(a, b), std::max(a, b)}; };
        return std::array{side(t.V1, t.V2), side(t.V2, t.V3), side(t.V1, t.V3)};
    };
    // Takes in the sides of all conflicting triangles, also those between two of them, which then
    // appear twice. The search below only asks whether a side is present, so repeats need no
    // removing.
    std::vector<std::pair<std::int32_t, std::int32_t>> hole;
    for (int slot : steps.conflicting)
        for (const auto& side : sides(steps.before[static_cast<std::size_t>(slot)]))
            hole.push_back(side);
    // The binary search below needs this order; pairs compare by first number, then by second.
    std::sort(hole.begin(), hole.end());
    std::vector<Module1::TriRec> beside;
    for (std::size_t k = 0; k < steps.before.size(); ++k) {
        if (removed[k])
            continue;
        for (const auto& side : sides(steps.before[k]))
            if (std::binary_search(hole.begin(), hole.end(), side)) {
                beside.push_back(steps.before[k]);
                // One shared side is enough. Without leaving the loop, a triangle that borders the
                // hole with two sides would be listed twice, and the spoken count would be too
                // high.
                break;
            }
    }
    return beside;
}

}  // namespace

// Spoken places are in pixels while points are kept in twips, so two different points a few twips
// apart can be spoken alike.
QString SpokenPixel(const Module1::PointRec& p)
{
    return QStringLiteral("%1, %2").arg(Platform::TwipsToPixels(p.X)).arg(Platform::TwipsToPixels(p.Y));
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 triangles". Both forms are whole
// phrases, which lets a caller pass noun and verb together, as in "point lies" and "points lie".
QString Counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(tr(count == 1 ? one : many));
}

// Where the method's rounded circle test decided otherwise than an exact one, of
// what (point 6, the position): "The rounded circle test put point 6 outside a
// circle it lies on"; empty where it never did.
QString RoundedOtherwise(const Module1::InsertionSteps& steps, const QString& what)
{
    // the rounded answer against the exact place: inside where it lies outside,
    // outside where it lies on, outside where it lies inside
    int insideOutside = 0, outsideOn = 0, outsideInside = 0;
    // A slot in the conflicting list is one the rounded test took as containing the point;
    // exactSide gives the exact answer for the same slot: negative outside, 0 on the circle,
    // positive inside. With three triangles, conflicting {2} and exactSide {0, -1, -1}, slot 0
    // counts as outsideOn, slot 1 agrees, and slot 2 counts as insideOutside.
    for (std::size_t s = 0; s < steps.before.size(); ++s) {
        const bool found = std::find(steps.conflicting.begin(), steps.conflicting.end(), static_cast<int>(s))
                           != steps.conflicting.end();
        const int side = steps.exactSide[s];
        // A triangle found whose circle the point lies exactly on is counted nowhere: taking "on"
        // as contained is no disagreement here.
        insideOutside += found && side < 0;
        outsideOn += !found && side == 0;
        outsideInside += !found && side > 0;
    }
    const auto circles = [](int count) { return count == 1 ? tr("a circle") : tr("%1 circles").arg(count); };
    QStringList parts;
    if (insideOutside > 0)
        parts << tr("inside %1 it lies outside").arg(circles(insideOutside));
    if (outsideOn > 0)
        parts << tr("outside %1 it lies on").arg(circles(outsideOn));
    if (outsideInside > 0)
        parts << tr("outside %1 it lies inside").arg(circles(outsideInside));
    // An empty result is how callers learn that both tests agreed, and they then add no sentence.
    if (parts.isEmpty())
        return {};
    // No full stop at the end: callers either close the sentence themselves or continue it, as
    // step 3 does with ", so the hole is not one ring".
    return tr("The rounded circle test put %1 %2").arg(what, parts.join(tr(" and ")));
}

// Builds one step of inserting steps.point into a run of `of` points: 1 the triangles before it, 2
// those whose circles contain it, 3 the hole they leave, 4 the new triangles, and for any other
// number the result. The point's dot and the heading are common to all steps.
Shown ReplayStep(const Module1::InsertionSteps& steps, int of, int step)
{
    const std::vector<Module1::PointRec>& points = steps.points;
    const Module1::PointRec& point = points[static_cast<std::size_t>(steps.point)];
    Shown shown;
    Picture1::Overlay& o = shown.overlay;
    o.newPoint = At(point);
    // the drawing is the last insertion's result; an earlier one's is drawn here
    o.hidesDrawing = step < ReplaySteps || steps.point < of;
    // the points before it, where the drawing does not show them
    if (o.hidesDrawing)
        o.marks = PointsOfRun(points, steps.point - 1);
    // The triangles standing before the point are also the ones its circle test went through, so
    // this count serves steps 1 and 2 alike.
    const int tested = static_cast<int>(steps.before.size());
    const QString newPoint = tr("large dot: point %1").arg(steps.point);
    // %1 stands twice in the text and one arg call fills both, so point 6 of 9 reads "Insertion 6
    // of 9: point 6 at ...".
    shown.heading = tr("Insertion %1 of %2: point %1 at %3.").arg(steps.point).arg(of).arg(SpokenPixel(point));
    // Goes into `once` and not into the step's words because TeachingViews::Show speaks it a
    // single time while the view stays open, though it holds for each step.
    if (steps.superTriangleMoved)
        shown.once = steps.point == of
                         ? tr("The point widened the points' box, so the super-triangle is new.")
                         : tr("The super-triangle of this run, around all %1 points, is not the one the drawing had "
                              "before point %2, so the pictures differ from that drawing.")
                               .arg(of)
                               .arg(steps.point);
    switch (step) {
    case 1:
        // Nothing has been removed yet, so all the triangles are drawn, those reaching out to the
        // super-triangle included.
        AddSides(o.plain, points, steps.before);
        shown.words = tr("%1, counting those with a super-triangle corner.").arg(Counted(tested, "triangle", "triangles"));
        shown.legend = {{Mark::Standing, tr("thin: the %1 before it").arg(Counted(tested, "triangle", "triangles"))}};
        AddTriangleObjects(shown.objects, points, steps.before, Numbered("Triangle %1 of %2 before the point: %3"), false);
        break;
    case 2: {
        // The conflicting triangles are among these thin ones as well; their filled regions mark
        // them out.
        AddSides(o.plain, points, steps.before);
        const int conflicting = static_cast<int>(steps.conflicting.size());
        std::vector<Module1::TriRec> found;
        // Gathers the triangles in the order of the conflicting list, which is then the order in
        // which Tab goes through them.
        for (int slot : steps.conflicting) {
            const Module1::TriRec& t = steps.before[static_cast<std::size_t>(slot)];
            found.push_back(t);
            o.filled.push_back(Region(points, t));
            const Module1::TriangleFacts facts = Facts(points, t);
            // A conflicting triangle with its corners on one line still gets its region, but there
            // is no circle to draw for it.
            if (facts.hasCircle)
                o.circles.push_back({QPointF(facts.centreX, facts.centreY), facts.radius});
        }
        // the triangles beside them stayed: their circles leave the point out
        const std::vector<Module1::TriRec> beside = Neighbours(steps);
        // These go into a list of their own so that they can be drawn dashed, apart from the
        // circles that contain the point.
        for (const Module1::TriRec& t : beside) {
            const Module1::TriangleFacts facts = Facts(points, t);
            if (facts.hasCircle)
                o.neighbourCircles.push_back({QPointF(facts.centreX, facts.centreY), facts.radius});
        }
        // For instance "The circles of 3 of 8 triangles contain point 6.": the first number is
        // what was found, the second how many were tested.
        shown.words = tr("The circles of %1 of %2 contain point %3.")
                          .arg(conflicting)
                          .arg(Counted(tested, "triangle", "triangles"))
                          .arg(steps.point);
        // Without this sentence the drawn circles could seem to contradict the count, for example
        // when the point visibly lies on a circle that was not taken as containing it.
        if (const QString rounded = RoundedOtherwise(steps, tr("point %1").arg(steps.point)); !rounded.isEmpty())
            shown.words += QLatin1Char(' ') + rounded + QLatin1Char('.');
        shown.legend = {{Mark::Conflicting, tr("dotted: the %1 whose circles contain point %2")
                                                .arg(Counted(conflicting, "triangle", "triangles"))
                                                .arg(steps.point)},
                        {Mark::Circle, tr("circle: their circles")}};
        // The list can be empty, for example when the new point's hole takes in every triangle
        // there was; the legend then must not explain a mark that is not drawn.
        if (!o.neighbourCircles.empty())
            shown.legend.push_back({Mark::NeighbourCircle,
                                    tr("dashed circle: those of the %1 beside them, which stayed")
                                        .arg(Counted(static_cast<int>(beside.size()), "triangle", "triangles"))});
        // A plain number for the two lambdas below to hold by value; holding `steps` itself that
        // way would copy all its lists.
        const int inserted = steps.point;
        AddTriangleObjects(shown.objects, points, found, [inserted](int k, int count, const QString& corners) {
            return tr("Triangle %1 of %2 whose circle contains point %3: %4").arg(k).arg(count).arg(inserted).arg(corners);
        }, true);
        // The neighbours follow the conflicting triangles and are counted on their own: after "3
        // of 3" of the first group comes "1 of 4 beside them".
        AddTriangleObjects(shown.objects, points, beside, [inserted](int k, int count, const QString& corners) {
            return tr("Triangle %1 of %2 beside them, whose circle leaves point %3 out: %4")
                .arg(k)
                .arg(count)
                .arg(inserted)
                .arg(corners);
        }, true);
        break;
    }
    case 3: {
        // Leaving the conflicting triangles out is what makes the hole visible; its edges are then
        // drawn thick over the picture.
        AddSides(o.plain, points, Standing(steps));
        const int edges = static_cast<int>(steps.boundary.size());
        for (int k = 0; k < edges; ++k) {
            // An edge names its ends by point number, and an end can be a corner of the
            // super-triangle, so it is looked up in the run's list and not in PointTable.
            const Module1::EdgeFacts& e = steps.boundary[static_cast<std::size_t>(k)];
            const Module1::PointRec& from = points[static_cast<std::size_t>(e.from)];
            const Module1::PointRec& to = points[static_cast<std::size_t>(e.to)];
            o.emphasised.emplace_back(At(from), At(to));
            // An edge is an object with a two-point outline and neither corners nor circle. The
            // two number calls fill %1 and %2, and the last call fills %3 and %4 together.
            Object edge{tr("Hole edge %1 of %2: from %3 to %4").arg(k + 1).arg(edges).arg(SpokenPixel(from), SpokenPixel(to)),
                        {}};
            edge.outline.outline = {At(from), At(to)};
            shown.objects.push_back(edge);
        }
        shown.words = tr("The hole has %1.").arg(Counted(edges, "edge", "edges"));
        // The edges can fail to close into a single ring for two reasons, and the sentence names
        // the one that applies: a rounded test that decided otherwise than the exact one, if there
        // was any, or else points lying on one circle.
        if (!steps.oneRing) {
            const QString rounded = RoundedOtherwise(steps, tr("point %1").arg(steps.point));
            shown.words += QLatin1Char(' ')
                           + (rounded.isEmpty() ? tr("Its edges do not make one ring: points lie on one circle.")
                                                : tr("%1, so the hole is not one ring.").arg(rounded));
        }
        shown.legend = {{Mark::Thick, tr("thick: the hole's %1").arg(Counted(edges, "edge", "edges"))},
                        {Mark::Standing, tr("thin: the triangles left standing")}};
        break;
    }
    case 4: {
        // Two sets, so that old and new can be told apart: what stayed is thin, what the point
        // made is thick. A hole edge with a standing triangle on its other side is in both.
        AddSides(o.plain, points, Standing(steps));
        AddSides(o.emphasised, points, steps.fan);
        const int made = static_cast<int>(steps.fan.size());
        shown.words = tr("%1.").arg(Counted(made, "new triangle", "new triangles"));
        shown.legend = {{Mark::Thick, tr("thick: the %1").arg(Counted(made, "new triangle", "new triangles"))},
                        {Mark::Standing, tr("thin: the triangles left standing")}};
        AddTriangleObjects(shown.objects, points, steps.fan, Numbered("New triangle %1 of %2: %3"), false);
        break;
    }
    // The last step, and also where any step number outside 1 to 4 ends up. It reports the
    // clean-up after the insertion, for instance "3 triangles with a super-triangle corner
    // dropped; 5 triangles remain."
    default: {
        shown.words = tr("%1 with a super-triangle corner dropped; %2.")
                          .arg(Counted(steps.dropped(), "triangle", "triangles"),
                               Counted(static_cast<int>(steps.result.size()), "triangle remains", "triangles remain"));
        const QString remaining = Counted(static_cast<int>(steps.result.size()), "triangle", "triangles");
        // At the run's last insertion the drawing already shows exactly these triangles, so only
        // the legend is needed; for an earlier insertion the drawing is hidden and they must be
        // drawn here.
        if (o.hidesDrawing) {
            AddSides(o.plain, points, steps.result);
            shown.legend = {{Mark::Standing, tr("thin: the %1 of points 1 to %2").arg(remaining).arg(steps.point)}};
        } else {
            shown.legend = {{Mark::Standing, tr("thin: the %1 of the drawing").arg(remaining)}};
        }
        std::vector<Module1::TriRec> dropped;
        // After this insertion no triangle can use a point entered later, so a number above
        // steps.point can only be a super-triangle corner. At point 6, a triangle 2, 5, 7 is
        // dropped and 2, 5, 6 stays.
        const std::int32_t firstCorner = steps.point + 1;
        for (const Module1::TriRec& t : steps.after)
            if (t.V1 >= firstCorner || t.V2 >= firstCorner || t.V3 >= firstCorner)
                dropped.push_back(t);
        // The dropped triangles are not drawn in this step; Tab is the way to see where they were.
        AddTriangleObjects(shown.objects, points, dropped,
                           Numbered("Dropped triangle %1 of %2, with a super-triangle corner: %3"), false);
        break;
    }
    }
    // Added after the switch because each case assigns the legend as a whole and would wipe out an
    // entry made earlier.
    shown.legend.push_back({Mark::NewPoint, newPoint});
    // The marks are empty when the drawing itself is shown, and for point 1, which has none before
    // it.
    if (!o.marks.empty())
        shown.legend.push_back({Mark::Point, tr("dot: the %1 before it").arg(Counted(static_cast<int>(o.marks.size()), "point", "points"))});
    return shown;
}

// The replay's picture of a step: ReplayStep's result, zoomed out where the triangles would
// otherwise fall outside the white area. `white` is that area's size in twips.
Shown ConstructionStep(const Module1::InsertionSteps& steps, int of, int step, QSizeF white)
{
    Shown shown = ReplayStep(steps, of, step);
    // until the drawing has a triangle of its own, every triangle lies mostly outside the
    // white area, and only the new point would show: zoomed out to the super-triangle
    const int inserted = steps.point;
    // Looks for a triangle made wholly of earlier points. For point 1 the only triangle before it
    // is the super-triangle itself, with corner numbers above 1, so the answer is no and the view
    // zooms out.
    const bool ownTriangle = std::any_of(steps.before.begin(), steps.before.end(), [inserted](const Module1::TriRec& t) {
        return t.V1 < inserted && t.V2 < inserted && t.V3 < inserted;
    });
    // The last step shows no triangle with a super-triangle corner, so it stays at the normal
    // scale in any case.
    if (step >= ReplaySteps || ownTriangle)
        return shown;
    // The list holds the unused slot 0, the n points and then the three super-triangle corners, n
    // + 4 entries in all. With 10 entries n is 6 and the corners are at 7, 8 and 9.
    const int n = static_cast<int>(steps.points.size()) - 4;
    QRectF all(QPointF(0, 0), white);
    // The corner is given a size of 1 by 1 because QRectF::united ignores a rectangle with no
    // width and height: as a bare point it would not enlarge the area at all.
    for (int corner = n + 1; corner <= n + 3; ++corner)
        all = all.united(QRectF(At(steps.points[static_cast<std::size_t>(corner)]), QSizeF(1, 1)));
    shown.overlay.fit = all;
    // Once zoomed out, the white area is only part of what is seen, and this frame shows where the
    // drawing's own area ends.
    AddWhiteEdge(shown.overlay.light, white);
    shown.legend.push_back({Mark::Cut, tr("light: the white area's edge, zoomed out to the super-triangle")});
    return shown;
}

// What a press at the keyboard position would do, shown over the drawing as it is. It starts from
// step 2 of the dry run, keeps the dot, the filled triangles and their circles, and replaces the
// words, legend and objects, which speak there of a numbered point that has not been entered.
Shown Preview(const Module1::InsertionSteps& dryRun)
{
    Shown shown = ReplayStep(dryRun, dryRun.point, 2);
    // A preview is no insertion of the run, so it has no "Insertion 6 of 9"; the note about the
    // super-triangle is cleared as well and comes back in the words further down.
    shown.heading.clear();
    shown.once.clear();
    Picture1::Overlay& o = shown.overlay;
    // The drawing stays visible because nothing has been pressed yet. It shows its own triangles,
    // so the thin lines of the replay step are removed.
    o.hidesDrawing = false;
    o.plain.clear();
    o.neighbourCircles.clear();
    // Tells the surface that this picture depends on the keyboard position.
    o.usesPosition = true;
    // Stops before dryRun.point, which is the position itself and already has its large dot.
    o.marks = PointsOfRun(dryRun.points, dryRun.point - 1);
    const int circles = static_cast<int>(dryRun.conflicting.size());
    shown.words = circles == 1 ? tr("1 circle contains the position.")
                               : tr("%1 circles contain the position.").arg(circles);
    // which of them it lies on rather than inside, by an exact test
    int on = 0;
    // Counts the triangles found whose circle passes exactly through the position. With 3 circles
    // and 2 counted here, the sentence becomes "It lies on 2 of them, inside the other."; with all
    // 3 counted it is "on each of them, inside none".
    for (int slot : dryRun.conflicting)
        on += dryRun.exactSide[static_cast<std::size_t>(slot)] == 0;
    if (on > 0)
        shown.words += QLatin1Char(' ')
                       + (on == circles         ? tr("It lies on each of them, inside none.")
                          : circles - on == 1 ? tr("It lies on %1 of them, inside the other.").arg(on)
                                              : tr("It lies on %1 of them, inside the others.").arg(on));
    // Here the subject is "the position", since the point has no number yet.
    if (const QString rounded = RoundedOtherwise(dryRun, tr("the position")); !rounded.isEmpty())
        shown.words += QLatin1Char(' ') + rounded + QLatin1Char('.');
    // a point entered there already
    for (int i = 1; i < dryRun.point; ++i) {
        // Compares the stored twips, not the spoken pixels, so a point that merely sounds the same
        // is not reported. The search stops at the first match: with points 2 and 5 both there,
        // point 2 is named.
        if (dryRun.points[static_cast<std::size_t>(i)] == dryRun.points[static_cast<std::size_t>(dryRun.point)]) {
            shown.words += QLatin1Char(' ') + tr("Point %1 is at the position already.").arg(i);
            break;
        }
    }
    // Said in the words and so repeated at each position where it holds, because it depends on the
    // position and not on the view.
    if (dryRun.superTriangleMoved)
        shown.words += QLatin1Char(' ') + tr("A point here widens the points' box, so the super-triangle moves.");
    shown.legend = {{Mark::Conflicting, tr("dotted: the %1 whose circles contain the position")
                                            .arg(Counted(circles, "triangle", "triangles"))},
                    {Mark::Circle, tr("circle: their circles")},
                    {Mark::NewPoint, tr("large dot: the position")},
                    {Mark::Point, tr("dot: the %1").arg(Counted(static_cast<int>(o.marks.size()), "point", "points"))}};
    // The replay step also listed the neighbouring triangles; here Tab goes through the
    // conflicting ones alone.
    shown.objects.clear();
    std::vector<Module1::TriRec> found;
    found.reserve(dryRun.conflicting.size());
    for (int slot : dryRun.conflicting)
        found.push_back(dryRun.before[static_cast<std::size_t>(slot)]);
    AddTriangleObjects(shown.objects, dryRun.points, found, Numbered("Triangle %1 of %2 whose circle contains the position: %3"),
                       true);
    return shown;
}

// Marks points 1 to n of PointTable, one dot and one object each. With n at 0 there is no mark, so
// there is no legend either, and the words say so.
Shown PointMarks(int n)
{
    Shown shown;
    for (int i = 1; i <= n; ++i) {
        const QPointF at = At(Module1::PointTable[i]);
        shown.overlay.marks.push_back(at);
        // A one-point outline, which is enough for Tab to point at the place.
        Object point{tr("Point %1 of %2: %3").arg(i).arg(n).arg(SpokenPixel(Module1::PointTable[i])), {}};
        point.outline.outline = {at};
        shown.objects.push_back(point);
    }
    shown.words = n == 0 ? tr("No points yet.") : tr("%1 marked.").arg(Counted(n, "point", "points"));
    if (n > 0)
        shown.legend = {{Mark::Point, tr("dot: the %1").arg(Counted(n, "point", "points"))}};
    return shown;
}

// Draws the circles that were checked and singles out what the check found: points inside a
// circle, points in no triangle, triangles turned the other way and flat ones. `check` must come
// from the same n points that PointTable holds now.
Shown CircleFlags(const Module1::CircleCheck& check, int n)
{
    Shown shown;
    Picture1::Overlay& o = shown.overlay;
    int circles = 0;
    for (const Module1::TriangleFacts& t : check.circles) {
        // Flat triangles have no circle, so this count can be smaller than the number of
        // triangles.
        if (t.hasCircle) {
            o.circles.push_back({QPointF(t.centreX, t.centreY), t.radius});
            ++circles;
        }
    }
    for (int i = 1; i <= n; ++i)
        o.marks.push_back(At(Module1::PointTable[i]));
    // each flag in a look of its own, and an object for Tab
    std::vector<std::pair<QString, Picture1::Highlight>> flags;
    const auto flagPoint = [&](int i, const char* what) {
        Picture1::Highlight outline;
        outline.outline = {At(Module1::PointTable[i])};
        flags.emplace_back(tr(what).arg(i).arg(SpokenPixel(Module1::PointTable[i])), outline);
    };
    // The flags are gathered list by list, which sets the order in which Tab visits them. A point
    // found in two lists is flagged in both and gets an object for each.
    for (int i : check.insideACircle) {
        o.flagged.push_back(At(Module1::PointTable[i]));
        flagPoint(i, "point %1, inside a circle, at %2");
    }
    for (int i : check.inNoTriangle) {
        o.alone.push_back(At(Module1::PointTable[i]));
        flagPoint(i, "point %1, in no triangle, at %2");
    }
    const auto flagTriangle = [&](int t, const char* what) {
        // The check numbers triangles from 1, while the vector starts at 0: triangle 1 is
        // circles[0].
        const Module1::TriangleFacts& facts = check.circles[static_cast<std::size_t>(t - 1)];
        const QString corners = tr("%1; %2; %3").arg(SpokenPixel(facts.corners[0]), SpokenPixel(facts.corners[1]),
                                                     SpokenPixel(facts.corners[2]));
        // TriangleObject is used for its outline alone, with the circle if there is one; the words
        // travel beside it until the total is known.
        flags.emplace_back(tr(what).arg(t).arg(corners), TriangleObject(facts, QString(), true).outline);
        return QPolygonF({At(facts.corners[0]), At(facts.corners[1]), At(facts.corners[2])});
    };
    for (int t : check.turnedOther)
        o.turned.push_back(flagTriangle(t, "triangle %1, turning the other way: %2"));
    // A flat triangle has no area that hatching could fill, so its three sides are drawn thick
    // instead.
    for (int t : check.flat) {
        const QPolygonF region = flagTriangle(t, "triangle %1, flat: %2");
        for (int k = 0; k < 3; ++k)
            o.emphasised.emplace_back(region[k], region[(k + 1) % 3]);
    }
    // The objects are made only now because each says how many there are: with four flags the
    // first reads "Flagged 1 of 4: ...".
    const int flagged = static_cast<int>(flags.size());
    for (int k = 0; k < flagged; ++k)
        shown.objects.push_back(
            {tr("Flagged %1 of %2: %3").arg(k + 1).arg(flagged).arg(flags[static_cast<std::size_t>(k)].first),
             flags[static_cast<std::size_t>(k)].second});
    // From here on a legend entry is added only for a kind of mark that is really in the picture.
    if (circles > 0)
        shown.legend.push_back({Mark::Circle, tr("circle: the %1").arg(Counted(circles, "circle", "circles"))});
    if (n > 0)
        shown.legend.push_back({Mark::Point, tr("dot: the %1").arg(Counted(n, "point", "points"))});
    if (!o.flagged.empty())
        shown.legend.push_back({Mark::InsideACircle, tr("ring: %1 strictly inside a circle")
                                                         .arg(Counted(static_cast<int>(o.flagged.size()), "point", "points"))});
    if (!o.alone.empty())
        shown.legend.push_back({Mark::InNoTriangle, tr("square: %1 in no triangle")
                                                        .arg(Counted(static_cast<int>(o.alone.size()), "point", "points"))});
    if (!o.turned.empty())
        shown.legend.push_back({Mark::TurnedOther, tr("cross-hatched: %1 turning the other way")
                                                       .arg(Counted(static_cast<int>(o.turned.size()), "triangle", "triangles"))});
    if (!check.flat.empty())
        shown.legend.push_back({Mark::Thick, tr("thick: %1 flat").arg(Counted(static_cast<int>(check.flat.size()), "triangle", "triangles"))});

    // With no points none of the findings below would apply, and the joined sentence would be a
    // lone full stop.
    if (n == 0) {
        shown.words = tr("No points yet.");
        return shown;
    }
    QStringList said;
    // The circles are called empty only when no point lies strictly inside one. Without any circle
    // neither sentence is said, since "All 0 circles are empty" would tell nothing.
    const int inside = static_cast<int>(check.insideACircle.size());
    if (inside > 0)
        said << tr("%1 strictly inside a circle").arg(Counted(inside, "point lies", "points lie"));
    else if (circles > 0)
        said << (circles == 1 ? tr("The 1 circle is empty") : tr("All %1 circles are empty").arg(circles));
    // Three points on a circle are nothing special, as each triangle's corners lie on its own
    // circle; from four on there is more than one way to triangulate them.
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
        // One or two points are on one line whatever their places, so the reason is given only
        // from three points on.
        if (check.allOnOneLine && n >= 3)
            words += tr(": they are on one line");
        said << words;
    }
    shown.words = said.join(QStringLiteral("; ")) + QLatin1Char('.');
    return shown;
}

// Shows the super-triangle, the triangles dropped with it and the gaps this left along the hull,
// zoomed out so that the super-triangle's corners are in view.
Shown SuperTriangleCutOff(const Module1::SuperTriangleCut& cut, QSizeF white)
{
    Shown shown;
    Picture1::Overlay& o = shown.overlay;
    QRectF all(QPointF(0, 0), white);
    // The size of 1 by 1 is needed here for the same reason as in ConstructionStep: united would
    // pass over an empty rectangle.
    for (const Module1::PointRec& corner : cut.corners)
        all = all.united(QRectF(At(corner), QSizeF(1, 1)));
    o.fit = all;
    AddSides(o.light, cut.points, cut.dropped);
    // the white area's edge, and the super-triangle's
    AddWhiteEdge(o.light, white);
    // k runs over the three corners, and (k + 1) % 3 joins the last to the first.
    for (std::size_t k = 0; k < 3; ++k)
        o.emphasised.emplace_back(At(cut.corners[k]), At(cut.corners[(k + 1) % 3]));
    const int gaps = static_cast<int>(cut.gaps.size());
    for (int k = 0; k < gaps; ++k) {
        // A gap can have more than three corners, so its polygon and its spoken list grow
        // together, in the order the gap gives them.
        const Module1::HullGap& gap = cut.gaps[static_cast<std::size_t>(k)];
        QPolygonF region;
        QStringList corners;
        for (const Module1::PointRec& p : gap.corners) {
            region << At(p);
            corners << SpokenPixel(p);
        }
        o.shaded.push_back(region);
        Object object{tr("Gap %1 of %2 between %3: %4")
                          .arg(k + 1)
                          .arg(gaps)
                          .arg(Counted(static_cast<int>(gap.corners.size()), "point", "points"), corners.join(QStringLiteral("; "))),
                      {}};
        // QPolygonF and the outline are different containers, hence the copy from begin to end.
        object.outline.outline = std::vector<QPointF>(region.begin(), region.end());
        shown.objects.push_back(object);
    }
    // The same layout as a run's list: the unused slot 0 and three super-triangle corners come on
    // top of the points, so 4 are taken off.
    const int points = static_cast<int>(cut.points.size()) - 4;
    o.marks = PointsOfRun(cut.points, points);
    shown.legend = {{Mark::Thick, tr("thick: the super-triangle")},
                    {Mark::Cut, tr("light: the %1 with a super-triangle corner")
                                    .arg(Counted(static_cast<int>(cut.dropped.size()), "triangle", "triangles"))}};
    if (gaps > 0)
        shown.legend.push_back({Mark::Gap, tr("hatched: the %1 along the hull").arg(Counted(gaps, "gap", "gaps"))});
    shown.legend.push_back({Mark::Point, tr("dot: the %1").arg(Counted(points, "point", "points"))});

    // The parts are joined with ". " and closed with one full stop at the end, so no part may
    // carry its own.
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
            // Gaps are numbered in the same order as their objects above, so "Gap 2" in the words
            // is the one Tab calls "Gap 2 of 3".
            const Module1::HullGap& gap = cut.gaps[k];
            // This form names the gap's first three corners, as three points are what fixes a
            // circle, so a gap with this flag must have at least three.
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

namespace {

// "7", "7 and 9", "3, 7 and 9"
QString PointNumbers(const std::vector<int>& points)
{
    QStringList numbers;
    for (int i : points)
        numbers << QString::number(i);
    // Leaves early for an empty list, from which no last element may be taken, and for a single
    // number, which needs no "and".
    if (numbers.size() <= 1)
        return numbers.join(QString());
    // takeLast also removes the number from the list: 3, 7, 9 leaves "3, 7" to be joined with
    // commas, and 9 goes after the "and".
    const QString last = numbers.takeLast();
    return tr("%1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
}

// A place in twips, as spoken in whole pixels.
QString SpokenTwips(double x, double y)
{
    // A circle's centre rarely falls on a whole twip, so it is rounded to the nearest one first
    // and then converted like any stored point.
    const auto pixels = [](double twips) { return Platform::TwipsToPixels(static_cast<int>(std::lround(twips))); };
    return QStringLiteral("%1, %2").arg(pixels(x)).arg(pixels(y));
}

// Divides before rounding, so the radius is rounded once: at 15 twips to a pixel, 310 twips is
// 20.67 pixels and is spoken as 21.
QString SpokenRadius(double radius)
{
    return QString::number(std::lround(radius / Platform::TwipsPerPixel()));
}

}  // namespace

// A triangle's circle in one phrase without a full stop, for example "circle centre 40, 30, radius
// 25; 1 point inside; no point on it". `points` must be the result for the same triangle.
QString SpokenCircle(const Module1::TriangleFacts& facts, const Module1::CirclePoints& points)
{
    // Must come first: without a circle the centre and radius mean nothing and are not read.
    if (!facts.hasCircle)
        return tr("no circle: its corners lie on one line");
    const int inside = static_cast<int>(points.inside.size());
    const int on = static_cast<int>(points.on.size());
    return tr("circle centre %1, radius %2; %3; %4")
        .arg(SpokenTwips(facts.centreX, facts.centreY), SpokenRadius(facts.radius),
             inside == 0 ? tr("no point inside") : tr("%1 inside").arg(Counted(inside, "point", "points")),
             on == 0 ? tr("no point on it") : tr("%1 on it").arg(Counted(on, "point", "points")));
}

// Says where the position `at` lies among the drawing's n points and `count` triangles, and marks
// what it touches: a triangle, an edge, a point, or a gap along the hull. Both tables are read as
// they stand.
Shown TriangleAt(const Module1::PointRec& at, int n, int count)
{
    Shown shown;
    Picture1::Overlay& o = shown.overlay;
    o.usesPosition = true;
    for (int i = 1; i <= n; ++i)
        o.marks.push_back(At(Module1::PointTable[i]));
    // Copies slots 0 to n, so that a point number is still its index in the vector that AddSides
    // and Corners expect. The end is n + 1 because it is exclusive.
    const std::vector<Module1::PointRec> points(Module1::PointTable, Module1::PointTable + n + 1);
    const Module1::Place place = Module1::LocatePlace(at, n, count);
    // Takes a number of TriangleTable, as LocatePlace returns it.
    const auto corners = [&](int t) { return Corners(points, Module1::TriangleTable[t]); };
    const auto sides = [&](int t) {
        const Module1::TriRec& tri = Module1::TriangleTable[t];
        AddSides(o.emphasised, points, {tri});
    };
    switch (place.kind) {
    case Module1::Place::Kind::InTriangle: {
        // The words, the outline and the circle are all made for the first triangle that was
        // located.
        const int t = place.triangles.front();
        const Module1::TriangleFacts facts = Module1::DescribeTableTriangle(t);
        // Sorts the drawing's points into those inside this triangle's circle and those on it; the
        // words, the rings and the objects below all draw on this one result.
        const Module1::CirclePoints held = Module1::PointsOfCircle(facts.corners[0], facts.corners[1],
                                                                   facts.corners[2], Module1::PointTable, n);
        sides(t);
        shown.words = tr("Triangle %1 of %2 holds the position: %3.").arg(t).arg(count).arg(corners(t));
        // Taken before the circle's sentence is added to the words, so the object says only which
        // triangle it is and where its corners are.
        shown.objects.push_back(TriangleObject(facts, shown.words, true));
        shown.legend.push_back({Mark::Thick, tr("thick: triangle %1").arg(t)});
        if (facts.hasCircle) {
            o.circles.push_back({QPointF(facts.centreX, facts.centreY), facts.radius});
            o.centres.push_back(QPointF(facts.centreX, facts.centreY));
            // Inside and on are told separately. With point 4 inside and none on it, the sentence
            // ends "holds point 4; no point lies on it."
            const QString inside = held.inside.empty() ? tr("is empty")
                                   : held.inside.size() == 1
                                       ? tr("holds point %1").arg(PointNumbers(held.inside))
                                       : tr("holds points %1").arg(PointNumbers(held.inside));
            const QString on = held.on.empty()      ? tr("no point lies on it")
                               : held.on.size() == 1 ? tr("point %1 lies on it").arg(PointNumbers(held.on))
                                                     : tr("points %1 lie on it").arg(PointNumbers(held.on));
            shown.words += QLatin1Char(' ') + tr("Its circle, centre %1, radius %2, %3; %4.")
                                                  .arg(SpokenTwips(facts.centreX, facts.centreY),
                                                       SpokenRadius(facts.radius), inside, on);
            shown.legend.push_back({Mark::Circle, tr("circle: its circle")});
            shown.legend.push_back({Mark::Centre, tr("slanted cross: its centre")});
            // Makes an object for Tab from each point listed. Points inside the circle also get a
            // ring, while those on it are objects only.
            const auto flag = [&](const std::vector<int>& which, const char* what) {
                for (int i : which) {
                    Object point{tr(what).arg(i).arg(SpokenPixel(Module1::PointTable[i])), {}};
                    point.outline.outline = {At(Module1::PointTable[i])};
                    shown.objects.push_back(point);
                }
            };
            for (int i : held.inside)
                o.flagged.push_back(At(Module1::PointTable[i]));
            if (!held.inside.empty())
                shown.legend.push_back({Mark::InsideACircle, tr("ring: inside its circle")});
            flag(held.inside, "Point %1, inside its circle: %2");
            flag(held.on, "Point %1, on its circle: %2");
        } else {
            shown.words += QLatin1Char(' ') + tr("Its corners lie on one line: it has no circle.");
        }
        break;
    }
    case Module1::Place::Kind::OnEdge: {
        const Module1::PointRec& from = Module1::PointTable[place.from];
        const Module1::PointRec& to = Module1::PointTable[place.to];
        o.emphasised.emplace_back(At(from), At(to));
        const QString edge = tr("The position lies on the edge from %1 to %2").arg(SpokenPixel(from), SpokenPixel(to));
        // An edge on the outside belongs to one triangle and an edge within the drawing lies
        // between two, which are then the first and last of the list.
        shown.words = place.triangles.size() == 1
                          ? tr("%1, a side of triangle %2 of %3.").arg(edge).arg(place.triangles.front()).arg(count)
                          : tr("%1, between triangles %2 and %3 of %4.")
                                .arg(edge)
                                .arg(place.triangles.front())
                                .arg(place.triangles.back())
                                .arg(count);
        shown.legend.push_back({Mark::Thick, tr("thick: the edge")});
        for (int t : place.triangles)
            shown.objects.push_back(TriangleObject(Module1::DescribeTableTriangle(t),
                                                   tr("Triangle %1 of %2: %3").arg(t).arg(count).arg(corners(t)), true));
        break;
    }
    case Module1::Place::Kind::AtPoint: {
        // This count hides the lambda of the same name within the case, which is why the loop
        // below calls Corners directly.
        const int corners = static_cast<int>(place.triangles.size());
        shown.words = corners == 0 ? tr("The position is at point %1, which is a corner of no triangle.").arg(place.point)
                                   : tr("The position is at point %1, a corner of %2.")
                                         .arg(place.point)
                                         .arg(Counted(corners, "triangle", "triangles"));
        // With no triangle at the point nothing is drawn thick here, and the legend entry below is
        // left out to match.
        for (int t : place.triangles) {
            sides(t);
            shown.objects.push_back(TriangleObject(Module1::DescribeTableTriangle(t),
                                                   tr("Triangle %1 of %2: %3").arg(t).arg(count).arg(Corners(points, Module1::TriangleTable[t])),
                                                   true));
        }
        if (corners > 0)
            shown.legend.push_back({Mark::Thick, tr("thick: the %1 with a corner there").arg(Counted(corners, "triangle", "triangles"))});
        break;
    }
    case Module1::Place::Kind::InNoTriangle: {
        // A drawing without triangles is told apart from a position that merely lies outside them.
        shown.words = count == 0 ? tr("The position lies in no triangle: the drawing has none.")
                                 : tr("The position lies in no triangle.");
        // Outside the triangles the position may still be in a gap the super-triangle left, so the
        // cut is worked out again for the present points. If it yields nothing, the sentence above
        // stands alone.
        if (const std::optional<Module1::SuperTriangleCut> cut = Module1::CutBySuperTriangle(n)) {
            // GapHolding numbers gaps from 1, so gap 1 is gaps[0]; a result that is not positive
            // means that no gap holds the position.
            if (const int gap = Module1::GapHolding(*cut, at); gap > 0) {
                const Module1::HullGap& held = cut->gaps[static_cast<std::size_t>(gap - 1)];
                QPolygonF region;
                for (const Module1::PointRec& p : held.corners)
                    region << At(p);
                o.shaded.push_back(region);
                shown.words += QLatin1Char(' ') + tr("It is in gap %1 of %2 along the hull, between %3.")
                                                      .arg(gap)
                                                      .arg(static_cast<int>(cut->gaps.size()))
                                                      .arg(Counted(static_cast<int>(held.corners.size()), "point", "points"));
                shown.legend.push_back({Mark::Gap, tr("hatched: gap %1").arg(gap)});
            }
        }
        break;
    }
    }
    // The dots are drawn whatever the position touches, so their entry follows the switch and
    // closes the legend.
    if (n > 0)
        shown.legend.push_back({Mark::Point, tr("dot: the %1").arg(Counted(n, "point", "points"))});
    return shown;
}

}  // namespace ViewOverlays
