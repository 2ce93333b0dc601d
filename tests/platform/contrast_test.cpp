#include <QTest>

#include "contrast.h"

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void ratioFollowsRelativeLuminance_data();
    void ratioFollowsRelativeLuminance();
    void shadeIsTheLightestThatPasses_data();
    void shadeIsTheLightestThatPasses();
};

void ContrastTest::ratioFollowsRelativeLuminance_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21; the next
    // row shows that order does not matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same colour") << QColor("#3daee9") << QColor("#3daee9") << 1.0;
    // the grey commonly quoted as the lightest to pass 4.5:1 on white
    QTest::newRow("#767676") << QColor("#767676") << QColor(Qt::white) << 4.54;
    QTest::newRow("a light highlight") << QColor("#3daee9") << QColor(Qt::white) << 2.49;
    QTest::newRow("a darker highlight") << QColor("#308cc6") << QColor(Qt::white) << 3.69;
}

void ContrastTest::ratioFollowsRelativeLuminance()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // Expected ratios are given to two decimals, hence a tolerance of half the last digit.
    QVERIFY2(qAbs(Platform::ContrastRatio(a, b) - ratio) < 0.005, qPrintable(QString::number(Platform::ContrastRatio(a, b))));
}

void ContrastTest::shadeIsTheLightestThatPasses_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("expected");
    // passing already: unchanged
    QTest::newRow("#308cc6") << QColor("#308cc6") << QColor("#308cc6");
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::black);
    // #949494 has 3.03:1 on white, #959595 2.995:1
    QTest::newRow("white") << QColor(Qt::white) << QColor("#949494");
    QTest::newRow("a light grey") << QColor("#dddddd") << QColor("#949494");
    // darker shades of the same hue, found by the checks below
    QTest::newRow("a light highlight") << QColor("#3daee9") << QColor();
    QTest::newRow("yellow") << QColor(Qt::yellow) << QColor();
    QTest::newRow("pale pink") << QColor("#ffd0e0") << QColor();
    // its shade of value 176 has 3.003:1 in Qt's 16-bit channels but is painted #b09300, 2.99:1
    QTest::newRow("gold") << QColor("#ffd700") << QColor();
}

void ContrastTest::shadeIsTheLightestThatPasses()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, expected);
    const QColor shade = Platform::ContrastingShade(colour, Qt::white);
    // what a painter sets in an 8-bit image is what must pass, and is what comes back
    const QColor painted = QColor::fromRgb(shade.rgb());
    QCOMPARE(shade.rgba64(), painted.rgba64());
    QVERIFY2(Platform::ContrastRatio(painted, Qt::white) >= 3.0, qPrintable(shade.name()));
    if (expected.isValid()) {
        QCOMPARE(shade.name(), expected.name());
        return;
    }
    // the same hue and saturation, as far as 8-bit channels hold them
    QVERIFY2(qAbs(shade.hsvHue() - colour.hsvHue()) <= 1, qPrintable(shade.name()));
    QVERIFY(qAbs(shade.hsvSaturation() - colour.hsvSaturation()) <= 2);
    QVERIFY(shade.value() < colour.value());
    // one step lighter no longer passes as painted
    const QColor hsv = colour.toHsv();
    const QColor lighter =
        QColor::fromRgb(QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), shade.value() + 1).rgb());
    QVERIFY2(Platform::ContrastRatio(lighter, Qt::white) < 3.0, qPrintable(lighter.name()));
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
