#include "picture1.h"

#include <QFocusEvent>
#include <QHashFunctions>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <utility>

#include "accessiblerole.h"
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

// half the length of an arm of the keyboard cross, in pixels
constexpr int CrossArm = 4;
constexpr int ShiftStep = 10;
// radii in pixels: an explored circle's centre, a marked point, a flag around one, the point inserted
constexpr double CentreDot = 2.5;
constexpr double PointDot = 2;
constexpr double FlagRing = 6;
constexpr double NewPointDot = 4;
// a point flagged by the circle check
const QColor FlagColour(200, 0, 0);

// The nearest pixel of a white area of the given size.
QPoint OnWhite(QPoint p, QSize white)
{
    return {std::clamp(p.x(), 0, std::max(white.width() - 1, 0)), std::clamp(p.y(), 0, std::max(white.height() - 1, 0))};
}

TeachingView ViewOfKey(int key)
{
    switch (key) {
    case Qt::Key_I: return TeachingView::Replay;
    case Qt::Key_C: return TeachingView::Preview;
    case Qt::Key_S: return TeachingView::SuperTriangle;
    case Qt::Key_P: return TeachingView::Points;
    case Qt::Key_E: return TeachingView::Circles;
    default: return TeachingView::None;
    }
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

    double pixels = 1.0 / Platform::TwipsPerPixel();
    painter.save();
    if (overlay && overlay->fit && !overlay->fit->isEmpty()) {
        // the whole area shrunk to fit, centred, with a pixel to spare on each side
        const QRectF fit = *overlay->fit;
        const QSizeF white = QSizeF(inside.size()) - QSizeF(2, 2);
        pixels = std::min(white.width() / fit.width(), white.height() / fit.height());
        painter.translate(QPointF(inside.width(), inside.height()) / 2 - fit.center() * pixels);
    }
    if (!overlay || !overlay->hidesDrawing)
        PaintDrawing(painter, pixels);
    if (overlay)
        PaintOverlay(painter, pixels);

    const QColor marked = palette().color(QPalette::Highlight);
    if (highlight) {
        const auto at = [pixels](QPointF twips) { return twips * pixels; };
        painter.setPen(QPen(marked, 2));
        const QPointF corners[3] = {at(highlight->corners[0]), at(highlight->corners[1]), at(highlight->corners[2])};
        painter.drawPolygon(corners, 3);
        painter.setPen(QPen(marked, 1));
        if (highlight->radius > 0) {
            painter.drawEllipse(at(highlight->centre), highlight->radius * pixels, highlight->radius * pixels);
            // the centre as a dot, unlike the keyboard's cross
            painter.setBrush(marked);
            painter.drawEllipse(at(highlight->centre), CentreDot, CentreDot);
            painter.setBrush(Qt::NoBrush);
        }
    }
    painter.restore();
    if (keyboard)
        PaintKeyboard(painter, inside);
}

void Picture1::PaintDrawing(QPainter& painter, double pixels)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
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

void Picture1::PaintOverlay(QPainter& painter, double pixels)
{
    const Overlay& o = *overlay;
    const QColor marked = palette().color(QPalette::Highlight);
    QColor tint = marked;
    tint.setAlphaF(0.25);
    const auto lines = [&](const std::vector<QLineF>& twips, const QPen& pen) {
        std::vector<QLineF> scaled;
        scaled.reserve(twips.size());
        for (const QLineF& l : twips)
            scaled.emplace_back(l.p1() * pixels, l.p2() * pixels);
        painter.setPen(pen);
        painter.drawLines(scaled.data(), static_cast<int>(scaled.size()));
    };
    const auto regions = [&](const std::vector<QPolygonF>& twips, const QBrush& brush) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        for (const QPolygonF& region : twips) {
            QPolygonF scaled;
            for (const QPointF& p : region)
                scaled << p * pixels;
            painter.drawPolygon(scaled);
        }
        painter.setBrush(Qt::NoBrush);
    };
    const auto dots = [&](const std::vector<QPointF>& at, double radius) {
        for (const QPointF& p : at)
            painter.drawEllipse(p * pixels, radius, radius);
    };

    regions(o.shaded, QBrush(Qt::darkGray, Qt::BDiagPattern));
    regions(o.filled, tint);
    lines(o.light, QPen(palette().color(QPalette::Mid), 1));
    lines(o.plain, QPen(Qt::black, 1));
    lines(o.emphasised, QPen(marked, 3));
    painter.setPen(QPen(marked, 1));
    for (const Ring& r : o.circles)
        painter.drawEllipse(r.centre * pixels, r.radius * pixels, r.radius * pixels);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    dots(o.marks, PointDot);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(FlagColour, 2));
    dots(o.flagged, FlagRing);
    if (o.newPoint) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(marked);
        dots({*o.newPoint}, NewPointDot);
        painter.setBrush(Qt::NoBrush);
    }
}

