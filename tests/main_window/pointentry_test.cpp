/*
 * Drives OnPointerDown with presses and checks what each leaves behind: operations on a recording
 * surface, the counters in a Drawing, the returned result and Module1's point and triangle tables.
 * Presses go through press(), which keeps the result in last, where counts() reads it. The tables
 * and the message hook outlive a test, so init() resets them with the fixture's own state before
 * each test and data row.
 */
#include <QTest>
#include <algorithm>
#include <array>
#include <utility>

#include "drawingsurface.h"
#include "module1.h"
#include "pointentry.h"

namespace {

// Keeps every surface operation as a line of text, in order.
class RecordingSurface : public Platform::DrawingSurface {
public:
    void Clear() override { ops << QStringLiteral("clear"); }
    void Circle(float x, float y, float radius) override { ops << text("circle", {x, y, radius}); }
    void Line(float x1, float y1, float x2, float y2) override { ops << text("line", {x1, y1, x2, y2}); }

    // what the surface shows: the operations since the last clear
    QStringList shown() const
    {
        // Without a clear, lastIndexOf gives -1, so mid(0) returns the whole list: two circles
        // drawn before any clear both count as shown.
        const qsizetype clear = ops.lastIndexOf(QStringLiteral("clear"));
        return ops.mid(clear + 1);
    }

    QStringList ops;

private:
    static QString text(const char* name, std::initializer_list<float> values)
    {
        QString line = QLatin1String(name);
        // Nine significant digits tell any two floats apart, while 150 still prints as "150",
        // which keeps the expected texts short.
        for (float v : values)
            line += QLatin1Char(' ') + QString::number(v, 'g', 9);
        return line;
    }
};

struct Press {
    float x, y;
};

}  // namespace

class PointEntryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void threePressesCircleThenTriangle();
    void threePressesOnOneLineLeaveSurfaceBlank();
    void positionsRoundHalfToEven_data();
    void positionsRoundHalfToEven();
    void overflowingPressIsRefusedAndChangesNothing_data();
    void overflowingPressIsRefusedAndChangesNothing();

private:
    PressOutcome press(float x, float y, int button = 1, int shift = 0)
    {
        // A refused press overwrites last too, so counts() then reads what the refusal reported,
        // not the press before it.
        last = OnPointerDown(surface, drawing, button, shift, x, y);
        return last.outcome;
    }

    // the points and triangles the last press reports
    std::pair<int, int> counts() const { return {last.points, last.triangles}; }

    RecordingSurface surface;
    Drawing drawing;
    PressResult last;
    int messages = 0;
};

void PointEntryTest::init()
{
    std::fill(std::begin(Module1::PointTable), std::end(Module1::PointTable), Module1::PointRec{});
    std::fill(std::begin(Module1::TriangleTable), std::end(Module1::TriangleTable), Module1::TriRec{});
    Module1::ShowMessage = [this](const std::string&) { ++messages; };
    surface.ops.clear();
    drawing = {};
    last = {};
    messages = 0;
}

void PointEntryTest::threePressesCircleThenTriangle()
{
    press(150, 150);
    QCOMPARE(counts(), std::pair(1, 0));
    press(300, 150);
    QCOMPARE(counts(), std::pair(2, 0));
    QCOMPARE(press(225, 300), PressOutcome::Added);

    // The third press draws no circle of its own: the surface is cleared and the triangle's three
    // edges replace the two earlier circles.
    const QStringList expected = {
        "circle 150 150 20",
        "circle 300 150 20",
        "clear",
        "line 300 150 150 150",
        "line 150 150 225 300",
        "line 300 150 225 300",
    };
    QCOMPARE(surface.ops, expected);
    QCOMPARE(counts(), std::pair(3, 1));
    // Points fill the table from slot 1, so after three of them the next free slot is 4.
    QCOMPARE(drawing.NextPoint, std::int16_t{4});
    QCOMPARE(drawing.TriangleCount, std::int16_t{1});
    QCOMPARE(messages, 0);
}

