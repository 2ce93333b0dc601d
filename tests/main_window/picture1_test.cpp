#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <random>
#include <vector>

#include "form1.h"
#include "module1.h"
#include "picture1.h"
#include "pointentry.h"
#include "twips.h"

namespace {

struct Segment {
    float x1, y1, x2, y2;
};

struct Ring {
    float x, y, radius;
};

constexpr Platform::TwipsPlace Area = Form1::Layout::Picture1;
const QRect SurfaceGeometry = Platform::TwipsRect(Area);

// The edges of a triangulation of points at any twips, not whole pixels, each
// triangle's three drawn as the point entry draws them, so that shared edges
// come twice, often the other way round.
std::vector<Segment> TriangulationEdges(int n)
{
    std::mt19937 random(20261222u);
    std::uniform_int_distribution<std::int32_t> x(0, Area.width);
    std::uniform_int_distribution<std::int32_t> y(0, Area.height);
    for (int slot = 1; slot <= n; ++slot)
        Module1::PointTable[slot] = {x(random), y(random)};
    const int count = Module1::Triangulate(static_cast<std::int16_t>(n));
    std::vector<Segment> edges;
    const auto add = [&](std::int32_t from, std::int32_t to) {
        const Module1::PointRec& a = Module1::PointTable[from];
        const Module1::PointRec& b = Module1::PointTable[to];
        edges.push_back({float(a.X), float(a.Y), float(b.X), float(b.Y)});
    };
    for (int t = 1; t <= count; ++t) {
        const Module1::TriRec& tri = Module1::TriangleTable[t];
        add(tri.V1, tri.V2);
        add(tri.V2, tri.V3);
        add(tri.V1, tri.V3);
    }
    return edges;
}

// Lines at every slope with fractional ends, each drawn again both ways round;
// some reach past the border.
std::vector<Segment> LinesBothWays(float reach)
{
    std::mt19937 random(497u);
    std::uniform_real_distribution<float> x(-reach, Area.width + reach);
    std::uniform_real_distribution<float> y(-reach, Area.height + reach);
    std::vector<Segment> lines;
    for (int i = 0; i < 600; ++i) {
        const Segment s{x(random), y(random), x(random), y(random)};
        lines.push_back(s);
        lines.push_back({s.x2, s.y2, s.x1, s.y1});
        lines.push_back(s);
    }
    // short ones, where rounding decides most
    for (int i = 0; i < 600; ++i) {
        const float x1 = x(random), y1 = y(random);
        const Segment s{x1, y1, x1 + float(random() % 61) - 30.5f, y1 + float(random() % 61) - 30.25f};
        lines.push_back(s);
        lines.push_back({s.x2, s.y2, s.x1, s.y1});
    }
    return lines;
}

// Lines between a centre and ends that differ in one coordinate only, along a
// row and a column through the centre, a row below it and the right edge;
// drawn from the centre out or from the ends in.
std::vector<Segment> Star(float cx, float cy, bool inward)
{
    std::vector<Segment> lines;
    const auto add = [&](float x, float y) {
        lines.push_back(inward ? Segment{x, y, cx, cy} : Segment{cx, cy, x, y});
    };
    for (int k = 0; k <= 40; ++k) {
        const float step = 150.0f * k;
        add(6700, step);
        add(step, cy);
        add(step, cy + 1000);
        add(cx, step);
    }
    return lines;
}

// The widget's pixels at a device pixel ratio; at twice the pixels the sunken
// border leaves a pixel of each corner as it was, transparent here.
QImage Rendered(QWidget& widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

// The empty surface with every circle drawn by drawEllipse and every line by
// drawLine, one call each, with the pen, clip and offset of the surface's paint.
QImage ReferencePainting(const std::vector<Ring>& rings, const std::vector<Segment>& lines, qreal ratio)
{
    Picture1 empty;
    empty.setGeometry(SurfaceGeometry);
    QImage image = Rendered(empty, ratio);

    const QRect inside = empty.contentsRect();
    QPainter painter(&image);
    painter.setClipRect(inside);
    painter.translate(inside.topLeft());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    const double pixels = 1.0 / Platform::TwipsPerPixel();
    for (const Ring& c : rings)
        painter.drawEllipse(QPointF(c.x * pixels, c.y * pixels), c.radius * pixels, c.radius * pixels);
    for (const Segment& l : lines)
        painter.drawLine(QLineF(l.x1 * pixels, l.y1 * pixels, l.x2 * pixels, l.y2 * pixels));
    return image;
}

// Counts the paints the window system asks for.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A surface of the window's size shown on its own, counting the paints it is given.
struct ShownPicture {
    PaintCounter counter;
    Picture1 picture;

    ShownPicture()
    {
        picture.setGeometry(SurfaceGeometry);
        picture.installEventFilter(&counter);
        picture.show();
    }
    // whether a paint follows the change
    template <class Change>
    bool PaintedAfter(const Change& change)
    {
        counter.paints = 0;
        change();
        return QTest::qWaitFor([&] { return counter.paints > 0; });
    }
    // the pixels the window system is given, at the screen's pixel ratio (null if they cannot be read)
    QImage Held() const
    {
        const auto* held = dynamic_cast<QImage*>(picture.backingStore()->paintDevice());
        return held ? held->convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
    }
};

// Passes what is drawn on to the surface and keeps the shapes drawn since the last Clear.
class KeptShapes : public Platform::DrawingSurface {
public:
    explicit KeptShapes(Picture1& shown)
        : shown(shown)
    {
    }
    void Clear() override
    {
        rings.clear();
        lines.clear();
        shown.Clear();
    }
    void Circle(float x, float y, float radius) override
    {
        rings.push_back({x, y, radius});
        shown.Circle(x, y, radius);
    }
    void Line(float x1, float y1, float x2, float y2) override
    {
        lines.push_back({x1, y1, x2, y2});
        shown.Line(x1, y1, x2, y2);
    }

    std::vector<Ring> rings;
    std::vector<Segment> lines;

private:
    Picture1& shown;
};

int BlackPixels(const QImage& image)
{
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            black += row[x] == qRgb(0, 0, 0);
    }
    return black;
}

// How many pixels of the colour lie in a row through `at` along `step`, both ways from it.
int RunThrough(const QImage& image, QPoint at, QPoint step, const QColor& colour)
{
    int run = 0;
    for (const QPoint way : {step, -step}) {
        for (QPoint p = way == step ? at : at - step; image.rect().contains(p) && image.pixelColor(p) == colour; p += way)
            ++run;
    }
    return run;
}

int DifferentPixels(const QImage& a, const QImage& b)
{
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    }
    return different;
}

}  // namespace

