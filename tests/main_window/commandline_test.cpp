/*
 * Starts the built program in its own process once per table row and compares its error text, exit
 * status and standard output with what the row expects. Qt Test runs the checking slot once for
 * each row its _data slot adds; Run does the launching and packs the outcome into an Answer. A
 * launch that fails, hangs or crashes also comes back as an Answer, so it shows up in the
 * comparisons.
 */
#include <QProcess>
#include <QTest>

// The program's answers on its command line, with no display and a platform
// plugin that does not exist: asking the window system for anything would
// end it with Qt's abort instead.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
};

namespace {

// A status of -1 means the program did not end normally; the rows expect 0 or 2, so such a run
// cannot pass.
struct Answer {
    int status = -1;
    QString out;
    QString err;
};

Answer Run(const QStringList& arguments)
{
    QProcess program;
    // Starts empty rather than as a copy of the test's own environment, so variables such as
    // DISPLAY are not handed on.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TRIANGULATE_PROGRAM), arguments);
    // The wait gives up after 30 seconds and also fails if the program never started; a crash ends
    // the wait normally, so exitStatus has to catch it.
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit)
        return {-1, {}, QStringLiteral("did not end by itself: %1").arg(program.errorString())};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

const QString Refusal = QStringLiteral("Try 'triangulate --help' for what it takes.\n");

}  // namespace

void CommandLineTest::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outBegins");
    QTest::addColumn<QString>("outEnds");
    QTest::addColumn<QString>("err");

    // Help is matched only at its two ends, so the text between can change without touching the
    // rows.
    const QString usage = QStringLiteral("Usage: triangulate [--help | --version]\n\nTriangulate shows Delaunay");
    const QString manual = QStringLiteral("\nThe manual page says more: man triangulate\n");
    const QString version = QStringLiteral("triangulate " PROJECT_VERSION "\n");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << manual << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << manual << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << version << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << version << QString();
    QTest::newRow("mistyped option") << QStringList{"--verison"} << 2 << QString() << QString()
                                     << "triangulate: unknown option '--verison'\n" + Refusal;
    // QGuiApplication would take this pair for itself, so the refusal has to come before one is
    // built.
    QTest::newRow("Qt's own option") << QStringList{"-platform", "xcb"} << 2 << QString() << QString()
                                     << "triangulate: unknown option '-platform'\n" + Refusal;
    QTest::newRow("a file") << QStringList{"points.txt"} << 2 << QString() << QString()
                            << "triangulate: takes no file or other argument, given 'points.txt'\n" + Refusal;
    QTest::newRow("empty argument") << QStringList{""} << 2 << QString() << QString()
                                    << "triangulate: takes no file or other argument, given ''\n" + Refusal;
    QTest::newRow("more after --help") << QStringList{"--help", "--version"} << 2 << QString() << QString()
                                       << "triangulate: '--help' takes nothing after it, given '--version'\n" + Refusal;
}

void CommandLineTest::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, outBegins);
    QFETCH(QString, outEnds);
    QFETCH(QString, err);

    const Answer answer = Run(arguments);
    // Compared first because QCOMPARE leaves the slot on a mismatch: after a failed run, this
    // prints the reason Run put in err.
    QCOMPARE(answer.err, err);
    QCOMPARE(answer.status, status);
    // a refusal prints nothing on the standard output
    if (outBegins.isEmpty())
        QCOMPARE(answer.out, QString());
    // Every string starts and ends with an empty one, so these two checks decide nothing for
    // refusals.
    QVERIFY2(answer.out.startsWith(outBegins), qPrintable(answer.out));
    QVERIFY2(answer.out.endsWith(outEnds), qPrintable(answer.out));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
