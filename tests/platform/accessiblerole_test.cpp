#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include "accessibilityevents.h"
#include "accessiblerole.h"

class Described : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// What a screen reader reads of a widget given a role and a description, and
// when it is told that the description changed.
class AccessibleRoleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Platform::SetAccessibleRole("Described", QAccessible::Canvas); }
    void descriptionReadAtOnceToldAsItChangesOrOnceChangesPause();
};

void AccessibleRoleTest::descriptionReadAtOnceToldAsItChangesOrOnceChangesPause()
{
    Described widget;
    Platform::Describe(&widget, QStringLiteral("Before it shows."));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(QAccessible::queryAccessibleInterface(&widget)->role(), QAccessible::Canvas);
    QCOMPARE(Heard(&widget, QAccessible::Description), QStringLiteral("Before it shows."));

    AccessibilityEvents heard;
    Platform::Describe(&widget, QStringLiteral("At 1, 1."));
    Platform::Describe(&widget, QStringLiteral("At 2, 1."));
    // whoever asks reads the last at once
    QCOMPARE(Heard(&widget, QAccessible::Description), QStringLiteral("At 2, 1."));
    if (!Platform::DescriptionToldAfterAPause) {
        QCOMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), (QStringList{"At 1, 1.", "At 2, 1."}));
        return;
    }
    // told once the changes pause, the last alone, never sooner
    QElapsedTimer since;
    since.start();
    QCoreApplication::processEvents();
    QCOMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), QStringList());
    QTRY_COMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), QStringList{"At 2, 1."});
    QVERIFY2(since.elapsed() >= Platform::DescriptionPause * 9 / 10, qPrintable(QString::number(since.elapsed())));
    // the same again is no change
    Platform::Describe(&widget, QStringLiteral("At 2, 1."));
    QTest::qWait(Platform::DescriptionPause * 2);
    QCOMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), QStringList{"At 2, 1."});
}

QTEST_MAIN(AccessibleRoleTest)
#include "accessiblerole_test.moc"
