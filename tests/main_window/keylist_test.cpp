#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "keylist.h"

// The README, the manual page and --help list the program's keys, each in
// its own words; every one of them names exactly the keys of the list, in
// its order, the drawing area's before the window's.
class KeyListTest : public QObject {
    Q_OBJECT

private slots:
    void everyDocumentNamesTheKeys_data();
    void everyDocumentNamesTheKeys();
};

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList ListedKeys()
{
    QStringList keys;
    for (const KeyList::Place place : {KeyList::Place::DrawingArea, KeyList::Place::Window}) {
        for (const KeyList::Key& key : KeyList::Keys) {
            if (key.place == place)
                keys << Utf8(key.keys);
        }
    }
    return keys;
}

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read %1").arg(path)};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The first column of the README's table headed "| Key | What it does |".
QStringList ReadmeKeys(const QStringList& lines)
{
    QStringList keys;
    const qsizetype header = lines.indexOf(QStringLiteral("| Key | What it does |"));
    for (qsizetype i = header + 2; header >= 0 && i < lines.size() && lines[i].startsWith(u'|'); ++i)
        keys << lines[i].section(u'|', 1, 1).trimmed();
    return keys;
}

// A manual page's line as it reads: font macros' arguments joined (.B with
// spaces, .BR and the like without), the few escapes a key's name needs.
QString Rendered(const QString& line)
{
    QString text = line;
    if (line.startsWith(u'.')) {
        static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
        const QString macro = line.section(u' ', 0, 0);
        QStringList arguments;
        for (const QRegularExpressionMatch& match : argument.globalMatch(line.mid(macro.size())))
            arguments << (match.hasCaptured(1) ? match.captured(1) : match.captured(2));
        text = arguments.join(macro == QStringLiteral(".B") || macro == QStringLiteral(".I") ? QStringLiteral(" ")
                                                                                             : QString());
    }
    return text.replace(QStringLiteral("\\-"), QStringLiteral("-"))
        .replace(QStringLiteral("\\(mi"), QStringLiteral("\u2212"))
        .replace(QStringLiteral("\\(en"), QStringLiteral("\u2013"));
}

// The tags of the manual page's KEYS section: the line after each .TP.
QStringList ManualKeys(const QStringList& lines)
{
    QStringList keys;
    const qsizetype section = lines.indexOf(QStringLiteral(".SH KEYS"));
    for (qsizetype i = section + 1; section >= 0 && i + 1 < lines.size() && !lines[i].startsWith(u".SH"); ++i) {
        if (lines[i] == QStringLiteral(".TP"))
            keys << Rendered(lines[i + 1]);
    }
    return keys;
}

// The left column of the rows under --help's headings of keys.
QStringList HelpKeys(const QStringList& lines)
{
    QStringList keys;
    bool underKeys = false;
    for (const QString& line : lines) {
        if (line.isEmpty() || !line.startsWith(u' '))
            underKeys = line.startsWith(QStringLiteral("Keys ")) && line.endsWith(u':');
        else if (underKeys && line.size() > 2 && line.at(2) != u' ')
            keys << line.mid(2).section(QStringLiteral("  "), 0, 0);
    }
    return keys;
}

QStringList HelpLines()
{
    QProcess program;
    program.start(QStringLiteral(TRIANGULATE_PROGRAM), {QStringLiteral("--help")});
    if (!program.waitForFinished(30000))
        return {QStringLiteral("--help did not end: %1").arg(program.errorString())};
    return QString::fromUtf8(program.readAllStandardOutput()).split(u'\n');
}

}  // namespace

void KeyListTest::everyDocumentNamesTheKeys_data()
{
    QTest::addColumn<QStringList>("named");
    QTest::newRow("README.md key table") << ReadmeKeys(Lines(QStringLiteral(SOURCE_DIR "/README.md")));
    QTest::newRow("manual page KEYS") << ManualKeys(Lines(QStringLiteral(SOURCE_DIR "/packaging/triangulate.1.in")));
    QTest::newRow("--help") << HelpKeys(HelpLines());
}

void KeyListTest::everyDocumentNamesTheKeys()
{
    QFETCH(QStringList, named);
    const QStringList listed = ListedKeys();
    QVERIFY2(named == listed, qPrintable(QStringLiteral("names\n  %1\nwhere the list has\n  %2")
                                             .arg(named.join(QStringLiteral(" | ")), listed.join(QStringLiteral(" | ")))));
}

QTEST_GUILESS_MAIN(KeyListTest)
#include "keylist_test.moc"
