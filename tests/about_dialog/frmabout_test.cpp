/*
 * Checks the About dialog as a user meets it: its layout, focus order, ways of closing, System
 * Info button, painted parts and accessible names. Each test that needs a dialog builds an Opened,
 * which holds a registry in memory, a recording launcher and the dialog over them, and then calls
 * Show before sending keys or clicks. Message boxes go to a catcher made afresh for each test, and
 * cleanup fails a test that leaves a message untaken. Pixel values assume 15 twips a pixel, which
 * initTestCase checks first.
 */
#include "frmabout.h"
#include "iconpicture.h"
#include "memoryregistry.h"
#include "messagecatcher.h"
#include "recordinglauncher.h"
#include "twips.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>

namespace {

const std::string Tool = "/usr/bin/sysinfo-tool";

// One dialog over an in-memory registry, shown and active.
struct Opened {
    // An installed tool has to be in two places, the registry value that names it and the
    // launcher's set of files. Without it both stay empty, which is the case of a system with no
    // tool.
    explicit Opened(bool toolInstalled = true)
    {
        if (toolInstalled) {
            registry.SetString(Platform::HkeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", Tool);
            launcher.files.insert(Tool);
        }
        about = std::make_unique<frmAbout>(registry, launcher);
    }

    // Waits for the window to be active and not just visible, because the tests go on to read the
    // focus and send keys. False means it did not become active in time, so callers wrap it in
    // QVERIFY. It can be called again on a dialog that was closed or hidden.
    bool Show()
    {
        about->show();
        about->activateWindow();
        return QTest::qWaitForWindowActive(about.get());
    }

    // Finds a child by type and object name, and gives null when either does not match.
    template <typename T>
    T* Child(const char* name) const
    {
        return about->findChild<T*>(QLatin1String(name));
    }

    // sends a key to the dialog's focused control, as the keyboard would
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // With no focused control the key goes to the dialog itself.
        QWidget* target = about->focusWidget() ? about->focusWidget() : about.get();
        QTest::keyClick(target, key, modifiers);
    }

    // the control that has, or on activation gets, the keyboard focus
    QString FocusName() const
    {
        return about->focusWidget() ? about->focusWidget()->objectName() : QString();
    }

    // The registry and the launcher are declared before the dialog, so they are destroyed after it
    // and outlive the object built over them.
    Platform::MemoryRegistry registry;
    RecordingLauncher launcher;
    std::unique_ptr<frmAbout> about;
};

using Action = std::function<void(Opened&)>;

// Same size and colours, whatever colour-space tags the images carry.
bool SamePixels(const QImage& a, const QImage& b)
{
    // Sizes are compared first, so that the loops below read b only at places it has.
    if (a.size() != b.size())
        return false;
    // Reading each pixel as a colour lets an image with a palette be compared with one that stores
    // its colours directly.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixelColor(x, y) != b.pixelColor(x, y))
                return false;
    return true;
}

}  // namespace

// Lets an Action be stored in a test data column and fetched again by QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Action)

class FrmAboutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shouldLayOutControlsInTwips_data();
    void shouldLayOutControlsInTwips();
    void shouldOpenAtDesignedPlaceWithFixedFrame();
    void shouldCloseAsOkDoes_data();
    void shouldCloseAsOkDoes();
    void enterOnSysInfoPressesSysInfo();
    void shouldFocusOkEachTimeShown();
    void tabShouldVisitOkIconSysInfo();
    void systemInfoLeavesDialogOpen_data();
    void systemInfoLeavesDialogOpen();
    void separatorReadsAsOneEtchedLine();
    void iconShowsSixteenColourPictureAndFocus();
    void readerMeetsEveryPartByName();

private:
    // answers every message box at once; a test takes the messages it expects
    std::unique_ptr<MessageCatcher> catcher;
};

// Runs once before the other tests. If it fails, Qt Test runs none of them, so a different
// resolution shows up as one clear failure and not as many wrong pixels.
void FrmAboutTest::initTestCase()
{
    // the expected pixels below are for 15 twips a pixel
    QCOMPARE(Platform::TwipsPerPixel(), 15.0);
}

void FrmAboutTest::init()
{
    catcher = std::make_unique<MessageCatcher>();
}

// Runs after every test and every data row. A test that expects a message must therefore empty the
// list itself, as systemInfoLeavesDialogOpen does.
void FrmAboutTest::cleanup()
{
    // a message nobody expected fails the test that showed it
    QCOMPARE(catcher->messages, QStringList());
    catcher.reset();
}

