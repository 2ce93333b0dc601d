/*
 * Runs Form1 on a screen of 144 logical dots per inch and checks its layout, the twips stored for
 * a click and the pixels drawn after clicks. The screen is checked once, first, since the expected
 * numbers hold only at 1440 / 144 = 10 twips a pixel. Each test then gets a zeroed PointTable and
 * a newly shown window from init, and cleanup destroys that window.
 */
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>

#include "atresolution.h"
#include "drawingcheck.h"
#include "form1.h"
#include "module1.h"
#include "picture1.h"
#include "twips.h"

// The main window at a logical resolution of 144 dots per inch, 10 twips a
// pixel, where a window laid out for 15 would land too small and too far up.
class Layout144DpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // picture points into the form, so it dangles from here until init looks it up again.
    void cleanup() { form.reset(); }
    void controlsFollowTheResolution();
    void pressesArriveInTwips();
    void pressesAreDrawnWhereTheyWere();

private:
    std::unique_ptr<Form1> form;
    Picture1* picture = nullptr;
};

void Layout144DpiTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 144.0);
    // At another ratio a grabbed image would not have one pixel for each coordinate clicked.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

void Layout144DpiTest::init()
{
    // The table is global and outlives the form, so points of an earlier test could remain.
    std::fill(std::begin(Module1::PointTable), std::end(Module1::PointTable), Module1::PointRec{});
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    picture = form->findChild<Picture1*>("Picture1");
    QVERIFY(picture);
}

void Layout144DpiTest::controlsFollowTheResolution()
{
    QCOMPARE(form->centralWidget()->size(), QSize(704, 569));
    const QList<std::pair<const char*, QRect>> controls = {
        {"Picture1", QRect(12, 60, 674, 494)},
        {"Label1", QRect(420, 12, 266, 38)},
        {"lblTris", QRect(204, 12, 194, 38)},
        {"lblPoints", QRect(12, 12, 146, 38)},
    };
    for (const auto& [name, rect] : controls) {
        const QWidget* w = form->findChild<QWidget*>(name);
        QVERIFY2(w, name);
        QCOMPARE(w->geometry(), rect);
    }
    // A border of 2 on each side takes 4 from 674 and from 494.
    QCOMPARE(picture->contentsRect(), QRect(2, 2, 670, 490));
}

void Layout144DpiTest::pressesArriveInTwips()
{
    // Click positions count from the widget's corner, border included: (15, 30) in the white area
    // is sent as (17, 32) and stored as (150, 300).
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->contentsRect().topLeft() + QPoint(15, 30));
    QCOMPARE(form->nextPoint(), std::int16_t{2});
    QCOMPARE(Module1::PointTable[1].X, 150);
    QCOMPARE(Module1::PointTable[1].Y, 300);
}

void Layout144DpiTest::pressesAreDrawnWhereTheyWere()
{
    const QRect white = picture->contentsRect();
    for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300)})
        QTest::mouseClick(picture, Qt::LeftButton, {}, white.topLeft() + p);
    QCOMPARE(Module1::PointTable[2].X, 3000);
    // the triangle's sides through the pixels pressed, and nothing else
    const QString drawing = CheckDrawing(picture->grab(white).toImage(),
                                         {QLineF(100, 100, 300, 100), QLineF(300, 100, 200, 300),
                                          QLineF(200, 300, 100, 100)},
                                         1.0);
    QVERIFY2(drawing.isEmpty(), qPrintable(drawing));
}

int main(int argc, char* argv[])
{
    return RunAtResolution<Layout144DpiTest>("144", argc, argv);
}

#include "layout144dpi_test.moc"
