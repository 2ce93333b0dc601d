#include <QApplication>
#include <QTest>
#include <algorithm>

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
    void controlsFollowTheResolution();
    void pressesArriveInTwips();
};

void Layout144DpiTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 144.0);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

void Layout144DpiTest::controlsFollowTheResolution()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget()->size(), QSize(704, 569));
    const QList<std::pair<const char*, QRect>> controls = {
        {"Picture1", QRect(12, 60, 674, 494)},
        {"Label1", QRect(420, 12, 266, 38)},
        {"lblTris", QRect(204, 12, 194, 38)},
        {"lblPoints", QRect(12, 12, 146, 38)},
    };
    for (const auto& [name, rect] : controls) {
        const QWidget* w = form.findChild<QWidget*>(name);
        QVERIFY2(w, name);
        QCOMPARE(w->geometry(), rect);
    }
    QCOMPARE(form.findChild<Picture1*>("Picture1")->contentsRect(), QRect(2, 2, 670, 490));
}

void Layout144DpiTest::pressesArriveInTwips()
{
    std::fill(std::begin(Module1::PointTable), std::end(Module1::PointTable), Module1::PointRec{});
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* picture = form.findChild<Picture1*>("Picture1");
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->contentsRect().topLeft() + QPoint(15, 30));
    QCOMPARE(form.nextPoint(), std::int16_t{2});
    QCOMPARE(Module1::PointTable[1].X, 150);
    QCOMPARE(Module1::PointTable[1].Y, 300);
}

int main(int argc, char* argv[])
{
    qputenv("QT_FONT_DPI", "144");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    Layout144DpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "layout144dpi_test.moc"