QPoint Picture1::keyPosition() const
{
    // the keyboard starts at the white area's centre, rounded down to a whole pixel
    const QSize white = contentsRect().size();
    return OnWhite(position.value_or(QPoint(white.width() / 2, white.height() / 2)), white);
}

void Picture1::PaintKeyboard(QPainter& painter, const QRect& inside)
{
    const QPoint at = keyPosition();
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    // a view shrunk to fit has no place for the position at its own scale
    if (!overlay || !overlay->fit) {
        painter.drawLine(at.x() - CrossArm, at.y(), at.x() + CrossArm, at.y());
        painter.drawLine(at.x(), at.y() - CrossArm, at.x(), at.y() + CrossArm);
    }
    if (!hasFocus())
        return;
    // a frame two pixels wide along the white area's edge
    const QRect edge(QPoint(0, 0), inside.size());
    painter.drawRect(edge.adjusted(0, 0, -1, -1));
    painter.drawRect(edge.adjusted(1, 1, -2, -2));
}

void Picture1::SetHighlight(const std::optional<Highlight>& shown)
{
    highlight = shown;
    update();
}

void Picture1::SetOverlay(const std::optional<Overlay>& shown)
{
    overlay = shown;
    update();
}

void Picture1::ShowKeyboard(bool shown)
{
    if (std::exchange(keyboard, shown) != shown)
        update();
}

void Picture1::PressAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF inside)
{
    const QPointF at = PressTwips(inside);
    emit pointerDown(button, modifiers, static_cast<float>(at.x()), static_cast<float>(at.y()));
}

QPointF Picture1::PressTwips(QPointF inside)
{
    const double twips = Platform::TwipsPerPixel();
    return {static_cast<float>(inside.x() * twips), static_cast<float>(inside.y() * twips)};
}

QPointF Picture1::keyPressTwips() const
{
    return PressTwips(QPointF(keyPosition()));
}

void Picture1::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & ~Qt::ShiftModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    const int step = modifiers & Qt::ShiftModifier ? ShiftStep : 1;
    QPoint moved = keyPosition();
    switch (event->key()) {
    case Qt::Key_Left: moved.rx() -= step; break;
    case Qt::Key_Right: moved.rx() += step; break;
    case Qt::Key_Up: moved.ry() -= step; break;
    case Qt::Key_Down: moved.ry() += step; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ShowKeyboard(true);
        // a key held down adds its point once
        if (!event->isAutoRepeat()) {
            emit exploringEnded();
            PressAt(Qt::LeftButton, Qt::NoModifier, QPointF(keyPosition()));
        }
        return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        ShowKeyboard(true);
        emit triangleStep(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    case Qt::Key_I:
    case Qt::Key_C:
    case Qt::Key_S:
    case Qt::Key_P:
    case Qt::Key_E:
        // plain letters only
        if (modifiers != Qt::NoModifier) {
            QFrame::keyPressEvent(event);
            return;
        }
        ShowKeyboard(true);
        emit viewKey(ViewOfKey(event->key()));
        return;
    case Qt::Key_Escape:
        ShowKeyboard(true);
        emit exploringEnded();
        return;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    position = OnWhite(moved, contentsRect().size());
    ShowKeyboard(true);
    update();
    emit keyPositionMoved(*position);
}

bool Picture1::event(QEvent* event)
{
    // Tab moves the focus before any key handler sees it, and may leave it here
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            ShowKeyboard(true);
    }
    return QFrame::event(event);
}

void Picture1::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        ShowKeyboard(true);
    update();
    QFrame::focusInEvent(event);
}

void Picture1::focusOutEvent(QFocusEvent* event)
{
    update();
    QFrame::focusOutEvent(event);
}

void Picture1::mousePressEvent(QMouseEvent* event)
{
    // the mouse is in use: the drawing shows as it does without a keyboard
    ShowKeyboard(false);
    emit exploringEnded();
    const QPointF inside = event->position() - contentsRect().topLeft();
    // a press on the border is not a press on the surface: the white area is
    // half-open, its right and bottom edges belong to the border
    const QSizeF white = contentsRect().size();
    if (!(inside.x() >= 0 && inside.x() < white.width() && inside.y() >= 0 && inside.y() < white.height())) {
        QFrame::mousePressEvent(event);
        return;
    }
    PressAt(event->button(), event->modifiers(), inside);
}
