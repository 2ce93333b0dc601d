#include "picture1.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "accessiblerole.h"
#include "contrast.h"
#include "teachingviews.h"
#include "twips.h"

namespace {

constexpr int ShiftStep = 10;
// radius in pixels of an explored circle's centre
constexpr double CentreDot = 2.5;
// pixels between the white area's edge and a caption band, where the focus frame lies
constexpr int BandInset = 2;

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

// how far past a line's ends, in pixels, the pixels its pen sets can reach
constexpr double PenReach = 2;

// A box in twips around the pixels that lines can set.
class Reach {
public:
    explicit Reach(float margin)
        : margin(margin)
    {
    }
    // the box grown to hold what the line's pen can reach
    void Add(const LineShape& l)
    {
        left = std::min({left, l.x1 - margin, l.x2 - margin});
        top = std::min({top, l.y1 - margin, l.y2 - margin});
        right = std::max({right, l.x1 + margin, l.x2 + margin});
        bottom = std::max({bottom, l.y1 + margin, l.y2 + margin});
    }
    bool Empty() const { return !(left < right && top < bottom); }
    // whether what the line's pen can reach overlaps the box
    bool Meets(const LineShape& l) const
    {
        return std::min(l.x1, l.x2) - margin < right && std::max(l.x1, l.x2) + margin > left
               && std::min(l.y1, l.y2) - margin < bottom && std::max(l.y1, l.y2) + margin > top;
    }
    QRectF InPixels(double pixels) const { return {QPointF(left, top) * pixels, QPointF(right, bottom) * pixels}; }

private:
    float margin;
    float left = std::numeric_limits<float>::infinity();
    float top = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
    float bottom = -std::numeric_limits<float>::infinity();
};

}  // namespace

Picture1::Picture1(QWidget* parent)
    : QFrame(parent)
{
    Platform::SetAccessibleRole("Picture1", QAccessible::Canvas);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // a larger surface keeps what it showed and paints only what it gained
    setAttribute(Qt::WA_StaticContents);
}

void Picture1::Clear()
{
    circles.clear();
    lines.clear();
    shapesChanged = true;
    RequestRepaint();
}

void Picture1::Circle(float x, float y, float radius)
{
    circles.push_back({x, y, radius});
    shapesChanged = true;
    RequestRepaint();
}