void FrmAboutTest::shouldLayOutControlsInTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("black");

    // each laid out in twips, here at 15 twips a pixel: lblTitle's (1050, 240, 3885, 480) is (70, 16, 259, 32)
    QTest::newRow("lblTitle") << "lblTitle" << QRect(70, 16, 259, 32) << "Delaunay Triangulation" << true;
    // The version line is the one label whose row says false, so its text colour is not compared.
    QTest::newRow("lblVersion") << "lblVersion" << QRect(70, 52, 259, 15) << "Version: Non-Constrained" << false;
    QTest::newRow("lblDescription") << "lblDescription" << QRect(70, 80, 259, 22)
                                    << "Triangulation by Bowyer\u2013Watson incremental insertion." << true;
    QTest::newRow("Label1") << "Label1" << QRect(70, 104, 259, 22)
                            << "Written in C++ by the Triangulate developers." << true;
    // 1080, 2280, 1245 and 345 twips are 72, 152, 83 and 23 pixels
    QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(72, 152, 83, 23) << "&System Info..." << false;
    QTest::newRow("cmdOK") << "cmdOK" << QRect(216, 152, 84, 23) << "OK" << false;
}

void FrmAboutTest::shouldLayOutControlsInTwips()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QFETCH(QString, caption);
    QFETCH(bool, black);

    Opened opened;
    QVERIFY(opened.Show());
    // The converted name is a temporary that lasts until the end of this statement, which is long
    // enough for the lookup.
    auto* control = opened.Child<QWidget>(name.toLatin1().constData());
    QVERIFY(control);
    QCOMPARE(control->geometry(), pixels);
    // Whatever is not a label is taken to be a push button, so each row has to name one or the
    // other.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        // the caption is never cut off at the label's edge
        QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(caption) <= label->width());
        if (black)
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    } else {
        QCOMPARE(qobject_cast<QPushButton*>(control)->text(), caption);
    }
}

void FrmAboutTest::shouldOpenAtDesignedPlaceWithFixedFrame()
{
    Opened opened;
    QVERIFY(opened.Show());
    frmAbout& about = *opened.about;
    // The primary screen's corner need not be at (0, 0) on a desktop with several screens, so the
    // expected place is shifted by it.
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    // (2340, 1935) twips from the screen's corner, 5730 by 2850 twips: 382 by 190 pixels at (156, 129)
    const QRect designed = QRect(156, 129, 382, 190).translated(origin);

    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Triangulation"));
    QCOMPARE(about.geometry(), designed);
    // An equal minimum and maximum are what hold the size fixed; the hint flag checked below
    // concerns the frame.
    QCOMPARE(about.minimumSize(), designed.size());
    QCOMPARE(about.maximumSize(), designed.size());
    QVERIFY(!about.isModal());
    const Qt::WindowFlags flags = about.windowFlags();
    // Qt::Dialog contains the bit of Qt::Window, so the window type is compared as a whole and not
    // tested as a single flag.
    QCOMPARE(about.windowType(), Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // moved, closed and opened again, it is back where it was designed to open
    about.move(about.pos() + QPoint(40, 30));
    about.close();
    // The size was fixed all along; what this comparison adds is that the move by (40, 30) has
    // been undone.
    QVERIFY(opened.Show());
    QCOMPARE(about.geometry(), designed);
}

// Each row is one way to leave the dialog, run on a new one that has just been shown with the
// focus on cmdOK. All of them are held to the same result by shouldCloseAsOkDoes.
void FrmAboutTest::shouldCloseAsOkDoes_data()
{
    QTest::addColumn<Action>("action");
    QTest::newRow("OK clicked") << Action([](Opened& o) {
        QTest::mouseClick(o.Child<QPushButton>("cmdOK"), Qt::LeftButton, {}, QPoint(10, 10));
    });
    QTest::newRow("Esc") << Action([](Opened& o) { o.Press(Qt::Key_Escape); });
    QTest::newRow("Enter") << Action([](Opened& o) { o.Press(Qt::Key_Return); });
    QTest::newRow("keypad Enter") << Action([](Opened& o) { o.Press(Qt::Key_Enter, Qt::KeypadModifier); });
    // One Tab leads from cmdOK to the icon, which is no button, so Enter there must still count as
    // OK. A failed comparison inside the lambda is recorded but returns only from the lambda, so
    // the test goes on.
    QTest::newRow("Enter on the icon") << Action([](Opened& o) {
        o.Press(Qt::Key_Tab);
        QCOMPARE(o.FocusName(), QStringLiteral("picIcon"));
        o.Press(Qt::Key_Return);
    });
    // Here the focus is on the other button, and Esc must still press OK and launch nothing.
    QTest::newRow("Esc on System Info") << Action([](Opened& o) {
        o.Child<QPushButton>("cmdSysInfo")->setFocus();
        o.Press(Qt::Key_Escape);
    });
    // Closing the window directly, with no key or click on a button, is also expected to emit OK's
    // clicked signal.
    QTest::newRow("close box") << Action([](Opened& o) { o.about->close(); });
}

void FrmAboutTest::shouldCloseAsOkDoes()
{
    QFETCH(Action, action);
    Opened opened;
    QVERIFY(opened.Show());
    // Connected before the action runs, so that no click is missed.
    QSignalSpy okPressed(opened.Child<QPushButton>("cmdOK"), &QPushButton::clicked);

    action(opened);

    // Polls for a while, since the dialog need not be hidden yet when the action returns.
    QTRY_VERIFY(!opened.about->isVisible());
    // Exactly one: none would mean the dialog closed without OK, and two that pressing OK and
    // closing set each other off.
    QCOMPARE(okPressed.count(), 1);
    QVERIFY(opened.launcher.launched.empty());
    // The same object must open again, so closing may hide the dialog but not destroy it.
    QVERIFY(opened.Show());
}

// The counterpart of the Enter rows above: on a focused button Enter presses that button and
// leaves the default one alone.
void FrmAboutTest::enterOnSysInfoPressesSysInfo()
{
    Opened opened;
    QVERIFY(opened.Show());
    QSignalSpy okPressed(opened.Child<QPushButton>("cmdOK"), &QPushButton::clicked);
    // From cmdOK the first Tab reaches picIcon and the second cmdSysInfo.
    opened.Press(Qt::Key_Tab);
    opened.Press(Qt::Key_Tab);
    QCOMPARE(opened.FocusName(), QStringLiteral("cmdSysInfo"));

    opened.Press(Qt::Key_Return);

    QCOMPARE(opened.launcher.launched, std::vector<std::string>{Tool});
    QCOMPARE(okPressed.count(), 0);
    QVERIFY(opened.about->isVisible());
}

void FrmAboutTest::shouldFocusOkEachTimeShown()
{
    Opened opened;
    QVERIFY(opened.Show());
    QCOMPARE(opened.FocusName(), QStringLiteral("cmdOK"));
    opened.Child<QPushButton>("cmdSysInfo")->setFocus();
    // Hides the dialog without a close event, which would count as pressing OK, and leaves the
    // focus on cmdSysInfo. The next Show therefore has to move it back to cmdOK.
    opened.about->hide();

    QVERIFY(opened.Show());
    QCOMPARE(opened.FocusName(), QStringLiteral("cmdOK"));
}

void FrmAboutTest::tabShouldVisitOkIconSysInfo()
{
    Opened opened;
    QVERIFY(opened.Show());
    QStringList forward{opened.FocusName()};
    // Three steps through three controls come back to the start, so the list holds four names and
    // the first equals the last. This also proves that no other control takes part.
    for (int i = 0; i < 3; ++i) {
        opened.Press(Qt::Key_Tab);
        forward << opened.FocusName();
    }
    QCOMPARE(forward, (QStringList{"cmdOK", "picIcon", "cmdSysInfo", "cmdOK"}));

    QStringList backward{opened.FocusName()};
    for (int i = 0; i < 3; ++i) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        opened.Press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward << opened.FocusName();
    }
    QCOMPARE(backward, (QStringList{"cmdOK", "cmdSysInfo", "picIcon", "cmdOK"}));
}