class Picture1Test : public QObject {
    Q_OBJECT

private slots:
    void paintsThePixelsOfOneCallPerShape_data();
    void paintsThePixelsOfOneCallPerShape();
    void drawingAfterAPaintIsPaintedAgain();
    void everyPressPaintsAsDrawingAllAnew_data();
    void everyPressPaintsAsDrawingAllAnew();
    void theScreenShowsWhatIsPainted();
    void partRepaintsLeaveWhatAWholeOneShows();
    void emphasisedLinesAreWiderThanPlainOnes();
    void paintedInPartsAsPaintedWhole();
    void keysGiveTheirSignals_data();
    void keysGiveTheirSignals();
};

void Picture1Test::paintsThePixelsOfOneCallPerShape_data()
{
    QTest::addColumn<std::vector<Ring>>("rings");
    QTest::addColumn<std::vector<Segment>>("lines");
    QTest::addColumn<qreal>("ratio");

    const std::vector<Segment> triangulation = TriangulationEdges(Module1::MaxPoints);
    QTest::newRow("triangulation of 497 points") << std::vector<Ring>{} << triangulation << qreal(1);
    QTest::newRow("the same at twice the pixels") << std::vector<Ring>{} << triangulation << qreal(2);
    QTest::newRow("lines both ways round and repeated") << std::vector<Ring>{} << LinesBothWays(0) << qreal(1);
    QTest::newRow("lines from one end out") << std::vector<Ring>{} << Star(3000, 2000, false) << qreal(1);
    QTest::newRow("lines into one end") << std::vector<Ring>{} << Star(3500, 2500, true) << qreal(1);
    QTest::newRow("lines past the border") << std::vector<Ring>{} << LinesBothWays(2000) << qreal(1);
    QTest::newRow("two circles and lines through them")
        << std::vector<Ring>{{150, 150, 20}, {157.5f, 3000, 20}}
        << std::vector<Segment>{{0, 150, 600, 150}, {157.5f, 0, 157.5f, float(Area.height)}, {600, 150, 0, 150}}
        << qreal(1);
}