void Picture1::Line(float x1, float y1, float x2, float y2)
{
    lines.push_back({x1, y1, x2, y2});
    shapesChanged = true;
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
    const QRect inside = contentsRect();
    QPainter painter(this);
    const bool drawn = !circles.empty() || !lines.empty();
    if (drawn) {
        // the device painted on, which is an image of another ratio when the widget is rendered into one
        UpdatePicture(painter.paintEngine()->paintDevice()->devicePixelRatio());
    } else {
        // an empty surface keeps no picture
        picture = QImage();
        border.clear();
        pictureCircles.clear();
        pictureLines = LineSet();
    }
    // a view shrunk to fit, or one that stands in for the drawing, paints on white of its own
    const Overlay* const shown = overlay ? &*overlay : nullptr;
    const QRectF* const fitTo = shown && shown->fit && !shown->fit->isEmpty() ? &*shown->fit : nullptr;
    const bool fitted = fitTo != nullptr;
    if (drawn && !fitted && !(shown && shown->hidesDrawing)) {
        if (border.empty() && !framed)
            drawFrame(&painter);
        CopyPicture(painter, event->rect());
    } else {
        drawFrame(&painter);
        painter.fillRect(event->rect() & inside, Qt::white);
    }

    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    double pixels = 1.0 / Platform::TwipsPerPixel();
    QPointF origin(0, 0);
    painter.save();
    if (fitted) {
        // the whole area shrunk to fit, centred, with a pixel to spare on each side, above a caption's band
        int reserved = 0;
        if (caption) {
            if (!band) {
                const QRect area = inside.adjusted(BandInset, BandInset, -BandInset, -BandInset);
                band.emplace(*caption, font(), area.width());
                const int height = std::min(band->height(), area.height() / 2);
                bandPlace = QRect(area.left(), area.bottom() + 1 - height, area.width(), height);
            }
            reserved = bandPlace.height() + BandInset;
        }
        const QRectF fit = *fitTo;
        const QSizeF white = QSizeF(inside.size()) - QSizeF(2, 2 + reserved);
        pixels = std::min(white.width() / fit.width(), white.height() / fit.height());
        origin = QPointF(inside.width(), inside.height() - reserved) / 2 - fit.center() * pixels;
        painter.translate(origin);
    }
    if (fitted && !shown->hidesDrawing)
        PaintDrawing(painter, pixels);
    if (shown)
        PaintOverlay(painter, pixels);

    const QColor marked = markColour();
    if (highlight) {
        const auto at = [pixels](QPointF twips) { return twips * pixels; };
        if (highlight->outline.empty()) {
            painter.setPen(QPen(marked, 2));
            const QPointF corners[3] = {at(highlight->corners[0]), at(highlight->corners[1]),
                                        at(highlight->corners[2])};
            painter.drawPolygon(corners, 3);
        } else if (highlight->outline.size() == 1) {
            MarkLooks(marked, palette()).Points(painter, Mark::Reached, {at(highlight->outline[0])});
        } else {
            std::vector<QLineF> sides;
            const std::size_t count = highlight->outline.size();
            sides.reserve(count);
            // an edge is one line, a region its closed outline
            for (std::size_t k = 0; k < (count == 2 ? 1 : count); ++k)
                sides.emplace_back(at(highlight->outline[k]), at(highlight->outline[(k + 1) % count]));
            MarkLooks(marked, palette()).Lines(painter, Mark::Reached, sides);
        }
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
    if (caption) {
        PlaceCaption(pixels, origin);
        if (band)
            band->Paint(painter, bandPlace.topLeft() - inside.topLeft(), MarkLooks(marked, palette()));
    }
    if (keyboard) {
        PaintKeyboard(painter, inside);
        // a point's dot stays in view wherever the cross lies, where the drawing shows at its own scale
        if (drawn && !fitted && !(shown && shown->hidesDrawing))
            PaintCircles(painter, 1.0 / Platform::TwipsPerPixel());
    }
    if (keyHelp) {
        painter.translate(-inside.topLeft());
        keyHelp->Paint(painter);
    }
}

void Picture1::PlaceCaption(double pixels, QPointF origin)
{
    if (band || !caption)
        return;
    const QRect inside = contentsRect();
    const QRect area = inside.adjusted(BandInset, BandInset, -BandInset, -BandInset);
    band.emplace(*caption, font(), area.width());
    // what the band would hide, in pixels of the widget: the drawing's corners and the view's marks
    std::vector<QPointF> points;
    const QPointF shift = origin + QPointF(inside.topLeft());
    const auto take = [&](QPointF twips) { points.push_back(twips * pixels + shift); };
    if (!overlay || (!overlay->hidesDrawing))
        for (const LineShape& l : pictureLines.lines()) {
            take(QPointF(l.x1, l.y1));
            take(QPointF(l.x2, l.y2));
        }
    if (overlay) {
        for (const std::vector<QLineF>* lines : {&overlay->plain, &overlay->emphasised, &overlay->light})
            for (const QLineF& l : *lines) {
                take(l.p1());
                take(l.p2());
            }
        for (const std::vector<QPolygonF>* regions : {&overlay->shaded, &overlay->filled, &overlay->turned})
            for (const QPolygonF& region : *regions)
                for (const QPointF& p : region)
                    take(p);
        for (const QPointF& p : overlay->marks)
            take(p);
        if (overlay->newPoint)
            take(*overlay->newPoint);
    }
    if (highlight)
        for (const QPointF& p : highlight->corners)
            take(p);
    // the keyboard position stays in view where the view shows something there
    std::optional<QPointF> kept;
    if (overlay && overlay->usesPosition)
        kept = QPointF(keyPosition() + inside.topLeft()) + QPointF(0.5, 0.5);
    bandPlace = CaptionBand::Place(area, std::min(band->height(), area.height()), points, kept);
}

void Picture1::SetCaption(const std::optional<Caption>& shown)
{
    if (caption == shown)
        return;
    caption = shown;
    band.reset();
    update();
}

std::optional<QRect> Picture1::captionArea() const
{
    if (!caption || !band)
        return std::nullopt;
    return bandPlace;
}

void Picture1::SetKeyHelp(const std::optional<std::vector<KeyHelpPanel::Row>>& rows)
{
    if (rows)
        keyHelp.emplace(*rows, font(), contentsRect().adjusted(BandInset, BandInset, -BandInset, -BandInset));
    else
        keyHelp.reset();
    update();
}

void Picture1::PaintCircles(QPainter& painter, double pixels) const
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    for (const CircleShape& c : circles)
        painter.drawEllipse(QPointF(c.x * pixels, c.y * pixels), c.radius * pixels, c.radius * pixels);
}

