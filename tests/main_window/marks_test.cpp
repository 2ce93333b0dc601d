#include <QApplication>
#include <QMap>
#include <QPalette>
#include <QTest>

#include "contrast.h"
#include "form1.h"
#include "picture1.h"
#include "twips.h"

namespace {

constexpr Platform::TwipsPlace Area = Form1::Layout::Picture1;

// The four arms of the cross at a position, and the one-pixel edge around each:
// two pixels thick, from three to eight pixels away, on either side of the
// line through the position.
struct Cross {
    QList<QRect> arms;
    QList<QRect> edges;
};

Cross CrossAt(QPoint p)
{
    Cross cross;
    cross.arms = {QRect(QPoint(p.x() + 3, p.y() - 1), QPoint(p.x() + 8, p.y())),
                  QRect(QPoint(p.x() - 9, p.y() - 1), QPoint(p.x() - 4, p.y())),
                  QRect(QPoint(p.x() - 1, p.y() + 3), QPoint(p.x(), p.y() + 8)),
                  QRect(QPoint(p.x() - 1, p.y() - 9), QPoint(p.x(), p.y() - 4))};
    for (const QRect& arm : cross.arms)
        cross.edges << arm.adjusted(-1, -1, 1, 1);
    return cross;
}

bool InAny(const QList<QRect>& rects, QPoint p)
{
    return std::any_of(rects.begin(), rects.end(), [p](const QRect& r) { return r.contains(p); });
}

QPalette WithHighlight(QPalette palette, const char* highlight)
{
    palette.setColor(QPalette::Highlight, QColor(highlight));
    return palette;
}

// a dark scheme whose highlight and mid tone are light, as dark schemes' often are
QPalette Dark()
{
    QPalette palette(QColor("#31363b"), QColor("#232629"));
    palette.setColor(QPalette::WindowText, QColor("#eff0f1"));
    palette.setColor(QPalette::Text, QColor("#eff0f1"));
    palette.setColor(QPalette::Highlight, QColor("#93cee9"));
    palette.setColor(QPalette::Mid, QColor("#c8c8c8"));
    return palette;
}

// Every pixel that is neither white nor black, with at least 3:1 against white;
// the colours seen, how often.
QMap<QRgb, int> MarkPixels(const QImage& image)
{
    QMap<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white || c == Qt::black)
                continue;
            if (Platform::ContrastRatio(c, Qt::white) < 3.0) {
                qWarning("(%d, %d) is %s, %.3f:1 on white", x, y, qPrintable(c.name()),
                         Platform::ContrastRatio(c, Qt::white));
                return {};
            }
            ++seen[c.rgb()];
        }
    return seen;
}

bool Shows(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != Qt::white)
                return true;
    return false;
}

}  // namespace

// The keyboard cross, the focus frame and the outlined triangle, measured in pixels.
class MarksTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void marksStandOutOnWhiteWhateverThePalette_data();
    void marksStandOutOnWhiteWhateverThePalette();
    void viewMarksStandOutOnWhiteWhateverThePalette_data() { marksStandOutOnWhiteWhateverThePalette_data(); }
    void viewMarksStandOutOnWhiteWhateverThePalette();
    void crossIsEdgedInWhiteAndLeavesDotsInView();

private:
    // the white area alone
    QImage white() const { return picture->grab(picture->contentsRect()).toImage(); }
    // a position in twips of the pixel p
    static float twips(int pixel) { return float(pixel * 15); }

    std::unique_ptr<QWidget> window;
    Picture1* picture = nullptr;
};

void MarksTest::init()
{
    // the expected pixels below are for 15 twips a pixel
    window = std::make_unique<QWidget>();
    picture = new Picture1(window.get());
    const QRect geometry = Platform::TwipsRect(Area);
    picture->setGeometry(geometry);
    window->resize(geometry.right() + 8, geometry.bottom() + 8);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    picture->setFocus();
    QCOMPARE(picture->contentsRect().size(), QSize(445, 325));
}

void MarksTest::cleanup()
{
    window.reset();
}

void MarksTest::marksStandOutOnWhiteWhateverThePalette_data()
{
    QTest::addColumn<QPalette>("palette");
    // Fusion's highlight, 3.69:1 on white; a common light one, 2.49:1; gold, whose shade
    // chosen in 16-bit channels was painted 2.99:1; and a dark scheme
    const QPalette standard = QApplication::palette();
    QTest::newRow("default") << standard;
    QTest::newRow("light highlight #3daee9") << WithHighlight(standard, "#3daee9");
    QTest::newRow("gold highlight #ffd700") << WithHighlight(standard, "#ffd700");
    QTest::newRow("dark") << Dark();
}

