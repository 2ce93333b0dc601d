#include <QPainter>
#include <QTest>
#include <memory>
#include <set>

#include "captionband.h"
#include "form1.h"
#include "marklooks.h"
#include "picture1.h"
#include "twips.h"

namespace {

constexpr Platform::TwipsPlace Area = Form1::Layout::Picture1;

// every kind of mark, each with a legend's words
const std::vector<Caption::Entry> EveryMark = {
    {Mark::Gap, "hatched: a gap"},
    {Mark::Conflicting, "dotted: conflicting"},
    {Mark::TurnedOther, "cross-hatched: turns the other way"},
    {Mark::Cut, "light: dropped"},
    {Mark::Standing, "thin: standing"},
    {Mark::Thick, "thick: the hole's edges"},
    {Mark::Circle, "circle: a circle"},
    {Mark::NeighbourCircle, "dashed circle: a neighbour's"},
    {Mark::Point, "dot: a point"},
    {Mark::NewPoint, "large dot: the new point"},
    {Mark::InsideACircle, "ring: inside a circle"},
    {Mark::InNoTriangle, "square: in no triangle"},
    {Mark::Centre, "slanted cross: a circle's centre"},
    {Mark::Outline, "outlined: the triangle explored"},
    {Mark::Reached, "dashed: what Tab reached"},
};

// The colours other than white within a rectangle of an image.
std::set<QRgb> Colours(const QImage& image, const QRect& area)
{
    std::set<QRgb> seen;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                seen.insert(image.pixel(x, y));
    return seen;
}

// One mark of a kind in an overlay, at the middle of the white area.
Picture1::Overlay OneMark(Mark mark)
{
    Picture1::Overlay o;
    const QPointF c(Area.width / 2.0, Area.height / 3.0);
    const QPolygonF region({c, c + QPointF(1500, 0), c + QPointF(600, 1200)});
    const std::vector<QLineF> lines = {QLineF(c, c + QPointF(1500, 900))};
    switch (mark) {
    case Mark::Gap: o.shaded = {region}; break;
    case Mark::Conflicting: o.filled = {region}; break;
    case Mark::TurnedOther: o.turned = {region}; break;
    case Mark::Cut: o.light = lines; break;
    case Mark::Standing: o.plain = lines; break;
    case Mark::Thick: o.emphasised = lines; break;
    case Mark::Circle: o.circles = {{c, 900}}; break;
    case Mark::NeighbourCircle: o.neighbourCircles = {{c, 900}}; break;
    case Mark::Point: o.marks = {c}; break;
    case Mark::NewPoint: o.newPoint = c; break;
    // a flag rings a marked point, in a view as in its swatch
    case Mark::InsideACircle: o.flagged = o.marks = {c}; break;
    case Mark::InNoTriangle: o.alone = o.marks = {c}; break;
    case Mark::Centre: o.centres = {c}; break;
    case Mark::Outline:
    case Mark::Reached: break;
    }
    return o;
}

}  // namespace

// The band of a view's words and legend, and the looks of the marks it explains, in pixels.
class CaptionBandTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bandIsOpaqueAndNoLineCrossesIt();
    void bandTakesTheEdgeAwayFromThePoints();
    void bandLeavesTheKeptPlaceInView();
    void swatchesAreTheMarksAsPainted_data();
    void swatchesAreTheMarksAsPainted();
    void swatchesDifferInGreyscale();
    void outlinesAreTheirSwatchesAsPainted_data();
    void outlinesAreTheirSwatchesAsPainted();
    void noCaptionLeavesThePixelsAsTheyWere();

private:
    QImage widgetImage() const { return picture->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static float twips(int pixel) { return float(pixel * 15); }

    std::unique_ptr<QWidget> window;
    Picture1* picture = nullptr;
};