void PointEntryTest::threePressesOnOneLineLeaveSurfaceBlank()
{
    press(150, 300);
    press(450, 300);
    press(300, 300);
    // All three points have y = 300 and span no triangle, yet the clear still comes, with no line
    // after it.
    QCOMPARE(surface.ops, (QStringList{"circle 150 300 20", "circle 450 300 20", "clear"}));
    QCOMPARE(counts(), std::pair(3, 0));
}

void PointEntryTest::positionsRoundHalfToEven_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("storedX");
    QTest::addColumn<int>("storedY");
    QTest::newRow("halves to the even neighbour") << 150.5f << 151.5f << 150 << 152;
    QTest::newRow("nearest") << 149.49f << 200.51f << 149 << 201;
    QTest::newRow("negative halves") << -0.5f << -1.5f << 0 << -2;
    // A position past the int range is stored as the nearest limit. The lower one is written as a
    // subtraction because 2147483648 does not fit an int, and the column takes only int.
    QTest::newRow("beyond 32 bits") << 1e12f << -1e12f << 2147483647 << -2147483647 - 1;
}

void PointEntryTest::positionsRoundHalfToEven()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, storedX);
    QFETCH(int, storedY);
    press(x, y);
    QCOMPARE(Module1::PointTable[1].X, storedX);
    QCOMPARE(Module1::PointTable[1].Y, storedY);
    // The circle is expected at the stored position: a press at 150.5 draws at 150.
    QCOMPARE(surface.ops, QStringList{QStringLiteral("circle %1 %2 20").arg(float(storedX), 0, 'g', 9).arg(float(storedY), 0, 'g', 9)});
}

void PointEntryTest::overflowingPressIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QList<QPointF>>("presses");
    QTest::addColumn<bool>("repeated");
    QTest::newRow("super-triangle beyond 32 bits")
        << QList<QPointF>{{150, 150}, {300, 150}, {225, 300}, {2e9, 2e9}} << false;
    QTest::newRow("third press beyond 32 bits, circles kept")
        << QList<QPointF>{{150, 150}, {300, 150}, {2e9, 2e9}} << false;
    // duplicates leave degenerate triangles that pile up until the tables overflow
    QList<QPointF> twoSpots;
    // Indices 0 to 18 alternate the spots, ten presses on the first and nine on the second. Only
    // the 19th may be refused, so the count is tied to the table sizes.
    for (int i = 0; i < 19; ++i)
        twoSpots << (i % 2 ? QPointF(165, 180) : QPointF(150, 150));
    QTest::newRow("two spots pressed in turn") << twoSpots << true;
}

void PointEntryTest::overflowingPressIsRefusedAndChangesNothing()
{
    QFETCH(QList<QPointF>, presses);
    QFETCH(bool, repeated);
    // The last press of a row is the one to be refused; those before it must all be added.
    const QPointF refused = presses.takeLast();
    for (const QPointF& p : presses)
        QCOMPARE(press(float(p.x()), float(p.y())), PressOutcome::Added);

    const auto pointsBefore = std::to_array(Module1::PointTable);
    const auto trianglesBefore = std::to_array(Module1::TriangleTable);
    // Compares what is visible rather than the full log, so a refused press may clear and redraw
    // as long as the same picture results.
    const QStringList shownBefore = surface.shown();
    const std::pair<int, int> countsBefore = counts();
    const Drawing drawingBefore = drawing;

    QCOMPARE(press(float(refused.x()), float(refused.y())), PressOutcome::TooManyTriangles);
    // The outcome is the same for far positions and for duplicates; this flag tells them apart.
    QCOMPARE(last.repeatedPoints, repeated);

    QCOMPARE(drawing.NextPoint, drawingBefore.NextPoint);
    QCOMPARE(drawing.TriangleCount, drawingBefore.TriangleCount);
    QCOMPARE(counts(), countsBefore);
    QCOMPARE(surface.shown(), shownBefore);
    QVERIFY(std::equal(pointsBefore.begin(), pointsBefore.end(), Module1::PointTable));
    // every slot as it was, stale ones included: the refused triangulation wrote none
    QVERIFY(std::equal(trianglesBefore.begin(), trianglesBefore.end(), Module1::TriangleTable));
}

QTEST_APPLESS_MAIN(PointEntryTest)
#include "pointentry_test.moc"
