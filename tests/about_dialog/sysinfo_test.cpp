/*
 * Checks how frmAbout finds and launches the system information program, and how it turns registry
 * values into text, without touching a real registry or starting anything. Each case fills an
 * in-memory registry and a launcher's set of files, runs StartSysInfo or GetKeyValue, then
 * compares the launches, the messages and the keys opened. StartSysInfo is expected to look under
 * PathKey first and to go on to LocationKey only when that value cannot be found. Most checks end
 * by requiring that no registry key is left open.
 */
#include "frmabout.h"
#include "memoryregistry.h"
#include "messagecatcher.h"
#include "recordinglauncher.h"
#include "recordingregistry.h"

#include <QtTest>
#include <functional>

using Platform::HkeyLocalMachine;
using Platform::MemoryRegistry;

namespace {

const char* const PathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char* const LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char* const Unavailable = "System Information Is Unavailable At This Time";
const std::string Tool = "/opt/sysinfo/msinfo32";
const std::string ToolDirectory = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
const std::string LocatedTool = ToolDirectory + "\\MSINFO32.EXE";

using Fixture = std::function<void(MemoryRegistry&, RecordingLauncher&)>;

// The bytes of the text with no terminator added. The iterators cannot convert to unsigned char,
// so the braces pick the range constructor and not a list of two elements.
std::vector<unsigned char> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Sets up both halves of a successful launch: the value that names the tool and the file itself.
// With the value alone, Launch would return false.
void ToolInstalled(MemoryRegistry& registry, RecordingLauncher& launcher)
{
    registry.SetString(HkeyLocalMachine, PathKey, "PATH", Tool);
    launcher.files.insert(Tool);
}

// the second location names a directory holding the tool
void ToolLocated(MemoryRegistry& registry, RecordingLauncher& launcher)
{
    registry.SetString(HkeyLocalMachine, LocationKey, "MSINFO", ToolDirectory);
    launcher.files.insert(LocatedTool);
}

// Turns the recorded names into a QStringList, so that a failed QCOMPARE can print them. The bytes
// are read as UTF-8, so this suits only names in that encoding.
QStringList Names(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry a Fixture. The macro has to stand at global scope,
// outside the namespace above.
Q_DECLARE_METATYPE(Fixture)

class SysInfoTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test and takes its rows from the slot of the same name
    // ending in _data, so the two names must change together.
    void startSysInfoLaunchesOrSaysUnavailable_data();
    void startSysInfoLaunchesOrSaysUnavailable();
    void getKeyValueReadsValueByType_data();
    void getKeyValueReadsValueByType();
    void getKeyValueWithoutBytesEndsWithoutResult();
    void getKeyValueClearsTextWhenNotFound_data();
    void getKeyValueClearsTextWhenNotFound();
    void codePageDecodesStoredBytesWhole_data();
    void codePageDecodesStoredBytesWhole();
};

// Each row gives a fixture, the names passed to Launch in order, whether the unavailable message
// appears, and whether LocationKey is opened. Launch attempts that fail are listed too.
void SysInfoTest::startSysInfoLaunchesOrSaysUnavailable_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QStringList>("launched");
    QTest::addColumn<bool>("unavailable");
    QTest::addColumn<bool>("secondTried");

    const QString tool = QString::fromStdString(Tool);
    const QString located = QString::fromStdString(LocatedTool);