void CaptionBandTest::init()
{
    window = std::make_unique<QWidget>();
    picture = new Picture1(window.get());
    const QRect geometry = Platform::TwipsRect(Area);
    picture->setGeometry(geometry);
    window->resize(geometry.right() + 8, geometry.bottom() + 8);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void CaptionBandTest::cleanup()
{
    window.reset();
}

void CaptionBandTest::bandIsOpaqueAndNoLineCrossesIt()
{
    // black lines every four pixels both ways, and marks of a view over them
    for (int at = 0; at < 445; at += 4)
        picture->Line(twips(at), 0, float(Area.width), float(Area.height));
    for (int at = 2; at < 325; at += 4)
        picture->Line(0, twips(at), float(Area.width), twips(at));
    Picture1::Overlay o = OneMark(Mark::Thick);
    o.circles = {{QPointF(Area.width / 2.0, Area.height / 2.0), float(Area.height)}};
    picture->SetOverlay(o);
    const Caption caption{"The circles of 2 of 15 triangles contain point 8.",
                          {{Mark::Conflicting, "dotted: the 2 triangles whose circles contain point 8"},
                           {Mark::Circle, "circle: their circles"}}};
    picture->SetCaption(caption);
    const QImage shown = widgetImage();
    const std::optional<QRect> place = picture->captionArea();
    QVERIFY(place);
    QVERIFY(picture->contentsRect().contains(*place));

    // the band alone, painted on white, is what shows there pixel for pixel
    QImage alone(place->size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        CaptionBand(caption, picture->font(), place->width()).Paint(painter, QPoint(0, 0),
                                                                    MarkLooks(picture->markColour(), picture->palette()));
    }
    QCOMPARE(shown.copy(*place), alone);
    // its text shows: black pixels inside its frame
    QVERIFY(Colours(alone, alone.rect().adjusted(2, 2, -2, -2)).count(qRgb(0, 0, 0)) == 1);
}

void CaptionBandTest::bandTakesTheEdgeAwayFromThePoints()
{
    const Caption caption{"Before point 4 at 100, 80: 9 triangles.", {{Mark::Standing, "thin: the triangles"}}};
    const QRect inside = picture->contentsRect();
    // triangles along the bottom: the band goes to the top, and back when they are along the top
    for (const bool low : {true, false}) {
        picture->Clear();
        const float y = low ? twips(300) : twips(20);
        for (int x = 10; x < 430; x += 30) {
            picture->Line(twips(x), y, twips(x + 20), y);
            picture->Line(twips(x + 20), y, twips(x + 10), y - 150);
        }
        picture->SetCaption(std::nullopt);
        picture->SetCaption(caption);
        widgetImage();
        const std::optional<QRect> place = picture->captionArea();
        QVERIFY(place);
        if (low)
            QVERIFY2(place->top() <= inside.top() + 2, "along the top");
        else
            QVERIFY2(place->bottom() >= inside.bottom() - 2, "along the bottom");
    }
}

void CaptionBandTest::bandLeavesTheKeptPlaceInView()
{
    const QRect area(0, 0, 400, 300);
    // more points along the top, yet the kept place is at the bottom: the band goes to the top
    const std::vector<QPointF> points = {{10, 10}, {20, 10}, {30, 10}, {40, 290}};
    QCOMPARE(CaptionBand::Place(area, 50, points).top(), 250);
    QCOMPARE(CaptionBand::Place(area, 50, points, QPointF(200, 280)).top(), 0);
    // where both bands or neither would cover it, the points decide
    QCOMPARE(CaptionBand::Place(area, 200, points, QPointF(200, 150)).top(), 100);
    QCOMPARE(CaptionBand::Place(area, 50, points, QPointF(200, 150)).top(), 250);
}

void CaptionBandTest::swatchesAreTheMarksAsPainted_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QColor>("highlight");
    for (std::size_t k = 0; k < EveryMark.size(); ++k) {
        // the outlines are the highlight's, below
        if (EveryMark[k].mark == Mark::Outline || EveryMark[k].mark == Mark::Reached)
            continue;
        QTest::newRow(qPrintable(EveryMark[k].words)) << int(k) << QColor();
        QTest::newRow(qPrintable(EveryMark[k].words + " on gold")) << int(k) << QColor("#ffd700");
    }
}

