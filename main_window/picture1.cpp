#include "picture1.h"

#include <QMouseEvent>
#include <QPainter>

#include "accessiblerole.h"
#include "twips.h"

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
    update();
}

void Picture1::Circle(float x, float y, float radius)
{
    circles.push_back({x, y, radius});
    update();
}

void Picture1::Line(float x1, float y1, float x2, float y2)
{
    lines.push_back({x1, y1, x2, y2});
    update();
}

void Picture1::paintEvent(QPaintEvent* event)
{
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
    for (const LineShape& l : lines)
        painter.drawLine(QLineF(l.x1 * pixels, l.y1 * pixels, l.x2 * pixels, l.y2 * pixels));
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
