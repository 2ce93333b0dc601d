#include <QTest>
#include <QWidget>

#include "accessibilityevents.h"
#include "announcer.h"

// What a screen reader meets of an announcement: an announcement of a
// notification in a status bar where Qt has them, before that the
// notification appearing, which it speaks without the role word, holding the
// message as a label, which it brailles.
class AnnouncerTest : public QObject {
    Q_OBJECT

private slots:
    void eachMessageComesFromAStatusBarNotification();
    void nothingOfItIsSeenOrFocused();
};

void AnnouncerTest::eachMessageComesFromAStatusBarNotification()
{
    QWidget window;
    auto* announcer = new Platform::Announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QObject* notification = announcer->findChild<QWidget*>(QStringLiteral("announcement"));
    QVERIFY(notification);

    AccessibilityEvents heard;
    announcer->Say(QStringLiteral("223, 162"));
    announcer->Say(QStringLiteral("Left edge, 0, 162"));
    // the same message again appears again
    announcer->Say(QStringLiteral("Left edge, 0, 162"));
    QCOMPARE(heard.Announced(notification, AnnouncedBy),
             (QStringList{"223, 162", "Left edge, 0, 162", "Left edge, 0, 162"}));
    QCOMPARE(announcer->message(), QStringLiteral("Left edge, 0, 162"));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(notification);
    QCOMPARE(face->role(), QAccessible::Notification);
    // a name would be spoken before the message and keep it off the braille display
    QCOMPARE(face->text(QAccessible::Name), QString());
    QCOMPARE(face->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(face->parent()->object(), announcer);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // announced, it never shows, so that nothing presents it a second time
    QCOMPARE(heard.Announced(notification, QAccessible::ObjectShow), QStringList());
    QVERIFY(face->state().invisible);
    QCOMPARE(face->childCount(), 0);
#else
    QCOMPARE(face->childCount(), 1);
    QCOMPARE(face->child(0)->role(), QAccessible::StaticText);
    QCOMPARE(face->child(0)->text(QAccessible::Name), QStringLiteral("Left edge, 0, 162"));
#endif
}

void AnnouncerTest::nothingOfItIsSeenOrFocused()
{
    QWidget window;
    window.resize(200, 100);
    auto* announcer = new Platform::Announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = window.grab().toImage();
    announcer->Say(QStringLiteral("4 points, 2 triangles"));
    QCOMPARE(window.grab().toImage(), before);
    const QList<QWidget*> parts = announcer->findChildren<QWidget*>() << announcer;
    // the bar, its notification, and where the message is no announcement, the label holding it
    QCOMPARE(parts.size(), QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? 2 : 3);
    for (QWidget* part : parts) {
        QCOMPARE(part->size(), QSize(0, 0));
        QCOMPARE(part->focusPolicy(), Qt::NoFocus);
    }
}

QTEST_MAIN(AnnouncerTest)
#include "announcer_test.moc"