void FrmAboutTest::systemInfoLeavesDialogOpen_data()
{
    QTest::addColumn<bool>("toolInstalled");
    QTest::newRow("tool installed") << true;
    QTest::newRow("tool absent") << false;
}

// With the tool installed a click gives one launch and no message; without it, no launch and one
// message. The dialog stays open either way.
void FrmAboutTest::systemInfoLeavesDialogOpen()
{
    QFETCH(bool, toolInstalled);
    Opened opened(toolInstalled);
    QVERIFY(opened.Show());

    QTest::mouseClick(opened.Child<QPushButton>("cmdSysInfo"), Qt::LeftButton, {}, QPoint(10, 10));

    QCOMPARE(opened.launcher.launched.size(), toolInstalled ? 1u : 0u);
    // Takes the messages out while counting them, so that cleanup finds an empty list.
    QCOMPARE(std::exchange(catcher->messages, {}).size(), toolInstalled ? 0 : 1);
    QVERIFY(opened.about->isVisible());
}

void FrmAboutTest::separatorReadsAsOneEtchedLine()
{
    Opened opened;
    QVERIFY(opened.Show());
    // Taken from the dialog as drawn, so the coordinates below count from the top left of its
    // client area.
    const QImage image = opened.about->grab().toImage();
    const QColor background = opened.about->palette().color(QPalette::Window);
    // 2040 twips down, at 150, 2800 and 5600 twips across
    const int y = 136;

    // The three columns are 150 / 15 = 10, 2800 / 15 = 186.67 rounded to 187, and 5600 / 15 =
    // 373.33 rounded to 373; the row is 2040 / 15 = 136. From row 135 to 138 each column must read
    // background, grey, white, background, so the line is exactly two pixels thick.
    for (const int x : {10, 187, 373}) {
        QCOMPARE(image.pixelColor(x, y - 1), background);
        QCOMPARE(image.pixelColor(x, y), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(x, y + 1), QColor(255, 255, 255));
        QCOMPARE(image.pixelColor(x, y + 2), background);
    }
    // the grey stroke starts further left, at 90 twips; the white one ends
    // further right, before 5669 twips (377.93 pixels, rounded to 378)
    QCOMPARE(image.pixelColor(6, y), QColor(128, 128, 128));
    // At 90 / 15 = 6 pixels the grey stroke has begun, while the white one below it has not.
    QCOMPARE(image.pixelColor(6, y + 1), background);
    // Pixel 377 is the last white one, so the end at 378 is not itself drawn.
    QCOMPARE(image.pixelColor(377, y + 1), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(378, y + 1), background);
}

