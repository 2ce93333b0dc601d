#include <QApplication>
#include <QTest>
#include <algorithm>

#include "accessibilityevents.h"
#include "atresolution.h"
#include "form1.h"
#include "module1.h"
#include "picture1.h"
#include "twips.h"

// The main window at 110 dots per inch, where a pixel is 13.09 twips: a
// point pressed at a pixel is stored at the nearest whole twip, a little off
// the pixel's own place, and is spoken at that pixel again.
class Corners110DpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cornersAreSpokenAtThePixelsPressed();
};

void Corners110DpiTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 110.0);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

void Corners110DpiTest::cornersAreSpokenAtThePixelsPressed()
{
    std::fill(std::begin(Module1::PointTable), std::end(Module1::PointTable), Module1::PointRec{});
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* picture = form.findChild<Picture1*>("Picture1");
    for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300)})
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->contentsRect().topLeft() + p);
    // 100 pixels are 1309.09 twips, stored as 1309, which is 99.99 pixels
    QCOMPARE(Module1::PointTable[1].X, 1309);
    QCOMPARE(Module1::PointTable[2].X, 3927);

    AccessibilityEvents heard;
    // the circle too: centre (200, 175) and radius 125, worked out in pixels by hand
    QTest::keyClick(picture, Qt::Key_PageDown);
    QCOMPARE(heard.Announced(form.findChild<QWidget*>("announcement"), AnnouncedBy),
             QStringList{"Only triangle: 300, 100; 100, 100; 200, 300; circle centre 200, 175, radius 125; no point "
                         "inside; no point on it"});
}

int main(int argc, char* argv[])
{
    return RunAtResolution<Corners110DpiTest>("110", argc, argv);
}

#include "corners110dpi_test.moc"