    QTest::newRow("path names the tool") << Fixture(ToolInstalled) << QStringList{tool} << false << false;
    QTest::newRow("path stored without its terminator") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetString(HkeyLocalMachine, PathKey, "PATH", Tool, false);
        l.files.insert(Tool);
    }) << QStringList{tool} << false << false;
    QTest::newRow("names differ only in case") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetString(HkeyLocalMachine, "software\\microsoft\\shared tools\\msinfo", "path", Tool);
        l.files.insert(Tool);
    }) << QStringList{tool} << false << false;
    // The limit counts the terminator: 1 slash + 1022 letters + 1 terminator = 1024 bytes, the
    // longest value still read.
    QTest::newRow("path of 1024 bytes fits") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        const std::string name = "/" + std::string(1022, 'x');
        r.SetString(HkeyLocalMachine, PathKey, "PATH", name);
        l.files.insert(name);
    }) << QStringList{QLatin1Char('/') + QString(1022, QLatin1Char('x'))} << false << false;
    // A path that was read settles the matter: its launch fails and the message follows, although
    // LocationKey names a tool that would have started.
    QTest::newRow("path names a missing file") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetString(HkeyLocalMachine, PathKey, "PATH", Tool);
        ToolLocated(r, l);
    }) << QStringList{tool} << true << false;
    // An empty string still counts as a value found, so one launch with an empty name is expected
    // before the message.
    QTest::newRow("path is an empty string") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetString(HkeyLocalMachine, PathKey, "PATH", "");
        ToolLocated(r, l);
    }) << QStringList{QString()} << true << false;
    // Unlike the empty string above, a value with no bytes at all leads straight to the message,
    // with no launch and no look at LocationKey.
    QTest::newRow("path of zero bytes") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetValue(HkeyLocalMachine, PathKey, "PATH", Platform::RegSz, {});
        ToolLocated(r, l);
    }) << QStringList{} << true << false;
    // Type 3 is found but not turned into text, so the name stays empty. Tool is among the files
    // so that a launch would succeed, and the row fail, if the bytes were read as a string.
    QTest::newRow("path of a binary type") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetValue(HkeyLocalMachine, PathKey, "PATH", 3, Bytes(Tool));
        l.files.insert(Tool);
        ToolLocated(r, l);
    }) << QStringList{QString()} << true << false;
    // The number is stored low byte first, so 78 56 34 12 reads as &h12345678, and that text is
    // what gets launched.
    QTest::newRow("path of a number") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetValue(HkeyLocalMachine, PathKey, "PATH", Platform::RegDword, {0x78, 0x56, 0x34, 0x12});
        ToolLocated(r, l);
    }) << QStringList{QStringLiteral("&h12345678")} << true << false;
    // One letter more than the row that fits: 1 + 1023 + 1 terminator = 1025 bytes. The value then
    // counts as not found, which opens the way to LocationKey.
    QTest::newRow("path over 1024 bytes, tool located")
        << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
               r.SetString(HkeyLocalMachine, PathKey, "PATH", "/" + std::string(1023, 'x'));
               ToolLocated(r, l);
           })
        << QStringList{located} << false << true;
    QTest::newRow("no path, tool located") << Fixture(ToolLocated) << QStringList{located} << false << true;
    QTest::newRow("key without path, tool located") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetString(HkeyLocalMachine, PathKey, "VERSION", "1");
        ToolLocated(r, l);
    }) << QStringList{located} << false << true;
    // The located program is launched only if its file exists, so nothing is recorded here,
    // whereas a missing file named by PATH is still tried.
    QTest::newRow("located directory lacks the tool") << Fixture([](MemoryRegistry& r, RecordingLauncher&) {
        r.SetString(HkeyLocalMachine, LocationKey, "MSINFO", ToolDirectory);
    }) << QStringList{} << true << true;
    // The file that an empty directory plus the program name would give is present, so a launch
    // built from the missing text would show up in the list.
    QTest::newRow("location of zero bytes") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        r.SetValue(HkeyLocalMachine, LocationKey, "MSINFO", Platform::RegSz, {});
        l.files.insert("\\MSINFO32.EXE");
    }) << QStringList{} << true << true;
    QTest::newRow("nothing recorded") << Fixture([](MemoryRegistry&, RecordingLauncher&) {}) << QStringList{} << true
                                      << true;
    // The launcher records the name before it throws, so the attempt is listed. The exception must
    // not leave StartSysInfo; it ends in the same message as a failed launch.
    QTest::newRow("launch raises") << Fixture([](MemoryRegistry& r, RecordingLauncher& l) {
        ToolInstalled(r, l);
        l.raises = true;
    }) << QStringList{tool} << true << false;
}

