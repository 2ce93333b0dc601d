#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <vector>

class QPainter;
class QPalette;

// A circle: its centre and radius.
struct MarkRing {
    QPointF centre;
    double radius = 0;
};

// The kinds of mark the views draw. Each has a look that tells it from the
// others without its colour: a fill pattern, a line's weight or dash, or a
// shape of its own, so that a legend's swatch reads in greyscale too.
enum class Mark {
    Gap,              // a region hatched one way in dark grey
    Conflicting,      // a region dotted in the mark colour
    TurnedOther,      // a region cross-hatched in red, edged with a dashed red line
    Cut,              // thin light grey lines
    Standing,         // thin black lines, as the drawing's own
    Thick,            // lines three pixels wide in the mark colour
    Circle,           // a thin circle in the mark colour
    NeighbourCircle,  // a dashed circle in dark grey
    Point,            // a small black dot
    NewPoint,         // a larger dot in the mark colour, edged in black
    InsideACircle,    // a red ring around a point
    InNoTriangle,     // a red square around a point
    Centre,           // a cross of two slanted strokes in the mark colour: a circle's centre
    Outline,          // lines two pixels wide in the mark colour: the triangle explored
    Reached,          // black dashes edged in white: the object Tab reached, a ring around a point
};

// How each kind of mark is painted, in pixels, given the palette's mark
// colour; the legend's swatches are painted by the same calls as the marks.
class MarkLooks {
public:
    explicit MarkLooks(const QColor& marked, const QPalette& palette);

    // regions: Gap, Conflicting, TurnedOther
    void Regions(QPainter& painter, Mark mark, const std::vector<QPolygonF>& regions) const;
    // lines: Cut, Standing, Thick, Outline, Reached
    void Lines(QPainter& painter, Mark mark, const std::vector<QLineF>& lines) const;
    // circles: Circle, NeighbourCircle, given as centre and radius
    void Circles(QPainter& painter, Mark mark, const std::vector<MarkRing>& circles) const;
    // marks at points: Point, NewPoint, InsideACircle, InNoTriangle, Centre, Reached
    void Points(QPainter& painter, Mark mark, const std::vector<QPointF>& points) const;
    // a small sample of the mark that fills the box
    void Swatch(QPainter& painter, Mark mark, const QRectF& box) const;

    QColor marked() const { return markColour; }

    // the radius in pixels of the ring around a point Tab reached
    static constexpr double ReachedRing = 8;

private:
    QColor markColour;
    QColor lightColour;
    QColor greyColour;
};
