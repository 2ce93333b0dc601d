#pragma once

#include <QFrame>
#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <optional>
#include <vector>

#include "captionband.h"
#include "drawingsurface.h"
#include "keyhelppanel.h"
#include "lineset.h"
#include "teachingview.h"

// The white drawing surface inside a sunken border. It keeps every circle and
// line drawn since the last Clear, and their picture as an image that a repaint
// copies, so nothing is lost when the window is covered and nothing is drawn
// again that did not change; positions are in twips from the top-left corner
// inside the border. From the keyboard it keeps a position of its own, where
// Space and Return press as the mouse would.
class Picture1 : public QFrame, public Platform::DrawingSurface {
    Q_OBJECT

public:
    explicit Picture1(QWidget* parent = nullptr);

    void Clear() override;
    void Circle(float x, float y, float radius) override;
    void Line(float x1, float y1, float x2, float y2) override;

    // One triangle shown over the drawing with its circumcircle, all in twips;
    // a radius of 0 shows no circle.
    struct Highlight {
        QPointF corners[3];
        QPointF centre;
        double radius = 0;
        // where given, outlined instead of the corners: a gap's corners, an edge's two ends or a point alone
        std::vector<QPointF> outline;
    };
    // Outlines a triangle, or another object, in the mark colour, or shows the drawing alone again.
    void SetHighlight(const std::optional<Highlight>& shown);

    // A circle in twips.
    using Ring = MarkRing;
    // What a teaching view shows, all in twips, painted in this order.
    struct Overlay {
        // another triangulation stands in for the drawing
        bool hidesDrawing = false;
        // the area to shrink everything into, when it reaches past the white area
        std::optional<QRectF> fit;
        // hatched regions
        std::vector<QPolygonF> shaded;
        // regions filled lightly in the mark colour
        std::vector<QPolygonF> filled;
        // thin light lines
        std::vector<QLineF> light;
        // thin black lines, as the drawing's own
        std::vector<QLineF> plain;
        // wide lines in the mark colour
        std::vector<QLineF> emphasised;
        // thin circles in the mark colour
        std::vector<Ring> circles;
        // a dot at each point
        std::vector<QPointF> marks;
        // a ring around each point flagged as inside a circle
        std::vector<QPointF> flagged;
        // a square around each point flagged as in no triangle
        std::vector<QPointF> alone;
        // regions cross-hatched as turning the other way
        std::vector<QPolygonF> turned;
        // dashed grey circles: those of the triangles beside the hole, which stayed
        std::vector<Ring> neighbourCircles;
        // circles' centres, each a plus
        std::vector<QPointF> centres;
        // the point being inserted, a larger dot
        std::optional<QPointF> newPoint;
        // the view shows something at the keyboard position, so the cross stays in view
        bool usesPosition = false;
    };
    // Shows a teaching view, or the drawing alone again.
    void SetOverlay(const std::optional<Overlay>& shown);

    // Shows a view's words and legend in a band along the white area's edge, or none.
    void SetCaption(const std::optional<Caption>& shown);
    // The caption shown, if any.
    const std::optional<Caption>& shownCaption() const { return caption; }
    // The band's place in the widget, when one is shown.
    std::optional<QRect> captionArea() const;
    // Shows the keys as a panel over the white area, or hides it.
    void SetKeyHelp(const std::optional<std::vector<KeyHelpPanel::Row>>& rows);
    bool keyHelpShown() const { return keyHelp.has_value(); }

    // The keyboard position in whole pixels from the white area's top-left corner.
    QPoint keyPosition() const;
    // The colour of the cross, the focus frame, the outlined triangle and a view's
    // marks: the palette's highlight, or a darker shade of it that stands out 3:1 on white.
    QColor markColour() const;
    // Where Space or Return presses, in twips as pointerDown gives them.
    QPointF keyPressTwips() const;

signals:
    // A mouse button went down inside the border, or Space or Return was
    // pressed, at (x, y) twips.
    void pointerDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    // An arrow key moved the keyboard position, or tried to.
    void keyPositionMoved(QPoint position);
    // Page Down (+1) or Page Up (-1): the next or previous triangle.
    void triangleStep(int step);
    // I, C, S, P or E: that teaching view, on or off.
    void viewKey(TeachingView view);
    // Ctrl+Page Down, Ctrl+Page Up, Home and End: through the insertions a view shows.
    void viewMove(ViewMove move);
    // A: play the construction, pause it, or play on.
    void playKey();
    // + (+1) or - (-1): play faster or slower.
    void paceKey(int faster);
    // Escape or a press, by the mouse anywhere or by Space or Return: back to
    // the drawing alone. It comes before the press's pointerDown.
    void exploringEnded();
    // Escape, just before its exploringEnded.
    void escapePressed();
    // F1: the keys are asked for.
    void helpRequested();
    // Down (+1) or Up (-1) while the key help shows: its next or previous line.
    void keyHelpStep(int step);
    // Tab (+1) or Shift+Tab (-1) while a view is shown: its next or previous object.
    void objectStep(int step);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct CircleShape {
        float x, y, radius;
        bool operator==(const CircleShape&) const = default;
    };

    // asks for a repaint unless one is asked for already
    void RequestRepaint();
    // a press at a point of the white area, in pixels from its top-left corner
    void PressAt(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF inside);
    // a point of the white area in pixels as a press there gives it, in twips
    static QPointF PressTwips(QPointF inside);
    // brings the picture up to the shapes, for a device of the given pixel ratio
    void UpdatePicture(qreal ratio);
    // keeps the border's pixels for a device of the given pixel ratio
    void KeepBorder(qreal ratio);
    // the picture's and the border's pixels within the exposed part of the widget
    void CopyPicture(QPainter& painter, const QRect& exposed);
    // the pixels of the widget the keyboard's cross sets
    QRect CrossArea() const;
    // the pixels of the widget a highlight's outline, circle and centre set
    QRect HighlightArea(const Highlight& shown) const;
    void ShowKeyboard(bool shown);
    // the circles drawn, in black at the given pixels a twip
    void PaintCircles(QPainter& painter, double pixels) const;
    void PaintKeyboard(QPainter& painter, const QRect& inside);
    void PaintDrawing(QPainter& painter, double pixels);
    void PaintOverlay(QPainter& painter, double pixels);
    // the band's place and layout, worked out again where anything it depends on changed
    void PlaceCaption(double pixels, QPointF origin);

    std::vector<CircleShape> circles;
    std::vector<LineShape> lines;
    bool repaintRequested = false;

    // The shapes as the picture shows them: an image of the widget's pixels, of
    // which the white area is kept, and the distinct lines and the circles drawn
    // in it at a scale of twips to pixels. Nothing is kept while nothing is drawn.
    QImage picture;
    // the border's strips, each with its place on the widget in logical pixels
    struct BorderPart {
        QRect at;
        QImage pixels;
    };
    std::vector<BorderPart> border;
    // the picture is the whole widget, its border too, over clear pixels
    bool framed = false;
    double picturePixels = 0;
    std::vector<CircleShape> pictureCircles;
    LineSet pictureLines;
    // a shape was drawn or cleared since the picture was brought up to date
    bool shapesChanged = false;

    std::optional<Highlight> highlight;
    std::optional<Overlay> overlay;
    std::optional<Caption> caption;
    // the caption laid out, and its place in the widget; unset until the next paint places it
    std::optional<CaptionBand> band;
    QRect bandPlace;
    std::optional<KeyHelpPanel> keyHelp;
    // unset until the keyboard first moves it
    std::optional<QPoint> position;
    bool keyboard = false;
};