void Picture1Test::paintsThePixelsOfOneCallPerShape()
{
    QFETCH(std::vector<Ring>, rings);
    QFETCH(std::vector<Segment>, lines);
    QFETCH(qreal, ratio);

    Picture1 picture;
    picture.setGeometry(SurfaceGeometry);
    for (const Ring& c : rings)
        picture.Circle(c.x, c.y, c.radius);
    for (const Segment& l : lines)
        picture.Line(l.x1, l.y1, l.x2, l.y2);
    const QImage image = Rendered(picture, ratio);

    const QImage reference = ReferencePainting(rings, lines, ratio);
    QVERIFY2(BlackPixels(reference) > 200 * ratio, "the reference draws something");
    QVERIFY2(image == reference,
             qPrintable(QStringLiteral("%1 pixels differ").arg(DifferentPixels(image, reference))));
}

void Picture1Test::drawingAfterAPaintIsPaintedAgain()
{
    ShownPicture shown;
    Picture1& picture = shown.picture;
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    QTRY_VERIFY(shown.counter.paints > 0);

    const auto paintedAfter = [&](const auto& draw) { return shown.PaintedAfter(draw); };
    QVERIFY(paintedAfter([&] { picture.Circle(150, 150, 20); }));
    QVERIFY(paintedAfter([&] { picture.Circle(300, 150, 20); }));
    QVERIFY(paintedAfter([&] {
        picture.Clear();
        for (int i = 0; i < 100; ++i)
            picture.Line(0, float(i * 30), Area.width, float(i * 30));
    }));
    QVERIFY(paintedAfter([&] { picture.Line(150, 0, 150, Area.height); }));
    // drawn while hidden: showing paints it, and the next line is painted too
    picture.hide();
    QVERIFY(paintedAfter([&] {
        picture.Line(300, 0, 300, Area.height);
        picture.show();
    }));
    QVERIFY(paintedAfter([&] { picture.Line(450, 0, 450, Area.height); }));
}

void Picture1Test::everyPressPaintsAsDrawingAllAnew_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("presses");
    QTest::newRow("pixel for pixel") << qreal(1) << 120;
    QTest::newRow("twice the pixels") << qreal(2) << 60;
    QTest::newRow("one and a half") << qreal(1.5) << 60;
    QTest::newRow("one and a quarter") << qreal(1.25) << 60;
}

void Picture1Test::everyPressPaintsAsDrawingAllAnew()
{
    QFETCH(qreal, ratio);
    QFETCH(int, presses);

    // presses at whole pixels, as a mouse gives them; the early ones move the hull most,
    // and some land on a place pressed before
    Picture1 picture;
    picture.setGeometry(SurfaceGeometry);
    KeptShapes kept(picture);
    Drawing drawing;
    std::mt19937 random(20261224u);
    std::uniform_int_distribution<int> x(0, SurfaceGeometry.width() - 5);
    std::uniform_int_distribution<int> y(0, SurfaceGeometry.height() - 5);
    std::vector<QPoint> pressed;
    for (int press = 1; press <= presses; ++press) {
        const QPoint at = press % 9 == 0 ? pressed[random() % pressed.size()] : QPoint(x(random), y(random));
        pressed.push_back(at);
        OnPointerDown(kept, drawing, 1, 0, float(at.x() * 15), float(at.y() * 15));
        const QImage image = Rendered(picture, ratio);
        const QImage reference = ReferencePainting(kept.rings, kept.lines, ratio);
        QVERIFY2(image == reference, qPrintable(QStringLiteral("press %1: %2 pixels differ")
                                                    .arg(press)
                                                    .arg(DifferentPixels(image, reference))));
    }
    QVERIFY2(kept.lines.size() > 200, "the presses drew a triangulation");
}

