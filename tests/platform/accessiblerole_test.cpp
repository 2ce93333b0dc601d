#include <utility>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include "accessibilityevents.h"
#include "accessiblerole.h"

namespace {
QList<QStringList>* told = nullptr;
}

class Described : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// What a screen reader reads of a widget given a role and a description, and
// when it is told that the description changed.
class AccessibleRoleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Platform::SetAccessibleRole("Described", QAccessible::Canvas); }
    void descriptionReadAtOnceToldAsItChangesOrOnceChangesPause();
    void readTextReplacedWholeAndToldAtOnce();
    void lineBroughtUpToDateOnceTheDescriptionIsTold();
};

void AccessibleRoleTest::descriptionReadAtOnceToldAsItChangesOrOnceChangesPause()
{
    Described widget;
    Platform::Describe(&widget, QStringLiteral("Before it shows."));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(QAccessible::queryAccessibleInterface(&widget)->role(), QAccessible::Canvas);
    QCOMPARE(Heard(&widget, QAccessible::Description), QStringLiteral("Before it shows."));

    AccessibilityEvents heard;
    Platform::Describe(&widget, QStringLiteral("At 1, 1."));
    Platform::Describe(&widget, QStringLiteral("At 2, 1."));
    // whoever asks reads the last at once
    QCOMPARE(Heard(&widget, QAccessible::Description), QStringLiteral("At 2, 1."));
    if (!Platform::DescriptionToldAfterAPause) {
        QCOMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), (QStringList{"At 1, 1.", "At 2, 1."}));
        return;
    }
    // told once the changes pause, the last alone, never sooner
    QElapsedTimer since;
    since.start();
    QCoreApplication::processEvents();
    QCOMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), QStringList());
    QTRY_COMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), QStringList{"At 2, 1."});
    QVERIFY2(since.elapsed() >= Platform::DescriptionPause * 9 / 10, qPrintable(QString::number(since.elapsed())));
    // the same again is no change
    Platform::Describe(&widget, QStringLiteral("At 2, 1."));
    QTest::qWait(Platform::DescriptionPause * 2);
    QCOMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), QStringList{"At 2, 1."});
}

void AccessibleRoleTest::readTextReplacedWholeAndToldAtOnce()
{
    Described plain;
    // a widget given no text to read has no text to offer
    QVERIFY(!QAccessible::queryAccessibleInterface(&plain)->textInterface());

    Described widget;
    Platform::SetReadText(&widget, QStringLiteral("Before it shows."));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&widget)->textInterface();
    QVERIFY(text);
    QCOMPARE(ReadText(&widget), QStringLiteral("Before it shows."));
    QCOMPARE(text->text(7, 10), QStringLiteral("it "));
    QCOMPARE(text->characterCount(), 16);
    // nothing to select or to move through
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), 0);

    // each change told at once, however fast they come, as the whole old text replaced by the new
    QList<QStringList> replaced;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (event->type() == QAccessible::TextUpdated) {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            told->append({QString::number(update->changePosition()), update->textRemoved(), update->textInserted()});
        }
    });
    told = &replaced;
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    Platform::SetReadText(&widget, QStringLiteral("At 1, 1."));
    Platform::SetReadText(&widget, QStringLiteral("At 2, 1."));
    // the same again is no change
    Platform::SetReadText(&widget, QStringLiteral("At 2, 1."));
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QCOMPARE(replaced, (QList<QStringList>{{"0", "Before it shows.", "At 1, 1."}, {"0", "At 1, 1.", "At 2, 1."}}));
    QCOMPARE(ReadText(&widget), QStringLiteral("At 2, 1."));
}

namespace {
// what the next key or press changes, described and read alike, as the program does
void Change(QWidget* widget, const QString& state)
{
    Platform::Describe(widget, state);
    Platform::SetReadText(widget, state);
}
}  // namespace