void SysInfoTest::startSysInfoLaunchesOrSaysUnavailable()
{
    QFETCH(Fixture, fixture);
    QFETCH(QStringList, launched);
    QFETCH(bool, unavailable);
    QFETCH(bool, secondTried);

    RecordingRegistry registry;
    RecordingLauncher launcher;
    // The fixture writes to the inner registry directly, so requests holds only what frmAbout
    // opens.
    fixture(registry.values, launcher);
    frmAbout about(registry, launcher);
    MessageCatcher catcher;

    about.StartSysInfo();

    QCOMPARE(Names(launcher.launched), launched);
    QCOMPARE(catcher.messages, unavailable ? QStringList{QString::fromLatin1(Unavailable)} : QStringList{});
    // The button count means something only when a message was shown.
    if (unavailable)
        QCOMPARE(catcher.buttons, 1);
    const auto& requests = registry.requests;
    const bool tried = std::any_of(requests.begin(), requests.end(),
                                   [](const RecordingRegistry::OpenRequest& r) { return r.subKey == LocationKey; });
    QCOMPARE(tried, secondTried);
    QCOMPARE(requests.front().subKey, std::string(PathKey));
    // Every key is opened under the local machine root and with read access only.
    for (const auto& request : requests) {
        QCOMPARE(request.root, HkeyLocalMachine);
        QCOMPARE(request.access, Platform::KeyRead);
    }
    // Holds on every path, including a value not found and a launch that throws.
    QCOMPARE(registry.values.OpenKeys(), 0);
}

// All these rows end in Found, even where the type is not converted. The passed column is the text
// KeyVal holds before the call, since some types keep it or add to it.
void SysInfoTest::getKeyValueReadsValueByType_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("passed");
    QTest::addColumn<QString>("read");

    // The size is given explicitly because the data contains zero bytes, at which a plain C string
    // would end.
    const auto bytes = [](const char* data, int size) { return QByteArray(data, size); };
    QTest::newRow("string with terminator") << quint32(Platform::RegSz) << bytes("abc\0", 4) << "old" << "abc";
    QTest::newRow("string without terminator") << quint32(Platform::RegSz) << bytes("abc", 3) << "" << "abc";
    QTest::newRow("empty string") << quint32(Platform::RegSz) << bytes("\0", 1) << "old" << "";
    QTest::newRow("only the last zero is dropped") << quint32(Platform::RegSz) << bytes("ab\0\0", 4) << ""
                                                   << QStringLiteral("ab") + QChar(0);
    QTest::newRow("bytes as Latin-1") << quint32(Platform::RegSz) << bytes("caf\xE9\0", 5) << "" << "caf\u00E9";
    QTest::newRow("number with a high byte") << quint32(Platform::RegDword) << bytes("\x78\x56\x34\x12", 4) << ""
                                             << "&h12345678";
    // Bytes are written from high to low in hex without padding, and a zero high byte adds
    // nothing: 00, FF, 00, 80 give "", "FF", "0", "80", hence &hFF080.
    QTest::newRow("number with a zero high byte") << quint32(Platform::RegDword) << bytes("\x80\0\xFF\0", 4) << ""
                                                  << "&hFF080";
    // The zero high byte vanishes and the two middle zeros give one digit each: "" + "0" + "0" +
    // "1".
    QTest::newRow("number one") << quint32(Platform::RegDword) << bytes("\x01\0\0\0", 4) << "" << "&h001";
    // The digits are appended to the text already in KeyVal, and the prefix goes before it all:
    // "7" + "D" + "C" + "B" + "A" becomes &h7DCBA.
    QTest::newRow("number follows the text passed") << quint32(Platform::RegDword) << bytes("\x0A\x0B\x0C\x0D", 4)
                                                    << "7" << "&h7DCBA";
    QTest::newRow("binary leaves the text passed") << quint32(3) << bytes("abc\0", 4) << "kept" << "kept";
    QTest::newRow("expandable string leaves the text passed") << quint32(2) << bytes("%TEMP%\0", 7) << "kept"
                                                              << "kept";
}