void Picture1Test::theScreenShowsWhatIsPainted()
{
    // what the window system is given, at the screen's pixel ratio, after presses painted in turn
    ShownPicture surface;
    QVERIFY(QTest::qWaitForWindowExposed(&surface.picture));
    KeptShapes kept(surface.picture);
    Drawing drawing;
    std::mt19937 random(1224u);
    for (int press = 1; press <= 12; ++press) {
        const bool painted = surface.PaintedAfter([&] {
            OnPointerDown(kept, drawing, 1, 0, float(random() % 440 * 15), float(random() % 320 * 15));
        });
        QVERIFY2(painted, qPrintable(QStringLiteral("press %1 painted").arg(press)));
    }
    const qreal ratio = surface.picture.devicePixelRatioF();
    const QImage shown = surface.Held();
    QVERIFY(!shown.isNull());
    const QImage reference = ReferencePainting(kept.rings, kept.lines, ratio);
    QVERIFY2(BlackPixels(reference) > 200 * ratio, "the reference draws something");
    // the border leaves a few pixels at its corners as they were, here whatever the window held
    int different = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x)
            different += qAlpha(reference.pixel(x, y)) != 0 && reference.pixel(x, y) != shown.pixel(x, y);
    }
    QCOMPARE(different, 0);
}

void Picture1Test::partRepaintsLeaveWhatAWholeOneShows()
{
    // the keyboard's cross moved and triangles outlined in turn, each painted where it changed
    ShownPicture surface;
    Picture1& picture = surface.picture;
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    Drawing drawing;
    std::mt19937 random(2412u);
    for (int press = 1; press <= 40; ++press)
        OnPointerDown(picture, drawing, 1, 0, float(random() % 440 * 15), float(random() % 320 * 15));
    // and lines every three pixels where the cross goes, so that no pixel it leaves is white by chance
    for (float t = 2000; t < 2800; t += 45) {
        picture.Line(2800, t, 3600, t);
        picture.Line(t + 1000, 2000, t + 1000, 2800);
    }
    const auto painted = [&](const auto& change) { return surface.PaintedAfter(change); };
    const auto outline = [&](int t) {
        const Module1::TriRec& tri = Module1::TriangleTable[t];
        Picture1::Highlight shown;
        const int corners[3] = {tri.V1, tri.V2, tri.V3};
        for (int i = 0; i < 3; ++i)
            shown.corners[i] = QPointF(Module1::PointTable[corners[i]].X, Module1::PointTable[corners[i]].Y);
        shown.centre = (shown.corners[0] + shown.corners[1] + shown.corners[2]) / 3;
        // some without a circle, where the corners alone bound the outline
        shown.radius = t % 2 ? 0 : 150.0 * t;
        return shown;
    };
    // what the window holds against the whole surface painted anew, in its white area
    const auto sameAsWhole = [&] {
        const qreal ratio = picture.devicePixelRatioF();
        const QRect white(picture.contentsRect().topLeft() * ratio, picture.contentsRect().size() * ratio);
        const QImage shown = surface.Held().copy(white);
        const QImage whole = Rendered(picture, ratio).copy(white);
        return DifferentPixels(shown, whole);
    };
    QVERIFY(!surface.Held().isNull());
    for (int step = 0; step < 12; ++step) {
        const Qt::Key key = step % 3 == 0 ? Qt::Key_Left : step % 3 == 1 ? Qt::Key_Down : Qt::Key_Up;
        QVERIFY(painted([&] { QTest::keyClick(&picture, key, step % 2 ? Qt::ShiftModifier : Qt::NoModifier); }));
    }
    QCOMPARE(sameAsWhole(), 0);
    for (int step = 0; step < 12; ++step)
        QVERIFY(painted([&] { picture.SetHighlight(outline(1 + step % drawing.TriangleCount)); }));
    QVERIFY(painted([&] { picture.SetHighlight(std::nullopt); }));
    QVERIFY(painted([&] { picture.SetHighlight(outline(2)); }));
    QCOMPARE(sameAsWhole(), 0);
}

