#include <QApplication>
#include <QTest>
#include <QTimer>

#include "form1.h"

// Ending the program runs the application's event loop, so the test runs it
// and expects it to return on its own. File, Exit is tested with the real
// About dialog open, in aboutmenu_test.
class ExitTest : public QObject {
    Q_OBJECT

private slots:
    void closingMainWindowEndsProgram();
};

void ExitTest::closingMainWindowEndsProgram()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTimer::singleShot(0, &form, [&] { form.close(); });
    QTimer watchdog;
    watchdog.callOnTimeout([] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