void SysInfoTest::getKeyValueReadsValueByType()
{
    QFETCH(quint32, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, passed);
    QFETCH(QString, read);

    RecordingRegistry registry;
    registry.values.SetValue(HkeyLocalMachine, "SOFTWARE\\Test", "Value", type, {bytes.begin(), bytes.end()});
    RecordingLauncher launcher;
    frmAbout about(registry, launcher);

    QString KeyVal = passed;
    QCOMPARE(about.GetKeyValue(HkeyLocalMachine, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Value"), KeyVal),
             frmAbout::KeyValueRead::Found);
    QCOMPARE(KeyVal, read);
    QCOMPARE(registry.values.OpenKeys(), 0);
}

// A value that exists but has no bytes has its own result, NoBytes, apart from NotFound.
// StartSysInfo depends on the difference: only NotFound leads on to LocationKey.
void SysInfoTest::getKeyValueWithoutBytesEndsWithoutResult()
{
    RecordingRegistry registry;
    registry.values.SetValue(HkeyLocalMachine, "SOFTWARE\\Test", "Value", Platform::RegSz, {});
    RecordingLauncher launcher;
    frmAbout about(registry, launcher);

    QString KeyVal;
    QCOMPARE(about.GetKeyValue(HkeyLocalMachine, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Value"), KeyVal),
             frmAbout::KeyValueRead::NoBytes);
    QCOMPARE(registry.values.OpenKeys(), 0);
}

void SysInfoTest::getKeyValueClearsTextWhenNotFound_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("missing key") << "SOFTWARE\\Absent" << "Value";
    QTest::newRow("missing value") << "SOFTWARE\\Test" << "Absent";
    // The stored value is 1024 letters plus the terminator, one byte over the limit.
    QTest::newRow("value over 1024 bytes") << "SOFTWARE\\Test" << "Long";
    QTest::newRow("parent key has no values") << "SOFTWARE" << "Value";
}

void SysInfoTest::getKeyValueClearsTextWhenNotFound()
{
    QFETCH(QString, key);
    QFETCH(QString, value);

    RecordingRegistry registry;
    registry.values.SetString(HkeyLocalMachine, "SOFTWARE\\Test", "Value", "text");
    registry.values.SetString(HkeyLocalMachine, "SOFTWARE\\Test", "Long", std::string(1024, 'x'));
    RecordingLauncher launcher;
    frmAbout about(registry, launcher);

    // Starts with text so that the clearing shows; an untouched KeyVal would still hold "old".
    QString KeyVal = QStringLiteral("old");
    QCOMPARE(about.GetKeyValue(HkeyLocalMachine, key, value, KeyVal), frmAbout::KeyValueRead::NotFound);
    QCOMPARE(KeyVal, QString());
    QCOMPARE(registry.values.OpenKeys(), 0);
}

void SysInfoTest::codePageDecodesStoredBytesWhole_data()
{
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QString>("directory");

    // in a multi-byte code page a character takes more than one of the buffer's bytes
    QTest::newRow("Japanese, 932") << QByteArray("windows-932") << QStringLiteral("C:\\\u30c4\u30fc\u30eb\\\u60c5\u5831");
    QTest::newRow("Chinese, 936") << QByteArray("windows-936") << QStringLiteral("C:\\\u7cfb\u7edf\u4fe1\u606f");
    QTest::newRow("UTF-8, 65001") << QByteArray("UTF-8") << QStringLiteral("C:\\Syst\u00e8me \u60c5\u5831");
    QTest::newRow("Western, 1252") << QByteArray("windows-1252") << QStringLiteral("C:\\Outils \u20ac\u00e9");
}

// Stores the directory in the given code page and expects the same text back from GetKeyValue,
// then expects StartSysInfo to launch the program under its name encoded in that page again.
void SysInfoTest::codePageDecodesStoredBytesWhole()
{
    QFETCH(QByteArray, codePage);
    QFETCH(QString, directory);

    const Platform::CodePage page(codePage);
    RecordingRegistry registry;
    registry.values.SetString(HkeyLocalMachine, LocationKey, "MSINFO", page.FromText(directory));
    RecordingLauncher launcher;
    const std::string program = page.FromText(directory + QStringLiteral("\\MSINFO32.EXE"));
    // Keyed by the encoded bytes, so the file is found only if the name is encoded with the same
    // code page.
    launcher.files.insert(program);
    frmAbout about(registry, launcher, nullptr, page);
    MessageCatcher catcher;

    QString KeyVal;
    QCOMPARE(about.GetKeyValue(HkeyLocalMachine, QString::fromLatin1(LocationKey), QStringLiteral("MSINFO"), KeyVal),
             frmAbout::KeyValueRead::Found);
    QCOMPARE(KeyVal, directory);
    about.StartSysInfo();
    // Compares raw bytes, since Names would read them as UTF-8 and garble the other code pages.
    QVERIFY(launcher.launched == std::vector<std::string>{program});
    QCOMPARE(catcher.messages, QStringList{});
}

QTEST_MAIN(SysInfoTest)
#include "sysinfo_test.moc"