void Picture1Test::emphasisedLinesAreWiderThanPlainOnes()
{
    // the same three lines, along a row, down a column and aslant, plain on the right
    // and emphasised on the left, in pixels of the white area
    const QLineF shapes[] = {{20, 50, 120, 50}, {50, 80, 50, 180}, {150, 80, 250, 180}};
    // where each is crossed, and which way
    const std::pair<QPointF, QPoint> crossings[] = {{{70, 50}, {0, 1}}, {{50, 130}, {1, 0}}, {{200, 130}, {1, 0}}};
    const double twips = Platform::TwipsPerPixel();
    const QPointF plainOffset(190, 0);
    Picture1::Overlay overlay;
    for (const QLineF& l : shapes) {
        overlay.emphasised.emplace_back(l.p1() * twips, l.p2() * twips);
        overlay.plain.emplace_back((l.p1() + plainOffset) * twips, (l.p2() + plainOffset) * twips);
    }
    Picture1 picture;
    picture.setGeometry(SurfaceGeometry);
    picture.SetOverlay(overlay);
    const QImage image = Rendered(picture, 1);
    const QPoint inside = picture.contentsRect().topLeft();
    for (std::size_t k = 0; k < std::size(shapes); ++k) {
        const auto& [at, across] = crossings[k];
        const int plain = RunThrough(image, (at + plainOffset).toPoint() + inside, across, Qt::black);
        const int emphasised = RunThrough(image, at.toPoint() + inside, across, picture.markColour());
        QVERIFY2(plain >= 1 && plain <= 2, qPrintable(QStringLiteral("line %1: plain %2 pixels").arg(k).arg(plain)));
        // three pixels wide where the plain line is one
        QVERIFY2(emphasised >= plain + 2,
                 qPrintable(QStringLiteral("line %1: emphasised %2 pixels, plain %3").arg(k).arg(emphasised).arg(plain)));
    }
}

void Picture1Test::paintedInPartsAsPaintedWhole()
{
    // The surface painted in squares of 33 pixels, as a window system may expose it:
    // at a fractional scale of its screen their edges fall inside device pixels (a
    // quarter into one at 1.25, a half at 1.5), where a part copied from its own
    // corner can land a device pixel off. Each device pixel must be as a whole paint sets it.
    Picture1 picture;
    picture.setGeometry(SurfaceGeometry);
    Drawing drawing;
    std::mt19937 random(3312u);
    for (int press = 1; press <= 40; ++press)
        OnPointerDown(picture, drawing, 1, 0, float(random() % 440 * 15), float(random() % 320 * 15));
    // and lines every three pixels across it, so that no pixel a part leaves is white by chance
    for (float t = 0; t < float(Area.height); t += 45)
        picture.Line(0, t, float(Area.width), t + 300);
    const qreal ratio = picture.devicePixelRatioF();
    const QImage whole = Rendered(picture, ratio);
    QImage parts(whole.size(), whole.format());
    parts.setDevicePixelRatio(ratio);
    parts.fill(Qt::transparent);
    constexpr int square = 33;
    for (int y = 0; y < picture.height(); y += square) {
        for (int x = 0; x < picture.width(); x += square)
            picture.render(&parts, QPoint(x, y), QRegion(x, y, square, square));
    }
    QVERIFY2(BlackPixels(whole) > 1000 * ratio, "the surface draws something");
    QVERIFY2(parts == whole, qPrintable(QStringLiteral("at %1 device pixels a pixel, %2 pixels differ")
                                            .arg(ratio)
                                            .arg(DifferentPixels(parts, whole))));
}

namespace {

// One signal of the surface as a spy records it: its name and its arguments.
struct Emitted {
    QByteArray signal;
    QVariantList arguments;
};

Emitted Down(float x, float y)
{
    return {"pointerDown", {QVariant::fromValue(Qt::LeftButton), QVariant::fromValue(Qt::KeyboardModifiers{}), x, y}};
}

Emitted Moved(int x, int y)
{
    return {"keyPositionMoved", {QPoint(x, y)}};
}

Emitted Step(int step)
{
    return {"triangleStep", {step}};
}

const Emitted Ended{"exploringEnded", {}};

}  // namespace

Q_DECLARE_METATYPE(QList<Emitted>)

