#pragma once

#include <QFrame>
#include <vector>

#include "drawingsurface.h"

// The white drawing surface inside a sunken border. It keeps every circle and
// line drawn since the last Clear and repaints from them, so nothing is lost
// when the window is covered; positions are in twips from the top-left corner
// inside the border.
class Picture1 : public QFrame, public Platform::DrawingSurface {
    Q_OBJECT

public:
    explicit Picture1(QWidget* parent = nullptr);

    // where the main window places the surface, in logical pixels
    static QRect DesignedGeometry();

    void Clear() override;
    void Circle(float x, float y, float radius) override;
    void Line(float x1, float y1, float x2, float y2) override;

signals:
    // A mouse button went down inside the border, at (x, y) twips.
    void pointerDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct CircleShape {
        float x, y, radius;
    };
    struct LineShape {
        float x1, y1, x2, y2;
    };

    // asks for a repaint unless one is asked for already
    void RequestRepaint();

    std::vector<CircleShape> circles;
    std::vector<LineShape> lines;
    bool repaintRequested = false;
};