void Picture1::PaintDrawing(QPainter& painter, double pixels)
{
    PaintCircles(painter, pixels);
    // each distinct line once, all in one call
    std::vector<QLineF> distinct;
    distinct.reserve(pictureLines.lines().size());
    for (const LineShape& l : pictureLines.lines())
        distinct.emplace_back(l.x1 * pixels, l.y1 * pixels, l.x2 * pixels, l.y2 * pixels);
    painter.drawLines(distinct.data(), static_cast<int>(distinct.size()));
}

void Picture1::PaintOverlay(QPainter& painter, double pixels)
{
    if (!overlay)
        return;
    const Overlay& o = *overlay;
    const MarkLooks looks(markColour(), palette());
    const auto scaledLines = [pixels](const std::vector<QLineF>& twips) {
        std::vector<QLineF> scaled;
        scaled.reserve(twips.size());
        for (const QLineF& l : twips)
            scaled.emplace_back(l.p1() * pixels, l.p2() * pixels);
        return scaled;
    };
    const auto scaledRegions = [pixels](const std::vector<QPolygonF>& twips) {
        std::vector<QPolygonF> scaled;
        scaled.reserve(twips.size());
        for (const QPolygonF& region : twips) {
            QPolygonF inPixels;
            for (const QPointF& p : region)
                inPixels << p * pixels;
            scaled.push_back(inPixels);
        }
        return scaled;
    };
    const auto scaledPoints = [pixels](const std::vector<QPointF>& twips) {
        std::vector<QPointF> scaled;
        scaled.reserve(twips.size());
        for (const QPointF& p : twips)
            scaled.push_back(p * pixels);
        return scaled;
    };
    const auto scaledRings = [pixels](const std::vector<Ring>& twips) {
        std::vector<Ring> scaled;
        scaled.reserve(twips.size());
        for (const Ring& r : twips)
            scaled.push_back({r.centre * pixels, r.radius * pixels});
        return scaled;
    };

    looks.Regions(painter, Mark::Gap, scaledRegions(o.shaded));
    looks.Regions(painter, Mark::Conflicting, scaledRegions(o.filled));
    looks.Regions(painter, Mark::TurnedOther, scaledRegions(o.turned));
    looks.Lines(painter, Mark::Cut, scaledLines(o.light));
    looks.Lines(painter, Mark::Standing, scaledLines(o.plain));
    looks.Circles(painter, Mark::NeighbourCircle, scaledRings(o.neighbourCircles));
    looks.Lines(painter, Mark::Thick, scaledLines(o.emphasised));
    looks.Circles(painter, Mark::Circle, scaledRings(o.circles));
    looks.Points(painter, Mark::Point, scaledPoints(o.marks));
    looks.Points(painter, Mark::InsideACircle, scaledPoints(o.flagged));
    looks.Points(painter, Mark::InNoTriangle, scaledPoints(o.alone));
    looks.Points(painter, Mark::Centre, scaledPoints(o.centres));
    if (o.newPoint)
        looks.Points(painter, Mark::NewPoint, {*o.newPoint * pixels});
}

void Picture1::CopyPicture(QPainter& painter, const QRect& exposed)
{
    if (framed) {
        // the whole widget where it was drawn; the painter keeps to the exposed part
        painter.drawImage(QPointF(0, 0), picture);
        return;
    }
    const qreal ratio = picture.devicePixelRatio();
    // the exposed part of an area of the widget, from an image of the widget's pixels from origin on
    const auto copy = [&](const QImage& image, QPoint origin, const QRect& area) {
        const QRect target = area & exposed;
        if (!target.isEmpty())
            painter.drawImage(target, image,
                              QRectF(QPointF(target.topLeft() - origin) * ratio, QSizeF(target.size()) * ratio));
    };
    copy(picture, QPoint(0, 0), contentsRect());
    for (const BorderPart& part : border)
        copy(part.pixels, part.at.topLeft(), part.at);
}