void Picture1Test::keysGiveTheirSignals_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<QList<Emitted>>("emitted");
    // the white area is 445 by 325 pixels, so the position starts at (222, 162), 3330 by 2430 twips
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    QTest::newRow("Right") << Qt::Key_Right << none << false << QList{Moved(223, 162)};
    QTest::newRow("Left") << Qt::Key_Left << none << false << QList{Moved(221, 162)};
    QTest::newRow("Up") << Qt::Key_Up << none << false << QList{Moved(222, 161)};
    QTest::newRow("Down") << Qt::Key_Down << none << false << QList{Moved(222, 163)};
    QTest::newRow("Shift+Right") << Qt::Key_Right << shift << false << QList{Moved(232, 162)};
    QTest::newRow("Shift+Up") << Qt::Key_Up << shift << false << QList{Moved(222, 152)};
    QTest::newRow("keypad Left") << Qt::Key_Left << keypad << false << QList{Moved(221, 162)};
    QTest::newRow("Right held down") << Qt::Key_Right << none << true << QList{Moved(223, 162)};
    QTest::newRow("Space") << Qt::Key_Space << none << false << QList{Ended, Down(3330, 2430)};
    QTest::newRow("Return") << Qt::Key_Return << none << false << QList{Ended, Down(3330, 2430)};
    QTest::newRow("keypad Enter") << Qt::Key_Enter << keypad << false << QList{Ended, Down(3330, 2430)};
    QTest::newRow("Shift+Space, pressed as the left button alone")
        << Qt::Key_Space << shift << false << QList{Ended, Down(3330, 2430)};
    QTest::newRow("Space held down") << Qt::Key_Space << none << true << QList<Emitted>{};
    QTest::newRow("Page Down") << Qt::Key_PageDown << none << false << QList{Step(1)};
    QTest::newRow("Page Up") << Qt::Key_PageUp << none << false << QList{Step(-1)};
    QTest::newRow("Escape") << Qt::Key_Escape << none << false << QList{Ended};
    QTest::newRow("Ctrl+Right") << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ControlModifier) << false
                                << QList<Emitted>{};
    QTest::newRow("Alt+Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::AltModifier) << false
                               << QList<Emitted>{};
    QTest::newRow("Ctrl+Page Down") << Qt::Key_PageDown << Qt::KeyboardModifiers(Qt::ControlModifier) << false
                                    << QList<Emitted>{};
    QTest::newRow("a letter") << Qt::Key_A << none << false << QList<Emitted>{};
    QTest::newRow("Home") << Qt::Key_Home << none << false << QList<Emitted>{};
}

// The surface alone, without the window that acts on its signals.
void Picture1Test::keysGiveTheirSignals()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, repeated);
    QFETCH(QList<Emitted>, emitted);

    Picture1 picture;
    picture.setGeometry(SurfaceGeometry);
    QSignalSpy down(&picture, &Picture1::pointerDown);
    QSignalSpy moved(&picture, &Picture1::keyPositionMoved);
    QSignalSpy step(&picture, &Picture1::triangleStep);
    QSignalSpy ended(&picture, &Picture1::exploringEnded);
    // and the order they came in
    QByteArrayList order;
    connect(&picture, &Picture1::pointerDown, this, [&] { order << "pointerDown"; });
    connect(&picture, &Picture1::keyPositionMoved, this, [&] { order << "keyPositionMoved"; });
    connect(&picture, &Picture1::triangleStep, this, [&] { order << "triangleStep"; });
    connect(&picture, &Picture1::exploringEnded, this, [&] { order << "exploringEnded"; });

    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeated);
    QApplication::sendEvent(&picture, &event);

    const QList<std::pair<QByteArray, QSignalSpy*>> spies = {
        {"pointerDown", &down}, {"keyPositionMoved", &moved}, {"triangleStep", &step}, {"exploringEnded", &ended}};
    for (const auto& [name, spy] : spies) {
        QList<QVariantList> expected;
        for (const Emitted& e : emitted)
            if (e.signal == name)
                expected << e.arguments;
        QCOMPARE(QList<QVariantList>(*spy), expected);
    }
    QByteArrayList expectedOrder;
    for (const Emitted& e : emitted)
        expectedOrder << e.signal;
    QCOMPARE(order, expectedOrder);
}

QTEST_MAIN(Picture1Test)
#include "picture1_test.moc"