void MarksTest::marksStandOutOnWhiteWhateverThePalette()
{
    QFETCH(QPalette, palette);
    picture->setPalette(palette);
    const QColor highlight = palette.color(QPalette::Highlight);
    // a triangle over black lines, outlined with its circle, and the keyboard in use
    picture->Line(twips(100), twips(100), twips(300), twips(100));
    picture->Line(twips(300), twips(100), twips(200), twips(250));
    picture->Line(twips(100), twips(100), twips(200), twips(250));
    Picture1::Highlight shown;
    shown.corners[0] = QPointF(twips(100), twips(100));
    shown.corners[1] = QPointF(twips(300), twips(100));
    shown.corners[2] = QPointF(twips(200), twips(250));
    shown.centre = QPointF(twips(200), twips(160));
    shown.radius = twips(117);
    picture->SetHighlight(shown);
    QTest::keyClick(picture, Qt::Key_Right);
    const QImage image = white();

    const QMap<QRgb, int> colours = MarkPixels(image);
    QVERIFY2(colours.size() == 1, "every mark in one colour, standing out on white");
    const QColor seen = QColor::fromRgb(colours.firstKey());
    const int marked = colours.first();
    // the frame, the cross's arms, the triangle's sides and the circle all show
    QVERIFY(image.pixelColor(0, 100) == seen && image.pixelColor(1, 100) == seen && image.pixelColor(444, 300) == seen);
    QCOMPARE(image.pixelColor(228, 162), seen);
    QCOMPARE(image.pixelColor(200, 100), seen);
    QCOMPARE(image.pixelColor(317, 160), seen);
    QVERIFY(marked > 2 * (445 + 325) + 1000);

    if (Platform::ContrastRatio(highlight, Qt::white) >= 3.0) {
        // a highlight that passes is used as it is
        QCOMPARE(seen, highlight);
    } else {
        // else a darker shade of it
        QVERIFY2(std::abs(seen.hsvHue() - highlight.hsvHue()) <= 2, qPrintable(seen.name()));
        QVERIFY(seen.value() < highlight.value());
    }
}

void MarksTest::viewMarksStandOutOnWhiteWhateverThePalette()
{
    QFETCH(QPalette, palette);
    picture->setPalette(palette);
    // every kind of mark a view paints, each at a place of its own, in pixels
    const auto at = [](int x, int y) { return QPointF(twips(x), twips(y)); };
    Picture1::Overlay view;
    view.shaded = {QPolygonF({at(10, 10), at(60, 10), at(10, 60)})};
    view.filled = {QPolygonF({at(70, 10), at(120, 10), at(70, 60)})};
    view.light = {QLineF(at(130, 10), at(200, 10))};
    view.plain = {QLineF(at(130, 20), at(200, 20))};
    view.emphasised = {QLineF(at(130, 30), at(200, 30))};
    view.circles = {{at(250, 50), twips(30)}};
    view.marks = {at(300, 100)};
    view.flagged = {at(330, 100)};
    view.newPoint = at(360, 100);
    picture->SetOverlay(view);
    const QImage image = white();

    QVERIFY(!MarkPixels(image).isEmpty());
    for (const QRect& kind : {QRect(10, 10, 30, 30), QRect(70, 10, 30, 30), QRect(160, 9, 3, 3),
                              QRect(160, 29, 3, 3), QRect(278, 48, 5, 5), QRect(334, 98, 5, 5), QRect(359, 99, 3, 3)})
        QVERIFY2(Shows(image, kind), qPrintable(QStringLiteral("nothing at %1, %2").arg(kind.x()).arg(kind.y())));
}

void MarksTest::crossIsEdgedInWhiteAndLeavesDotsInView()
{
    // a dot at the position the keyboard reaches and one on the right arm of the cross there,
    // then black lines every three pixels both ways
    const QPoint position(223, 162);
    picture->Circle(twips(position.x()), twips(position.y()), 20);
    picture->Circle(twips(position.x() + 6), twips(position.y()), 20);
    const QImage dots = white();
    for (int at = 0; at < 445; at += 3)
        picture->Line(twips(at), 0, twips(at), float(Area.height));
    for (int at = 1; at < 325; at += 3)
        picture->Line(0, twips(at), float(Area.width), twips(at));
    const QImage before = white();
    QTest::keyClick(picture, Qt::Key_Right);
    QCOMPARE(picture->keyPosition(), position);
    const QImage after = white();

    const Cross cross = CrossAt(position);
    const QColor marked = picture->markColour();
    int dotPixels = 0;
    for (int y = position.y() - 12; y <= position.y() + 12; ++y)
        for (int x = position.x() - 12; x <= position.x() + 12; ++x) {
            const QPoint p(x, y);
            const QString where = QStringLiteral("(%1, %2)").arg(x).arg(y);
            if (dots.pixelColor(p) == Qt::black) {
                // a dot stays in view wherever the cross lies
                QVERIFY2(after.pixelColor(p) == Qt::black, qPrintable(where + " of a dot"));
                ++dotPixels;
            } else if (InAny(cross.arms, p)) {
                QVERIFY2(after.pixelColor(p) == marked, qPrintable(where + " on an arm"));
            } else if (InAny(cross.edges, p)) {
                QVERIFY2(after.pixelColor(p) == Qt::white, qPrintable(where + " on an arm's edge"));
            } else {
                QVERIFY2(after.pixelColor(p) == before.pixelColor(p), qPrintable(where + " off the cross"));
            }
        }
    QVERIFY(dotPixels >= 8);
}

QTEST_MAIN(MarksTest)
#include "marks_test.moc"