void AccessibleRoleTest::lineBroughtUpToDateOnceTheDescriptionIsTold()
{
    if (!Platform::DescriptionToldAfterAPause)
        QSKIP("where the description is told at once, the text's change brings the line up to date");
    Described widget;
    Change(&widget, QStringLiteral("Before it shows."));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&widget)->textInterface();
    AccessibilityEvents heard;
    const auto told = [&](QAccessible::Event type) { return heard.Announced(&widget, type).size(); };
    constexpr int Caught = (Platform::DescriptionPause + Platform::LineCatchUpPause) * 2;

    // a part without the focus has no line to bring up to date
    Change(&widget, QStringLiteral("Unfocused."));
    QTRY_COMPARE_WITH_TIMEOUT(heard.Announced(&widget, QAccessible::DescriptionChanged), QStringList{"Unfocused."},
                              Caught);
    QTest::qWait(Platform::LineCatchUpPause * 3 / 2);
    QCOMPARE(told(QAccessible::TextSelectionChanged) + told(QAccessible::TextCaretMoved), 0);
    widget.setFocusPolicy(Qt::StrongFocus);
    widget.activateWindow();
    widget.setFocus();
    QTRY_VERIFY(widget.hasFocus());

    // after a key that moves a caret in a text: the selection told as changed, once the
    // description has been told and the catch-up's time has passed, and the caret left alone
    int caret = text->cursorPosition();
    QElapsedTimer since;
    since.start();
    QTest::keyClick(&widget, Qt::Key_Left, Qt::ShiftModifier);
    Change(&widget, QStringLiteral("At 1, 1."));
    QTRY_COMPARE_WITH_TIMEOUT(told(QAccessible::TextSelectionChanged), 1, Caught);
    QVERIFY2(since.elapsed() >= (Platform::DescriptionPause + Platform::LineCatchUpPause) * 9 / 10,
             qPrintable(QString::number(since.elapsed())));
    QCOMPARE(heard.Announced(&widget, QAccessible::DescriptionChanged), (QStringList{"Unfocused.", "At 1, 1."}));
    QCOMPARE(told(QAccessible::TextCaretMoved), 0);
    QCOMPARE(text->cursorPosition(), caret);

    // after any other key the caret moves, each time to another place in the text
    qsizetype moves = 0;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> others[] = {
        {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_I, Qt::NoModifier}, {Qt::Key_PageDown, Qt::ControlModifier}};
    for (const auto& [key, held] : others) {
        QTest::keyClick(&widget, key, held);
        Change(&widget, QStringLiteral("At %1, 1.").arg(key));
        ++moves;
        QTRY_COMPARE_WITH_TIMEOUT(told(QAccessible::TextCaretMoved), moves, Caught);
        QVERIFY2(text->cursorPosition() != caret, qPrintable(QString::number(caret)));
        caret = text->cursorPosition();
        QVERIFY(caret >= 0 && caret < text->characterCount());
    }
    QCOMPARE(told(QAccessible::TextSelectionChanged), 1);

    // the pointer's first button as the keys that move a caret, its others as the other keys
    QTest::mouseClick(&widget, Qt::LeftButton);
    Change(&widget, QStringLiteral("At 2, 2."));
    QTRY_COMPARE_WITH_TIMEOUT(told(QAccessible::TextSelectionChanged), 2, Caught);
    QCOMPARE(told(QAccessible::TextCaretMoved), 3);
    QCOMPARE(text->cursorPosition(), caret);
    QTest::mouseClick(&widget, Qt::RightButton);
    Change(&widget, QStringLiteral("At 3, 3."));
    QTRY_COMPARE_WITH_TIMEOUT(told(QAccessible::TextCaretMoved), 4, Caught);
    QCOMPARE(told(QAccessible::TextSelectionChanged), 2);
    QVERIFY(text->cursorPosition() != caret);
}

QTEST_MAIN(AccessibleRoleTest)
#include "accessiblerole_test.moc"
