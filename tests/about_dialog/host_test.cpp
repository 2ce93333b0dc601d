/*
 * Checks the code that meets the real system: starting programs, telling files from other paths,
 * and finding a system information tool on the search path. Small shell scripts in temporary
 * directories play the programs, and SearchPath replaces PATH while a lookup runs. What was found
 * is read back through the dialog's own GetKeyValue. The current directory and PATH belong to the
 * whole process, so the tests that change them put them back.
 */
#include "frmabout.h"
#include "memoryregistry.h"
#include "messagecatcher.h"
#include "processlauncher.h"
#include "recordinglauncher.h"
#include "systemservices.h"

#include <QtTest>

namespace {

// Writes an executable shell script at path.
bool WriteScript(const QString& path, const QByteArray& body)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\n" + body);
    // Closed before anyone runs it: the text is then written out, and Linux refuses to execute a
    // file that is still open for writing.
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A file name as the bytes the system stores it as.
std::string Narrow(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

// The tool the registry records: "" when none.
QString RecordedTool(Platform::Registry& registry)
{
    // The dialog is needed only for its GetKeyValue, and is never shown.
    RecordingLauncher launcher;
    frmAbout about(registry, launcher);
    QString KeyVal;
    const frmAbout::KeyValueRead read = about.GetKeyValue(Platform::HkeyLocalMachine,
                                                          QString::fromLatin1(Platform::SystemInformationKey),
                                                          QString::fromLatin1(Platform::SystemInformationValue), KeyVal);
    // A null string, which Qt compares as equal to an empty one.
    return read == frmAbout::KeyValueRead::Found ? KeyVal : QString();
}

// Sets the search path for as long as it lives.
class SearchPath {
public:
    // The old value is saved in the initialiser, before the body overwrites it.
    explicit SearchPath(const QByteArray& path) : saved(qgetenv("PATH")) { qputenv("PATH", path); }
    ~SearchPath() { qputenv("PATH", saved); }

private:
    QByteArray saved;
};

}  // namespace

class HostTest : public QObject {
    Q_OBJECT
private slots:
    void launchStartsProgramWithoutShell_data();
    void launchStartsProgramWithoutShell();
    void launchReportsFailure_data();
    void launchReportsFailure();
    void fileExistsOnlyForFiles();
    void registryNamesFirstToolFound_data();
    void registryNamesFirstToolFound();
    void relativeSearchPathEntriesAreIgnored_data();
    void relativeSearchPathEntriesAreIgnored();
    void toolIsLookedUpAtEachPress();

private:
    // Shared by all tests of the class, so files left by one are still there for the next. Each
    // test writes or removes the files it depends on.
    QTemporaryDir directory;
};

void HostTest::launchStartsProgramWithoutShell_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << "tool";
    // A shell would cut this name at the spaces and the semicolon and expand the rest, so only a
    // launch that passes it whole can start the script.
    QTest::newRow("name a shell would split") << "system info; tool $(x) &";
    QTest::newRow("name outside ASCII") << QStringLiteral("Syst\u00e8me \u60c5\u5831");
}

void HostTest::launchStartsProgramWithoutShell()
{
    QFETCH(QString, name);
    QVERIFY(directory.isValid());
    const QString program = directory.filePath(name);
    const QString marker = directory.filePath(QStringLiteral("started"));
    // A marker left by the previous row would otherwise pass the check below without anything
    // having started.
    QFile::remove(marker);
    // The quotes are for the script's own shell, which must take the marker's path as one word.
    QVERIFY(WriteScript(program, "echo started > '" + marker.toUtf8() + "'\n"));

    Platform::ProcessLauncher launcher;
    QVERIFY(launcher.Launch(Narrow(program)));
    // The script runs as a separate process and may write the marker after Launch has returned.
    QTRY_VERIFY(QFile::exists(marker));
}

void HostTest::launchReportsFailure_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << directory.filePath(QStringLiteral("absent"));
    QTest::newRow("empty name") << "";
    QTest::newRow("directory") << directory.path();
    QTest::newRow("file not executable") << directory.filePath(QStringLiteral("plain.txt"));
    // a name that is not absolute would depend on the search path or the current directory
    QTest::newRow("bare name of a program on the search path") << "sh";
    QTest::newRow("bare name of a program here") << "tool";
    QTest::newRow("relative name of a program here") << "./tool";
}

void HostTest::launchReportsFailure()
{
    QFETCH(QString, name);
    QVERIFY(directory.isValid());
    QFile plain(directory.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    // Opening and closing leaves an empty file that has no execute permission.
    plain.close();
    QVERIFY(WriteScript(directory.filePath(QStringLiteral("tool")), "exit 0\n"));
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(directory.path()));

    Platform::ProcessLauncher launcher;
    const bool launched = launcher.Launch(Narrow(name));
    // Put back before the check, because a failing QVERIFY returns at once and would leave the
    // later tests in the wrong directory.
    QDir::setCurrent(current);
    QVERIFY(!launched);
}

