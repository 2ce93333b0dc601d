#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

#include "form1.h"

// Ending the program runs the application's event loop, so each case runs it
// and expects it to return on its own.
class ExitTest : public QObject {
    Q_OBJECT

private slots:
    void endsProgram_data();
    void endsProgram();
};

void ExitTest::endsProgram_data()
{
    QTest::addColumn<bool>("byExit");
    QTest::newRow("File, Exit closes every window") << true;
    QTest::newRow("closing the main window") << false;
}

void ExitTest::endsProgram()
{
    QFETCH(bool, byExit);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // another window of the program stands for the About dialog
    QDialog other;
    if (byExit) {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
    }

    QAction* exit = form.findChild<QAction*>("mnuexit");
    QVERIFY(exit);
    QTimer::singleShot(0, &form, [&] {
        if (byExit)
            exit->trigger();
        else
            form.close();
    });
    QTimer watchdog;
    watchdog.callOnTimeout([] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form.isVisible());
    QVERIFY(!other.isVisible());
}

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
