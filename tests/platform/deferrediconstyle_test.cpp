/*
 * Asks the style and its base style for the same standard icon and compares the two by sizes and
 * by rendered pixels, since a deferred icon is a different object that must only look the same.
 */
#include <QIcon>
#include <QImage>
#include <QTest>

#include "deferrediconstyle.h"

// The arrows the style defers are the ones its base style gives, once they are
// drawn; every other icon is the base style's as it is.
class DeferredIconStyleTest : public QObject {
    Q_OBJECT

private slots:
    void iconsAreTheBaseStylesOwn_data();
    void iconsAreTheBaseStylesOwn();
};

void DeferredIconStyleTest::iconsAreTheBaseStylesOwn_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::newRow("menu bar's extension") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("tool bar's extension") << QStyle::SP_ToolBarVerticalExtensionButton;
    QTest::newRow("message box's warning") << QStyle::SP_MessageBoxWarning;
}

void DeferredIconStyleTest::iconsAreTheBaseStylesOwn()
{
    QFETCH(QStyle::StandardPixmap, which);
    Platform::DeferredIconStyle style;
    const QIcon icon = style.standardIcon(which);
    const QIcon base = style.baseStyle()->standardIcon(which);
    // Two null icons would agree in every comparison below and prove nothing.
    QVERIFY(!base.isNull());
    QVERIFY(!icon.isNull());
    // Sizes are asked for before any pixmap, so they must be right without a drawing having come
    // first.
    QCOMPARE(icon.availableSizes(), base.availableSizes());
    for (const int size : {8, 16, 32})
        QCOMPARE(icon.pixmap(size).toImage(), base.pixmap(size).toImage());
    // At ratio 2.0 a 16 by 16 icon needs up to 32 device pixels a side.
    QCOMPARE(icon.pixmap(QSize(16, 16), 2.0).toImage(), base.pixmap(QSize(16, 16), 2.0).toImage());
    QCOMPARE(icon.pixmap(16, QIcon::Disabled).toImage(), base.pixmap(16, QIcon::Disabled).toImage());
}

QTEST_MAIN(DeferredIconStyleTest)
#include "deferrediconstyle_test.moc"
