#pragma once

#include <QFrame>
#include <QPoint>
#include <QPointF>
#include <optional>
#include <vector>

#include "drawingsurface.h"

// The white drawing surface inside a sunken border. It keeps every circle and
// line drawn since the last Clear and repaints from them, so nothing is lost
// when the window is covered; positions are in twips from the top-left corner
// inside the border. From the keyboard it keeps a position of its own, where
// Space and Return press as the mouse would.
class Picture1 : public QFrame, public Platform::DrawingSurface {
    Q_OBJECT

public:
    explicit Picture1(QWidget* parent = nullptr);

    // where the main window places the surface, in logical pixels
    static QRect DesignedGeometry();

    void Clear() override;
    void Circle(float x, float y, float radius) override;
    void Line(float x1, float y1, float x2, float y2) override;

    // One triangle shown over the drawing with its circumcircle, all in twips;
    // a radius of 0 shows no circle.
    struct Highlight {
        QPointF corners[3];
        QPointF centre;
        double radius = 0;
    };
    // Outlines a triangle in the mark colour, or shows the drawing alone again.
    void SetHighlight(const std::optional<Highlight>& shown);

    // The keyboard position in whole pixels from the white area's top-left corner.
    QPoint keyPosition() const;
    // Whether the keyboard cross and focus frame are shown.
    bool keyboardInUse() const { return keyboard; }
    // The colour of the cross, the focus frame and the outlined triangle: the
    // palette's highlight, or a darker shade of it that stands out 3:1 on white.
    QColor markColour() const;

signals:
    // A mouse button went down inside the border, or Space or Return was
    // pressed, at (x, y) twips.
    void pointerDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    // An arrow key moved the keyboard position, or tried to.
    void keyPositionMoved(QPoint position);
    // Page Down (+1) or Page Up (-1): the next or previous triangle.
    void triangleStep(int step);
    // Escape or a mouse press: back to the drawing alone.
    void exploringEnded();
    // F1: the keys are asked for.
    void helpRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct CircleShape {
        float x, y, radius;
    };
    struct LineShape {
        float x1, y1, x2, y2;
    };

    // asks for a repaint unless one is asked for already
    void RequestRepaint();
    // a press at a point of the white area, in pixels from its top-left corner
    void PressAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF inside);
    void ShowKeyboard(bool shown);
    // the circles drawn, with the painter's pen
    void PaintCircles(QPainter& painter) const;
    void PaintKeyboard(QPainter& painter, const QRect& inside);

    std::vector<CircleShape> circles;
    std::vector<LineShape> lines;
    bool repaintRequested = false;

    std::optional<Highlight> highlight;
    // unset until the keyboard first moves it
    std::optional<QPoint> position;
    bool keyboard = false;
};
