/*
 * Triggers the main window's About and exit actions and checks that the dialog stays single and
 * modeless, and goes away with the program. Each test gets a fresh Form1 from init and loses it in
 * cleanup. The tests reach the dialog through chooseAbout, which looks among the form's children.
 */
#include "form1.h"
#include "frmabout.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The About menu of the main window and the dialog it shows.
class AboutMenuTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aboutTwiceLeavesOneDialog();
    void pressesOnSurfaceStillAddPoints();
    void fileExitClosesEveryWindow();

private:
    frmAbout* chooseAbout();

    std::unique_ptr<Form1> form;
};

void AboutMenuTest::init()
{
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void AboutMenuTest::cleanup()
{
    form.reset();
}

// Gives null unless exactly one dialog hangs under the form, so a second dialog fails the callers'
// checks just as a missing one does.
frmAbout* AboutMenuTest::chooseAbout()
{
    form->findChild<QAction*>(QStringLiteral("mnuabout"))->trigger();
    const QList<frmAbout*> dialogs = form->findChildren<frmAbout*>();
    return dialogs.size() == 1 ? dialogs.front() : nullptr;
}

void AboutMenuTest::aboutTwiceLeavesOneDialog()
{
    frmAbout* about = chooseAbout();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QVERIFY(!about->isModal());
    // owned by the main window, so the window system keeps it off the taskbar
    QCOMPARE(about->windowHandle()->transientParent(), form->windowHandle());

    // The dialog is still open here; choosing again must give the same object.
    QCOMPARE(chooseAbout(), about);
    QVERIFY(about->isVisible());

    // closed, it is shown again, not made afresh
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!about->isVisible());
    QCOMPARE(chooseAbout(), about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->focusWidget()->objectName(), QStringLiteral("cmdOK"));
}

void AboutMenuTest::pressesOnSurfaceStillAddPoints()
{
    frmAbout* about = chooseAbout();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));

    auto* picture = form->findChild<QWidget*>(QStringLiteral("Picture1"));
    // Clicks are counted from the corner inside the picture's frame. The three points do not lie
    // on one line, so they make one triangle.
    const QPoint inside = picture->contentsRect().topLeft();
    for (const QPoint& at : {QPoint(10, 10), QPoint(20, 10), QPoint(15, 20)})
        QTest::mouseClick(picture, Qt::LeftButton, {}, inside + at);

    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblPoints"))->text(), QStringLiteral("Points: 3"));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblTris"))->text(), QStringLiteral("Triangles: 1"));
    QVERIFY(about->isVisible());
}

void AboutMenuTest::fileExitClosesEveryWindow()
{
    frmAbout* about = chooseAbout();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));

    // ending the program returns from the event loop on its own
    QTimer::singleShot(0, form.get(), [this] { form->findChild<QAction*>(QStringLiteral("mnuexit"))->trigger(); });
    // If the exit action leaves the event loop running, this ends it after ten seconds with code
    // 1, and the comparison with 0 fails instead of the test hanging.
    QTimer watchdog;
    watchdog.callOnTimeout([] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    // The exit action was queued with no delay, so it runs once this loop has started.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
    QVERIFY(!about->isVisible());
}

QTEST_MAIN(AboutMenuTest)
#include "aboutmenu_test.moc"
