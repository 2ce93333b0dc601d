#include "picture1.h"

#include <QFocusEvent>
#include <QHashFunctions>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <array>
#include <utility>

#include "accessiblerole.h"
#include "contrast.h"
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

constexpr int ShiftStep = 10;

// The keyboard cross's four arms, two pixels thick, around an open centre
// that leaves the dot of a point at the position in view: the arms run from
// three to nine pixels from the position, which lies on the corner between
// four pixels, as a point drawn there does.
std::array<QRect, 4> CrossArms(QPoint at)
{
    constexpr int Gap = 3;
    constexpr int Arm = 6;
    return {QRect(at.x() + Gap, at.y() - 1, Arm, 2), QRect(at.x() - Gap - Arm, at.y() - 1, Arm, 2),
            QRect(at.x() - 1, at.y() + Gap, 2, Arm), QRect(at.x() - 1, at.y() - Gap - Arm, 2, Arm)};
}

// The nearest pixel of a white area of the given size.
QPoint OnWhite(QPoint p, QSize white)
{
    return {std::clamp(p.x(), 0, std::max(white.width() - 1, 0)), std::clamp(p.y(), 0, std::max(white.height() - 1, 0))};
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
    PaintCircles(painter);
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

    const QColor marked = markColour();
    if (highlight) {
        const auto at = [pixels](QPointF twips) { return twips * pixels; };
        painter.setPen(QPen(marked, 2));
        const QPointF corners[3] = {at(highlight->corners[0]), at(highlight->corners[1]), at(highlight->corners[2])};
        painter.drawPolygon(corners, 3);
        painter.setPen(QPen(marked, 1));
        if (highlight->radius > 0)
            painter.drawEllipse(at(highlight->centre), highlight->radius * pixels, highlight->radius * pixels);
    }
    if (keyboard) {
        PaintKeyboard(painter, inside);
        // a point's dot stays in view wherever the cross lies
        painter.setPen(QPen(Qt::black, 1));
        PaintCircles(painter);
    }
}

void Picture1::PaintCircles(QPainter& painter) const
{
    const double pixels = 1.0 / Platform::TwipsPerPixel();
    for (const CircleShape& c : circles)
        painter.drawEllipse(QPointF(c.x * pixels, c.y * pixels), c.radius * pixels, c.radius * pixels);
}

QPoint Picture1::keyPosition() const
{
    // the keyboard starts at the white area's centre, rounded down to a whole pixel
    const QSize white = contentsRect().size();
    return OnWhite(position.value_or(QPoint(white.width() / 2, white.height() / 2)), white);
}

QColor Picture1::markColour() const
{
    return Platform::MarkColour(palette().color(QPalette::Highlight));
}

void Picture1::PaintKeyboard(QPainter& painter, const QRect& inside)
{
    const QColor marked = markColour();
    const std::array<QRect, 4> arms = CrossArms(keyPosition());
    // a white edge keeps the arms apart from the black lines they cross
    for (const QRect& arm : arms)
        painter.fillRect(arm.adjusted(-1, -1, 1, 1), Qt::white);
    for (const QRect& arm : arms)
        painter.fillRect(arm, marked);
    if (!hasFocus())
        return;
    // a frame two pixels wide along the white area's edge
    const QRect edge(QPoint(0, 0), inside.size());
    painter.setPen(QPen(marked, 1));
    painter.drawRect(edge.adjusted(0, 0, -1, -1));
    painter.drawRect(edge.adjusted(1, 1, -2, -2));
}

void Picture1::SetHighlight(const std::optional<Highlight>& shown)
{
    highlight = shown;
    update();
}

void Picture1::ShowKeyboard(bool shown)
{
    if (std::exchange(keyboard, shown) != shown)
        update();
}

void Picture1::PressAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF inside)
{
    const double twips = Platform::TwipsPerPixel();
    emit pointerDown(button, modifiers, static_cast<float>(inside.x() * twips), static_cast<float>(inside.y() * twips));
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
        if (!event->isAutoRepeat())
            PressAt(Qt::LeftButton, Qt::NoModifier, QPointF(keyPosition()));
        return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        ShowKeyboard(true);
        emit triangleStep(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    case Qt::Key_Escape:
        ShowKeyboard(true);
        emit exploringEnded();
        return;
    case Qt::Key_F1:
        ShowKeyboard(true);
        emit helpRequested();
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