void HostTest::fileExistsOnlyForFiles()
{
    QVERIFY(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("MSINFO32.EXE"));
    QFile created(file);
    QVERIFY(created.open(QIODevice::WriteOnly));
    created.close();

    Platform::ProcessLauncher launcher;
    QVERIFY(launcher.FileExists(Narrow(file)));
    // The directory exists, but a path that is not a file must not count.
    QVERIFY(!launcher.FileExists(Narrow(directory.path())));
    QVERIFY(!launcher.FileExists(Narrow(directory.filePath(QStringLiteral("absent")))));
    QVERIFY(!launcher.FileExists(""));
}

void HostTest::registryNamesFirstToolFound_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("recorded");

    // The names are installed in the reverse of the expected preference, so a lookup that took the
    // first one created would fail.
    QTest::newRow("all three") << QStringList{"kinfocenter", "hardinfo", "hardinfo2"} << "hardinfo2";
    QTest::newRow("hardinfo before kinfocenter") << QStringList{"kinfocenter", "hardinfo"} << "hardinfo";
    QTest::newRow("kinfocenter alone") << QStringList{"kinfocenter"} << "kinfocenter";
    QTest::newRow("none") << QStringList{} << "";
}

void HostTest::registryNamesFirstToolFound()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, recorded);

    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    for (const QString& tool : installed)
        QVERIFY(WriteScript(bin.filePath(tool), "exit 0\n"));
    Platform::MemoryRegistry registry;
    {
        // The block limits the changed PATH to the lookup; reading the result afterwards depends
        // on the registry alone.
        const SearchPath path(QFile::encodeName(bin.path()));
        Platform::AddSystemInformationTool(registry);
    }

    // The recorded value is the full path of the tool, not its bare name.
    QCOMPARE(RecordedTool(registry), recorded.isEmpty() ? QString() : bin.filePath(recorded));
}

void HostTest::relativeSearchPathEntriesAreIgnored_data()
{
    QTest::addColumn<QByteArray>("relative");
    QTest::addColumn<bool>("absoluteFollows");

    QTest::newRow("current directory") << QByteArray(".") << true;
    // An empty entry in PATH stands for the current directory. Joined to the absolute path by
    // another colon, this makes three empty entries in front of it.
    QTest::newRow("empty entries") << QByteArray("::") << true;
    QTest::newRow("relative directory") << QByteArray("here") << true;
    QTest::newRow("only relative entries") << QByteArray(".:here:") << false;
}

void HostTest::relativeSearchPathEntriesAreIgnored()
{
    QFETCH(QByteArray, relative);
    QFETCH(bool, absoluteFollows);

    // the preferred tool lies in the current directory and below it, a lesser one on an absolute path
    QVERIFY(directory.isValid());
    QVERIFY(QDir(directory.path()).mkpath(QStringLiteral("here")));
    QVERIFY(WriteScript(directory.filePath(QStringLiteral("hardinfo2")), "exit 0\n"));
    QVERIFY(WriteScript(directory.filePath(QStringLiteral("here/hardinfo2")), "exit 0\n"));
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QVERIFY(WriteScript(bin.filePath(QStringLiteral("kinfocenter")), "exit 0\n"));
    const QString current = QDir::currentPath();
    // From here "." and the empty entries lead to one hardinfo2 and "here" to the other, so a
    // lookup that followed them would find the preferred tool first.
    QVERIFY(QDir::setCurrent(directory.path()));

    Platform::MemoryRegistry registry;
    {
        const SearchPath path(absoluteFollows ? relative + ':' + QFile::encodeName(bin.path()) : relative);
        Platform::AddSystemInformationTool(registry);
    }
    QDir::setCurrent(current);

    // The lesser tool wins because it alone lies on an absolute entry; without such an entry
    // nothing is recorded.
    QCOMPARE(RecordedTool(registry), absoluteFollows ? bin.filePath(QStringLiteral("kinfocenter")) : QString());
}

void HostTest::toolIsLookedUpAtEachPress()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString tool = bin.filePath(QStringLiteral("hardinfo2"));
    // Kept for the whole test, since each press searches the path again.
    const SearchPath path(QFile::encodeName(bin.path()));
    RecordingLauncher launcher;
    // The launcher counts the file as present from the start, so what changes between the presses
    // is only whether the search finds it.
    launcher.files.insert(Narrow(tool));
    frmAbout about(Platform::SystemRegistry(), launcher);
    MessageCatcher catcher;

    about.StartSysInfo();
    QCOMPARE(catcher.messages.size(), 1);
    QVERIFY(launcher.launched.empty());

    // installed while the program runs
    QVERIFY(WriteScript(tool, "exit 0\n"));
    about.StartSysInfo();
    // Still the one message from the first press, so the successful launch showed none.
    QCOMPARE(catcher.messages.size(), 1);
    QVERIFY(launcher.launched == std::vector<std::string>{Narrow(tool)});

    QVERIFY(QFile::remove(tool));
    about.StartSysInfo();
    QCOMPARE(catcher.messages.size(), 2);
    // Still one launch: the path found by the second press is not used again once the file is
    // gone.
    QCOMPARE(launcher.launched.size(), std::size_t(1));
}

QTEST_MAIN(HostTest)
#include "host_test.moc"
