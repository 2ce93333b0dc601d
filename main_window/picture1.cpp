#include "picture1.h"

#include <QHashFunctions>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

#include "accessiblerole.h"
#include "drawingarea.h"
#include "twips.h"

namespace {

// A line's two ends in twips, as a set of drawn lines tells them apart.
struct LineKey {
    float x1, y1, x2, y2;
    bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.x1, key.y1, key.x2, key.y2);
}

}  // namespace

Picture1::Picture1(QWidget* parent)
    : QFrame(parent)
{
    Platform::SetAccessibleRole("Picture1", QAccessible::Canvas);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect Picture1::DesignedGeometry()
{
    return Platform::TwipsRect(DrawingArea::Left, DrawingArea::Top, DrawingArea::Width, DrawingArea::Height);
}

void Picture1::Clear()
{
    circles.clear();
    lines.clear();
    RequestRepaint();
}

void Picture1::Circle(float x, float y, float radius)
{
    circles.push_back({x, y, radius});
    RequestRepaint();
}

void Picture1::Line(float x1, float y1, float x2, float y2)
{
    lines.push_back({x1, y1, x2, y2});
    RequestRepaint();
}

void Picture1::RequestRepaint()
{
    // one request until the paint that answers it; a press draws thousands of lines
    if (!repaintRequested) {
        repaintRequested = true;
        update();
    }
}

void Picture1::paintEvent(QPaintEvent* event)
{
    repaintRequested = false;
    QFrame::paintEvent(event);

    const QRect inside = contentsRect();
    QPainter painter(this);
    painter.fillRect(inside, Qt::white);
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);

    const double pixels = 1.0 / Platform::TwipsPerPixel();
    for (const CircleShape& c : circles)
        painter.drawEllipse(QPointF(c.x * pixels, c.y * pixels), c.radius * pixels, c.radius * pixels);
    // a line drawn again, or the other way round, sets no further pixel: each once, all in one call
    QSet<LineKey> seen;
    seen.reserve(static_cast<qsizetype>(lines.size()));
    std::vector<QLineF> distinct;
    distinct.reserve(lines.size());
    for (const LineShape& l : lines) {
        const bool reversed = l.x2 < l.x1 || (l.x2 == l.x1 && l.y2 < l.y1);
        const qsizetype before = seen.size();
        seen.insert(reversed ? LineKey{l.x2, l.y2, l.x1, l.y1} : LineKey{l.x1, l.y1, l.x2, l.y2});
        if (seen.size() != before)
            distinct.emplace_back(l.x1 * pixels, l.y1 * pixels, l.x2 * pixels, l.y2 * pixels);
    }
    painter.drawLines(distinct.data(), static_cast<int>(distinct.size()));
}

void Picture1::mousePressEvent(QMouseEvent* event)
{
    const QPointF inside = event->position() - contentsRect().topLeft();
    // a press on the border is not a press on the surface: the white area is
    // half-open, its right and bottom edges belong to the border
    const QSizeF white = contentsRect().size();
    if (!(inside.x() >= 0 && inside.x() < white.width() && inside.y() >= 0 && inside.y() < white.height())) {
        QFrame::mousePressEvent(event);
        return;
    }
    const double twips = Platform::TwipsPerPixel();
    emit pointerDown(event->button(), event->modifiers(),
                     static_cast<float>(inside.x() * twips), static_cast<float>(inside.y() * twips));
}