void Picture1::UpdatePicture(qreal ratio)
{
    const double pixels = 1.0 / Platform::TwipsPerPixel();
    const bool sameScale = !picture.isNull() && picture.devicePixelRatio() == ratio
                           && picture.size() == size() * ratio && picturePixels == pixels;
    if (sameScale && !shapesChanged)
        return;

    // the picture is drawn anew at another scale, or where circles come or go (at most two of them)
    const bool whole = !sameScale || !circles.empty() || !pictureCircles.empty();

    // a line drawn again, or the other way round, sets no further pixel: each once, the way it came first
    pictureLines.Begin(lines.size());
    // where a line came or went
    Reach changed(static_cast<float>(PenReach / pixels));
    for (const LineShape& l : lines) {
        if (pictureLines.Add(l) == LineSet::Outcome::Added)
            changed.Add(l);
    }
    for (const LineShape& l : pictureLines.End())
        changed.Add(l);
    const auto inPixels = [pixels](const LineShape& l) {
        return QLineF(l.x1 * pixels, l.y1 * pixels, l.x2 * pixels, l.y2 * pixels);
    };

    const QRect inside = contentsRect();
    if (!sameScale) {
        // Where a device pixel falls across a pixel's edge (1.5 device pixels a pixel), a part
        // copied from its own corner can land a device pixel off, and the white area's edge can
        // round another way than it did in the picture: there the picture is the whole widget,
        // its border drawn over clear pixels, and is copied whole, each pixel where it was drawn.
        framed = ratio != std::round(ratio) && ratio == devicePixelRatioF();
        picture = QImage(size() * ratio, framed ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        // the style draws the border for the widget's ratio: an image of another is given it drawn anew
        border.clear();
        if (framed) {
            picture.fill(Qt::transparent);
            QPainter frame(&picture);
            drawFrame(&frame);
        } else if (ratio == devicePixelRatioF()) {
            KeepBorder(ratio);
        }
    }
    QPainter painter(&picture);
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    if (whole) {
        painter.fillRect(QRect(QPoint(0, 0), inside.size()), Qt::white);
        PaintDrawing(painter, pixels);
    } else if (!changed.Empty()) {
        // Only where a line came or went is painted again: white, then every line that reaches
        // into it, whole, so that each pixel it sets is set as drawing them all would set it.
        painter.fillRect(changed.InPixels(pixels), Qt::white);
        std::vector<QLineF> reaching;
        for (const LineShape& l : pictureLines.lines()) {
            if (changed.Meets(l))
                reaching.push_back(inPixels(l));
        }
        painter.drawLines(reaching.data(), static_cast<int>(reaching.size()));
    }
    picturePixels = pixels;
    pictureCircles = circles;
    shapesChanged = false;
}

void Picture1::KeepBorder(qreal ratio)
{
    // the border as the frame draws it, with the pixels it leaves unset still clear
    QImage frame(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    {
        QPainter painter(&frame);
        drawFrame(&painter);
    }
    // kept as the four strips around the white area
    const QRect whole = rect();
    const QRect inside = contentsRect();
    const QRect parts[] = {
        QRect(whole.topLeft(), QPoint(whole.right(), inside.top() - 1)),
        QRect(QPoint(whole.left(), inside.bottom() + 1), whole.bottomRight()),
        QRect(QPoint(whole.left(), inside.top()), QPoint(inside.left() - 1, inside.bottom())),
        QRect(QPoint(inside.right() + 1, inside.top()), QPoint(whole.right(), inside.bottom())),
    };
    for (const QRect& at : parts) {
        if (!at.isEmpty())
            border.push_back({at, frame.copy(QRect(at.topLeft() * ratio, at.size() * ratio))});
    }
}

void Picture1::changeEvent(QEvent* event)
{
    // the border is drawn in the palette's colours and the style's way
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        picture = QImage();
        border.clear();
    }
    QFrame::changeEvent(event);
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
    // a view shrunk to fit has no place for the position at its own scale, and one that does not use it no cross
    if (!overlay || (!overlay->fit && overlay->usesPosition)) {
        const std::array<QRect, 4> arms = CrossArms(keyPosition());
        // a white edge keeps the arms apart from the black lines they cross
        for (const QRect& arm : arms)
            painter.fillRect(arm.adjusted(-1, -1, 1, 1), Qt::white);
        for (const QRect& arm : arms)
            painter.fillRect(arm, marked);
    }
    if (hasFocus()) {
        // a frame two pixels wide along the white area's edge
        const QRect edge(QPoint(0, 0), inside.size());
        painter.setPen(QPen(marked, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
        painter.drawRect(edge.adjusted(1, 1, -2, -2));
    }
}

void Picture1::SetHighlight(const std::optional<Highlight>& shown)
{
    // a view shrunk to fit places the outline as it places the drawing
    if (overlay && overlay->fit) {
        highlight = shown;
        update();
        return;
    }
    // a caption's band is placed anew, away from the outline
    if (caption) {
        highlight = shown;
        band.reset();
        update();
        return;
    }
    // only where the outline was and where it goes is painted again, in one rectangle:
    // a paint clipped to several copies the picture far slower
    QRect area = highlight ? HighlightArea(*highlight) : QRect();
    highlight = shown;
    if (highlight)
        area |= HighlightArea(*highlight);
    update(area);
}

QRect Picture1::CrossArea() const
{
    // the arms with their white edge
    QRect area;
    for (const QRect& arm : CrossArms(keyPosition()))
        area |= arm.adjusted(-1, -1, 1, 1);
    return area.translated(contentsRect().topLeft());
}

QRect Picture1::HighlightArea(const Highlight& shown) const
{
    const double pixels = 1.0 / Platform::TwipsPerPixel();
    const std::vector<QPointF> corners =
        shown.outline.empty() ? std::vector<QPointF>(std::begin(shown.corners), std::end(shown.corners)) : shown.outline;
    QPointF low = corners.front();
    QPointF high = corners.front();
    const auto take = [&](QPointF p) {
        low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    };
    for (const QPointF& p : corners)
        take(p);
    if (shown.radius > 0) {
        const QPointF reach(shown.radius, shown.radius);
        take(shown.centre - reach);
        take(shown.centre + reach);
    }
    // in pixels, with room for the outline's pen and the centre's dot
    const QRectF inPixels(low * pixels, high * pixels);
    // (a point outlined alone has a ring around it)
    const int margin = static_cast<int>(std::ceil(shown.outline.size() == 1 ? MarkLooks::ReachedRing + 3 : CentreDot)) + 2;
    return inPixels.translated(contentsRect().topLeft()).toAlignedRect().adjusted(-margin, -margin, margin, margin)
           & contentsRect();
}

void Picture1::SetOverlay(const std::optional<Overlay>& shown)
{
    overlay = shown;
    band.reset();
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
    // Ctrl+Page Down and Ctrl+Page Up: the next or previous insertion
    if (modifiers == Qt::ControlModifier && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        ShowKeyboard(true);
        emit viewMove(event->key() == Qt::Key_PageDown ? ViewMove::NextInsertion : ViewMove::PreviousInsertion);
        return;
    }
    if (modifiers & ~Qt::ShiftModifier) {
        QFrame::keyPressEvent(event);
        return;
    }
    // the key help covers the area: Down and Up read it a line at a time
    if (keyHelp && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
        ShowKeyboard(true);
        emit keyHelpStep(event->key() == Qt::Key_Down ? 1 : -1);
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
    case Qt::Key_Home:
    case Qt::Key_End:
        ShowKeyboard(true);
        emit viewMove(event->key() == Qt::Key_Home ? ViewMove::FirstInsertion : ViewMove::LastInsertion);
        return;
    case Qt::Key_A:
        // a plain letter only
        if (modifiers != Qt::NoModifier) {
            QFrame::keyPressEvent(event);
            return;
        }
        ShowKeyboard(true);
        emit playKey();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        // + is Shift and = on many keyboards
        ShowKeyboard(true);
        emit paceKey(event->key() == Qt::Key_Minus ? -1 : 1);
        return;
    case Qt::Key_Escape:
        ShowKeyboard(true);
        // the key help closes alone, and leaves what it covered as it was
        if (keyHelp) {
            emit helpRequested();
            return;
        }
        emit escapePressed();
        emit exploringEnded();
        return;
    case Qt::Key_F1:
        ShowKeyboard(true);
        emit helpRequested();
        return;
    default:
        // a teaching view's key, plain letters only
        if (const ViewRow* row = TeachingViews::RowOfKey(event->key()); row && modifiers == Qt::NoModifier) {
            ShowKeyboard(true);
            emit viewKey(row->view);
            return;
        }
        QFrame::keyPressEvent(event);
        return;
    }
    // only the cross is painted again, in one rectangle around where it was and where it goes
    const QRect was = CrossArea();
    const QPoint at = OnWhite(moved, contentsRect().size());
    position = at;
    ShowKeyboard(true);
    update(was | CrossArea());
    emit keyPositionMoved(at);
}

bool Picture1::event(QEvent* event)
{
    // Tab moves the focus before any key handler sees it, and may leave it here;
    // while a view is shown it steps through the view's objects instead
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            ShowKeyboard(true);
            const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
            if (overlay && plain) {
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                emit objectStep(back ? -1 : 1);
                return true;
            }
        }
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
