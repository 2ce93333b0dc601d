#include "frmabout.h"
#include "memoryregistry.h"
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
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A file name as the bytes the system stores it as.
std::string Narrow(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

}  // namespace

class HostTest : public QObject {
    Q_OBJECT
private slots:
    void launchStartsProgramWithoutShell_data();
    void launchStartsProgramWithoutShell();
    void launchReportsFailure_data();
    void launchReportsFailure();
    void fileExistsOnlyForFiles();
    void startupRegistryNamesFirstToolFound_data();
    void startupRegistryNamesFirstToolFound();

private:
    QTemporaryDir directory;
};

void HostTest::launchStartsProgramWithoutShell_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << "tool";
    QTest::newRow("name a shell would split") << "system info; tool $(x) &";
    QTest::newRow("name outside ASCII") << QStringLiteral("Syst\u00e8me \u60c5\u5831");
}

void HostTest::launchStartsProgramWithoutShell()
{
    QFETCH(QString, name);
    QVERIFY(directory.isValid());
    const QString program = directory.filePath(name);
    const QString marker = directory.filePath(QStringLiteral("started"));
    QFile::remove(marker);
    QVERIFY(WriteScript(program, "echo started > '" + marker.toUtf8() + "'\n"));

    Platform::ProcessLauncher launcher;
    QVERIFY(launcher.Launch(Narrow(program)));
    QTRY_VERIFY(QFile::exists(marker));
}

void HostTest::launchReportsFailure_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << directory.filePath(QStringLiteral("absent"));
    QTest::newRow("empty name") << "";
    QTest::newRow("directory") << directory.path();
    QTest::newRow("file not executable") << directory.filePath(QStringLiteral("plain.txt"));
    // a bare name is taken from the current directory, never from the search path
    QTest::newRow("bare name of a program on the search path") << "sh";
}

void HostTest::launchReportsFailure()
{
    QFETCH(QString, name);
    QVERIFY(directory.isValid());
    QFile plain(directory.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(directory.path()));

    Platform::ProcessLauncher launcher;
    const bool launched = launcher.Launch(Narrow(name));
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
    QVERIFY(!launcher.FileExists(Narrow(directory.path())));
    QVERIFY(!launcher.FileExists(Narrow(directory.filePath(QStringLiteral("absent")))));
    QVERIFY(!launcher.FileExists(""));
}

void HostTest::startupRegistryNamesFirstToolFound_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("recorded");

    QTest::newRow("all three") << QStringList{"kinfocenter", "hardinfo", "hardinfo2"} << "hardinfo2";
    QTest::newRow("hardinfo before kinfocenter") << QStringList{"kinfocenter", "hardinfo"} << "hardinfo";
    QTest::newRow("kinfocenter alone") << QStringList{"kinfocenter"} << "kinfocenter";
    QTest::newRow("none") << QStringList{} << "";
}

void HostTest::startupRegistryNamesFirstToolFound()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, recorded);

    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    for (const QString& tool : installed)
        QVERIFY(WriteScript(bin.filePath(tool), "exit 0\n"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    Platform::MemoryRegistry registry;
    Platform::AddSystemInformationTool(registry);
    qputenv("PATH", path);

    RecordingLauncher launcher;
    frmAbout about(registry, launcher);
    QString KeyVal;
    const std::optional<bool> found = about.GetKeyValue(Platform::HkeyLocalMachine,
                                                        QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                                        QStringLiteral("PATH"), KeyVal);
    QCOMPARE(found, std::optional<bool>(!recorded.isEmpty()));
    QCOMPARE(KeyVal, recorded.isEmpty() ? QString() : bin.filePath(recorded));
}

QTEST_MAIN(HostTest)
#include "host_test.moc"
