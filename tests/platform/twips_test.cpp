/*
 * Checks the conversion from twips to whole pixels against a table with one expected column per
 * resolution. The resolution is fixed for a run, so each run tests one column and both need a run
 * of their own.
 */
#include <QTest>

#include "twips.h"

// Run at two logical resolutions: 96 dots per inch, 15 twips a pixel, and
// 144 (QT_FONT_DPI=144 without high-DPI scaling), 10 twips a pixel.
class TwipsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pixelsRoundToTheNearest_data();
    void pixelsRoundToTheNearest();
};

void TwipsTest::initTestCase()
{
    // the resolution asked for is the one the conversions meet
    const int dpi = qEnvironmentVariableIsSet("QT_FONT_DPI") ? qEnvironmentVariableIntValue("QT_FONT_DPI") : 96;
    // 1440 twips make an inch: 1440 / 96 = 15 and 1440 / 144 = 10.
    QCOMPARE(Platform::TwipsPerPixel(), 1440.0 / dpi);
}

void TwipsTest::pixelsRoundToTheNearest_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("at96");
    QTest::addColumn<int>("at144");
    QTest::newRow("zero") << 0 << 0 << 0;
    // 7 / 15 is 0.47 and gives 0, while 7 / 10 is 0.7 and gives 1.
    QTest::newRow("under half a pixel") << 7 << 0 << 1;
    QTest::newRow("over half a pixel") << 8 << 1 << 1;
    QTest::newRow("one and a half less a twip") << 22 << 1 << 2;
    QTest::newRow("one and a half and a twip") << 23 << 2 << 2;
    // 25 / 10 is exactly 2.5 and must give 3, where rounding to even would give 2.
    QTest::newRow("a half at 144, away from zero") << 25 << 2 << 3;
    QTest::newRow("whole pixels at 96") << 1455 << 97 << 146;
    QTest::newRow("the separator's right end") << 5669 << 378 << 567;
    QTest::newRow("negative, over half a pixel") << -8 << -1 << -1;
    QTest::newRow("negative, one and a half and a twip") << -23 << -2 << -2;
}

void TwipsTest::pixelsRoundToTheNearest()
{
    QFETCH(int, twips);
    QFETCH(int, at96);
    QFETCH(int, at144);
    const double perPixel = Platform::TwipsPerPixel();
    // Both quotients are whole numbers, so comparing doubles exactly is sound; any other
    // resolution fails rather than passing untested.
    if (perPixel == 15.0)
        QCOMPARE(Platform::TwipsToPixels(twips), at96);
    else if (perPixel == 10.0)
        QCOMPARE(Platform::TwipsToPixels(twips), at144);
    else
        QFAIL(qPrintable(QStringLiteral("no expected pixels at %1 twips a pixel").arg(perPixel)));
}

QTEST_MAIN(TwipsTest)
#include "twips_test.moc"