void CaptionBandTest::swatchesAreTheMarksAsPainted()
{
    QFETCH(int, entry);
    QFETCH(QColor, highlight);
    if (highlight.isValid()) {
        QPalette palette = picture->palette();
        palette.setColor(QPalette::Highlight, highlight);
        picture->setPalette(palette);
    }
    const Caption::Entry& e = EveryMark[std::size_t(entry)];
    picture->SetOverlay(OneMark(e.mark));
    picture->SetCaption(Caption{"A view.", {e}});
    const QImage shown = widgetImage();
    const QRect place = *picture->captionArea();
    const QRect swatch =
        CaptionBand(Caption{"A view.", {e}}, picture->font(), place.width()).swatch(0).translated(place.topLeft());

    // the colours of the mark where no band lies, and of its swatch in the band
    QRect drawing = picture->contentsRect().adjusted(2, 2, -2, -2);
    if (place.top() > drawing.top())
        drawing.setBottom(place.top() - 1);
    else
        drawing.setTop(place.bottom() + 1);
    const std::set<QRgb> mark = Colours(shown, drawing);
    const std::set<QRgb> sample = Colours(shown, swatch);
    QVERIFY(!mark.empty());
    QVERIFY2(mark == sample, qPrintable(QStringLiteral("%1 colours in the mark, %2 in the swatch")
                                            .arg(mark.size())
                                            .arg(sample.size())));
}

void CaptionBandTest::outlinesAreTheirSwatchesAsPainted_data()
{
    QTest::addColumn<bool>("reached");
    QTest::newRow("the triangle explored") << false;
    QTest::newRow("the object Tab reached") << true;
}

void CaptionBandTest::outlinesAreTheirSwatchesAsPainted()
{
    QFETCH(bool, reached);
    // a triangle outlined over a black line that crosses it, as exploring and Tab outline one
    picture->Line(0, twips(150), float(Area.width), twips(150));
    const QPointF corners[3] = {QPointF(twips(150), twips(100)), QPointF(twips(300), twips(120)),
                                QPointF(twips(200), twips(200))};
    Picture1::Highlight shown;
    std::copy(std::begin(corners), std::end(corners), shown.corners);
    if (reached)
        shown.outline = {corners[0], corners[1], corners[2]};
    picture->SetHighlight(shown);
    const Caption::Entry entry{reached ? Mark::Reached : Mark::Outline, "outlined"};
    picture->SetCaption(Caption{"Triangle 1 of 1.", {entry}});
    const QImage image = widgetImage();
    const QRect place = *picture->captionArea();
    const QRect swatch =
        CaptionBand(Caption{"Triangle 1 of 1.", {entry}}, picture->font(), place.width()).swatch(0).translated(place.topLeft());
    // the outline's colours, away from the black line, and the swatch's
    const QRect side = QRect(QPoint(150, 100), QPoint(300, 122)).translated(picture->contentsRect().topLeft());
    QVERIFY(!place.intersects(side));
    QCOMPARE(Colours(image, side), Colours(image, swatch));
}

void CaptionBandTest::swatchesDifferInGreyscale()
{
    // every swatch painted alone, then read as grey: no two alike
    const MarkLooks looks(picture->markColour(), picture->palette());
    std::vector<QImage> greys;
    for (const Caption::Entry& e : EveryMark) {
        QImage swatch(CaptionBand::SwatchWidth, CaptionBand::SwatchHeight, QImage::Format_RGB32);
        swatch.fill(Qt::white);
        {
            QPainter painter(&swatch);
            looks.Swatch(painter, e.mark, QRectF(swatch.rect()));
        }
        greys.push_back(swatch.convertToFormat(QImage::Format_Grayscale8));
    }
    for (std::size_t a = 0; a < greys.size(); ++a)
        for (std::size_t b = a + 1; b < greys.size(); ++b)
            QVERIFY2(greys[a] != greys[b], qPrintable(EveryMark[a].words + " and " + EveryMark[b].words));
}

void CaptionBandTest::noCaptionLeavesThePixelsAsTheyWere()
{
    picture->Line(twips(10), twips(300), twips(400), twips(310));
    picture->Line(twips(10), twips(10), twips(400), twips(20));
    const QImage before = widgetImage();
    picture->SetCaption(Caption{"Every circle.", {{Mark::Circle, "circle: a circle"}}});
    QVERIFY(widgetImage() != before);
    picture->SetCaption(std::nullopt);
    QCOMPARE(widgetImage(), before);
}

QTEST_MAIN(CaptionBandTest)
#include "captionband_test.moc"
