/*
 * Turns each kind of mark into a pen and brush and paints it on shapes already scaled to pixels.
 * Regions, Lines, Circles and Points each know their own kinds and draw nothing for others, while
 * Swatch makes one sample shape and hands it to them. The painter's pen is left changed after a
 * call, so a caller that draws next sets its own.
 */
#include "marklooks.h"

#include <QPainter>
#include <QPalette>
#include <array>

#include "contrast.h"

namespace {

// radii in pixels: a marked point, the point inserted, a flag's ring and half a flag's square
constexpr double PointDot = 2;
constexpr double NewPointDot = 4;
constexpr double FlagRing = 6;
// The corners lie about 7.8 pixels from the point, beyond the ring's outer edge at 7, so a point
// with both flags shows both.
constexpr double FlagSquare = 5.5;
// a point flagged by the circle check, and a region turned the other way
const QColor FlagColour(200, 0, 0);

}  // namespace

// The colours are worked out once here; after a palette change a new object is needed to pick up
// the new ones.
MarkLooks::MarkLooks(const QColor& marked, const QPalette& palette)
    : markColour(marked)
    , lightColour(Platform::ContrastingShade(palette.color(QPalette::Mid), Qt::white))
    , greyColour(Qt::darkGray)
{
}

void MarkLooks::Regions(QPainter& painter, Mark mark, const std::vector<QPolygonF>& regions) const
{
    // Gap and Conflicting keep this and have no edge; TurnedOther sets a pen of its own below.
    painter.setPen(Qt::NoPen);
    switch (mark) {
    case Mark::Gap: painter.setBrush(QBrush(greyColour, Qt::BDiagPattern)); break;
    // dots of the mark colour, every one of them standing out on white, with the lines showing between
    case Mark::Conflicting: painter.setBrush(QBrush(markColour, Qt::Dense5Pattern)); break;
    case Mark::TurnedOther:
        painter.setBrush(QBrush(FlagColour, Qt::DiagCrossPattern));
        painter.setPen(QPen(FlagColour, 2, Qt::DashLine));
        break;
    default: return;
    }
    for (const QPolygonF& region : regions)
        painter.drawPolygon(region);
    // A brush left set would fill the next closed shape drawn with this painter.
    painter.setBrush(Qt::NoBrush);
}

void MarkLooks::Lines(QPainter& painter, Mark mark, const std::vector<QLineF>& lines) const
{
    switch (mark) {
    case Mark::Cut: painter.setPen(QPen(lightColour, 1)); break;
    case Mark::Standing: painter.setPen(QPen(Qt::black, 1)); break;
    case Mark::Thick: painter.setPen(QPen(markColour, 3)); break;
    case Mark::Outline: painter.setPen(QPen(markColour, 2)); break;
    // The white is 6 wide and the black 2, which leaves 2 pixels of white on either side. Round
    // caps carry the white past the line's ends, while the flat ones end the dashes there.
    case Mark::Reached:
        // white under the dashes, so they show over any mark
        painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        // All the white goes down before any black, so one line's edge cannot cover another's
        // dashes where they meet.
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine, Qt::FlatCap));
        break;
    default: return;
    }
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void MarkLooks::Circles(QPainter& painter, Mark mark, const std::vector<MarkRing>& circles) const
{
    switch (mark) {
    case Mark::Circle: painter.setPen(QPen(markColour, 1)); break;
    case Mark::NeighbourCircle: painter.setPen(QPen(greyColour, 1, Qt::DashLine)); break;
    default: return;
    }
    // Without this a brush set earlier would fill the circles and hide what they enclose.
    painter.setBrush(Qt::NoBrush);
    for (const MarkRing& r : circles)
        painter.drawEllipse(r.centre, r.radius, r.radius);
}

// Kinds drawn as a dot or ring set a radius and share the loop at the end; the square and the
// slanted cross draw themselves and return.
void MarkLooks::Points(QPainter& painter, Mark mark, const std::vector<QPointF>& points) const
{
    double radius = 0;
    switch (mark) {
    case Mark::Point:
        // With no pen the dot is 4 pixels across; an outline would widen it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        radius = PointDot;
        break;
    case Mark::NewPoint:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(markColour);
        radius = NewPointDot;
        break;
    case Mark::InsideACircle:
        painter.setPen(QPen(FlagColour, 2));
        painter.setBrush(Qt::NoBrush);
        radius = FlagRing;
        break;
    case Mark::InNoTriangle:
        painter.setPen(QPen(FlagColour, 2));
        painter.setBrush(Qt::NoBrush);
        for (const QPointF& p : points)
            painter.drawRect(QRectF(p - QPointF(FlagSquare, FlagSquare), QSizeF(2 * FlagSquare, 2 * FlagSquare)));
        return;
    case Mark::Reached:
        painter.setBrush(Qt::NoBrush);
        // Around radius 8 the white covers 5 to 11 pixels from the point and the black 7 to 9, so
        // even the larger dot, which ends at 4.5, stays clear of the ring.
        painter.setPen(QPen(Qt::white, 6));
        for (const QPointF& p : points)
            painter.drawEllipse(p, ReachedRing, ReachedRing);
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        radius = ReachedRing;
        break;
    case Mark::Centre:
        // two slanted strokes, unlike the keyboard's upright cross
        painter.setPen(QPen(markColour, 2));
        for (const QPointF& p : points) {
            painter.drawLine(p + QPointF(-3, -3), p + QPointF(3, 3));
            painter.drawLine(p + QPointF(-3, 3), p + QPointF(3, -3));
        }
        return;
    default: return;
    }
    for (const QPointF& p : points)
        painter.drawEllipse(p, radius, radius);
    painter.setBrush(Qt::NoBrush);
}

// Regions, lines and circles are sized to the box, but marks at points keep their fixed size: the
// flag's ring reaches 7 pixels from the centre, so it needs a box at least 14 wide and high.
void MarkLooks::Swatch(QPainter& painter, Mark mark, const QRectF& box) const
{
    const QPointF centre = box.center();
    switch (mark) {
    case Mark::Gap:
    case Mark::Conflicting:
    case Mark::TurnedOther:
        Regions(painter, mark, {QPolygonF(box.adjusted(1, 1, -1, -1))});
        return;
    // Reached is sampled as a line here, though Points can draw it as a ring too.
    case Mark::Cut:
    case Mark::Standing:
    case Mark::Thick:
    case Mark::Outline:
    case Mark::Reached:
        Lines(painter, mark, {QLineF(box.left() + 1, box.bottom() - 2, box.right() - 1, box.top() + 2)});
        return;
    case Mark::Circle:
    case Mark::NeighbourCircle: {
        // The shorter side decides, less a pixel for the pen: a box of 20 by 12 gives a radius of
        // 5.
        const double radius = std::min(box.width(), box.height()) / 2 - 1;
        Circles(painter, mark, {{centre, radius}});
        return;
    }
    case Mark::Point:
    case Mark::NewPoint:
    case Mark::InsideACircle:
    case Mark::InNoTriangle:
    case Mark::Centre:
        // a point with the mark around it, as on a point of the drawing
        if (mark == Mark::InsideACircle || mark == Mark::InNoTriangle)
            Points(painter, Mark::Point, {centre});
        Points(painter, mark, {centre});
        return;
    }
}