void FrmAboutTest::iconShowsSixteenColourPictureAndFocus()
{
    const QImage icon(QStringLiteral(":/icons/triangulate-32.png"));
    QCOMPARE(icon.size(), QSize(32, 32));
    // The palette is checked in the file itself, because the grabbed widget no longer carries one.
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() > 0 && icon.colorCount() <= 16);

    Opened opened;
    QVERIFY(opened.Show());
    auto* picIcon = opened.Child<IconPicture>("picIcon");
    QVERIFY(picIcon);
    QCOMPARE(picIcon->focusPolicy(), Qt::TabFocus);
    // 240 twips from the left and from the top
    QCOMPARE(picIcon->pos(), QPoint(16, 16));
    // The widget may be larger than the picture but not smaller, or the copy below would reach
    // outside it.
    QVERIFY(picIcon->width() >= 32 && picIcon->height() >= 32);

    // Taken while cmdOK has the focus, so it shows the icon without a focus mark.
    const QImage unfocused = picIcon->grab().toImage();
    // The picture is expected in the middle of the widget: in one 36 pixels wide it would start at
    // (36 - 32) / 2 = 2.
    const QPoint offset((picIcon->width() - 32) / 2, (picIcon->height() - 32) / 2);
    QVERIFY(SamePixels(unfocused.copy(QRect(offset, QSize(32, 32))), icon.convertToFormat(QImage::Format_ARGB32)));

    opened.Press(Qt::Key_Tab);
    QCOMPARE(opened.FocusName(), QStringLiteral("picIcon"));
    // Any visible change will do; how the focus is marked is left open.
    QVERIFY(!SamePixels(picIcon->grab().toImage(), unfocused));
}

void FrmAboutTest::readerMeetsEveryPartByName()
{
    Opened opened;
    QVERIFY(opened.Show());
    // Asks for the same interface that a screen reader would be given for the dialog.
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(opened.about.get());
    QVERIFY(dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("About Triangulation"));

    // the separator is painted, so it leaves no unnamed parts in the tree
    QStringList parts;
    // Each child becomes one string of object name, role number, accessible name and focusable
    // state, so a failed comparison shows the whole part at once.
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* part = dialog->child(i);
        const QString name = part->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(part->object()->objectName()));
        parts << part->object()->objectName() + QLatin1Char(' ') + QString::number(part->role()) + QLatin1Char(' ')
                + name + (part->state().focusable ? QStringLiteral(", focusable") : QString());
    }
    // Builds an expected entry in exactly the form the loop above writes, so a change to one has
    // to be made to the other.
    const auto part = [](const char* name, QAccessible::Role role, const char* text, bool focusable = false) {
        return QLatin1String(name) + QLatin1Char(' ') + QString::number(role) + QLatin1Char(' ')
            + QString::fromUtf8(text) + (focusable ? QStringLiteral(", focusable") : QString());
    };
    // The lists must agree in order and length, so an additional child fails the test too. The
    // button's name comes without its mnemonic mark: "&System Info..." is announced as "System
    // Info...".
    QCOMPARE(parts, (QStringList{
                        part("picIcon", QAccessible::Graphic, "Triangulate icon", true),
                        // a reader opening the dialog reads lines of three words or more: the
                        // title line, of two, carries the version line, of two as well
                        part("lblTitle", QAccessible::StaticText,
                             "Delaunay Triangulation. Version: Non-Constrained."),
                        part("lblVersion", QAccessible::StaticText, "Version: Non-Constrained"),
                        part("lblDescription", QAccessible::StaticText,
                             "Triangulation by Bowyer\u2013Watson incremental insertion."),
                        part("Label1", QAccessible::StaticText, "Written in C++ by the Triangulate developers."),
                        part("cmdSysInfo", QAccessible::Button, "System Info...", true),
                        part("cmdOK", QAccessible::Button, "OK", true),
                    }));
}

QTEST_MAIN(FrmAboutTest)
#include "frmabout_test.moc"
