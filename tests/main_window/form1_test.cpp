#include <QAction>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <tuple>

#include "accessibilityevents.h"
#include "accessiblerole.h"
#include "drawingcheck.h"
#include "form1.h"
#include "insertionfacts.h"
#include "keylist.h"
#include "messagecatcher.h"
#include "methodfacts.h"
#include "module1.h"
#include "picture1.h"
#include "twips.h"

namespace {

// Compared whole with the caught message, so it has to match the window's wording character for
// character. It is the refusal for a full triangle table; the one for a full point table has its
// own text in pressPastFullTableIsRefused.
const QString RepeatedPointsRefusal = QStringLiteral(
    "Points entered more than once at the same place multiply the triangles; "
    "the drawing can hold no more, so the point was not added.");

// A position on the surface given in twips, as a pixel of the widget.
QPoint WidgetPixel(const Picture1* picture, int x, int y)
{
    // The integer division drops what is left of a pixel: Y 2500 becomes pixel 166, which the
    // window stores as 2490 twips, not 2500. Adding the corner of contentsRect, (2, 2), skips the
    // border, so twips (0, 0) is widget pixel (2, 2).
    return picture->contentsRect().topLeft() + QPoint(x / 15, y / 15);
}

// keys pressed in the drawing area before the one a test is about
using KeyMoves = QList<QPair<Qt::Key, Qt::KeyboardModifiers>>;

// what F1 says of the keys
const QString Keys = QStringLiteral("Arrow keys move the position by a pixel, with Shift by ten; Space or Return adds "
                                    "a point there; Page Down and Page Up outline the next or previous triangle; I "
                                    "replays the construction from its last insertion, Page Down and Page Up stepping "
                                    "through it and on into the insertions before and after; Ctrl+Page Down and "
                                    "Ctrl+Page Up go to the next or previous insertion; Home and End go to the first or "
                                    "last insertion; A plays the construction from its first insertion, a step a second, "
                                    "and pauses and plays on; + and - play faster or slower; C previews a "
                                    "point at the position; S shows the super-triangle and the gaps it leaves; P marks "
                                    "every point; E shows every circle and flags what breaks the empty-circle rule; "
                                    "T outlines the triangle that holds the position, with its circle, following the "
                                    "arrows; Tab and Shift+Tab step through the triangles, edges, gaps and points a "
                                    "view shows, naming each; Escape ends these; F1 shows and says these keys, and "
                                    "closes them again.");

// A pacer the test advances itself.
struct FakePacer : Pacer {
    int interval = 0;
    bool running = false;
    std::function<void()> tick;
    void Start(int milliseconds, std::function<void()> given) override
    {
        interval = milliseconds;
        tick = std::move(given);
        running = true;
    }
    void Stop() override { running = false; }
    // the pause ends
    void Elapse()
    {
        if (running)
            tick();
    }
};

// Whether a pixel within one of p has the colour.
bool Near(const QImage& image, QPointF p, const QColor& colour)
{
    for (int y = int(p.y()) - 1; y <= int(p.y()) + 1; ++y)
        for (int x = int(p.x()) - 1; x <= int(p.x()) + 1; ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Four points around a fifth, in twips: inserting the fifth removes the two
// triangles on the diagonal from 100, 100 to 320, 280 pixels and fans the four
// sides of their quadrilateral.
const std::pair<int, int> AroundAFifth[] = {{1500, 1500}, {4500, 1200}, {4800, 4200}, {1200, 4500}, {2200, 3800}};

// The insertion and step of the replay that the description names.
QPair<int, int> ReplayPlace(const QString& description)
{
    static const QRegularExpression place(QStringLiteral("Insertion (\\d+) of \\d+: .* Step (\\d) of 5: "));
    const QRegularExpressionMatch m = place.match(description);
    return m.hasMatch() ? qMakePair(m.captured(1).toInt(), m.captured(2).toInt()) : qMakePair(0, 0);
}

// Places on the circle, in pixels of the white area, inside it and clear of
// the keyboard's cross, the caption band and the regions given.
QList<QPointF> OnCircle(const Module1::TriangleFacts& circle, const Picture1* picture, const QList<QPolygonF>& regions)
{
    const QRect band = picture->captionArea().value_or(QRect()).translated(-picture->contentsRect().topLeft());
    QList<QPointF> places;
    for (int degrees = 0; degrees < 360 && circle.hasCircle; degrees += 5) {
        const double a = degrees * std::numbers::pi / 180;
        const QPointF p = QPointF(circle.centreX + circle.radius * std::cos(a), circle.centreY + circle.radius * std::sin(a)) / 15;
        const bool clear = QLineF(p, picture->keyPosition()).length() > 14 && p.x() > 2 && p.y() > 2 && p.x() < 446
                        && p.y() < 326 && !band.adjusted(-3, -3, 3, 3).contains(p.toPoint())
                        && std::none_of(regions.begin(), regions.end(),
                                        [&](const QPolygonF& r) { return r.containsPoint(p, Qt::OddEvenFill); });
        if (clear)
            places << p;
    }
    return places;
}

// The length in the parameter's type ties the check to the table: std::to_array gives an array of
// exactly the table's length, so a table of another size stops the callers from compiling until
// this number follows.
bool SamePoints(const std::array<Module1::PointRec, 501>& before)
{
    // Takes its length from the snapshot and compares entry by entry, the unused ones included, so
    // a refused point left behind in the slot after the last one is noticed too.
    return std::equal(before.begin(), before.end(), Module1::PointTable);
}

}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test function, and again for every row of a table, with cleanup after it;
    // so rows don't see each other's points, and a test may count on the first free point being
    // number 1.
    void init();
    void cleanup();

    void startsWithOnlyTheInstruction();
    void layoutFollowsTwips();
    void iconsAreBuiltIn();
    void onlyPictureTakesFocus();
    void accessKeysReachTheMenus();
    void threePressesDrawOneTriangle();
    void everyButtonAddsPoint_data();
    void everyButtonAddsPoint();
    void fractionalPositionRoundsHalfToEven();
    void pressesAddOnlyInsideTheWhiteArea_data();
    void pressesAddOnlyInsideTheWhiteArea();
    void readerHearsWhatTheLabelsShow();
    void menusKeepTheirNames();
    void keyHelpReadsALineAtATime();
    void pointsOnOneLineLeaveSurfaceBlank();
    void coincidentPointsShowOneMessagePerPress();
    void doubleClickEntersPointTwice();
    void pressAtAnEarlierPointSaysSoAndAddsIt();
    void drawingSurvivesHideShowAndRepaint();
    void pressPastFullTableIsRefused_data();
    void pressPastFullTableIsRefused();
    void overflowingTriangulationIsRefused_data();
    void overflowingTriangulationIsRefused();
    void keyPressStoresWhatAMousePressStores_data();
    void keyPressStoresWhatAMousePressStores();
    void positionStopsAtEachBorder_data();
    void positionStopsAtEachBorder();
    void crossAndFrameOnlyWhileTheKeyboardIsInUse();
    void crossAndFrameShowWhereTheKeyboardIsInUse_data();
    void crossAndFrameShowWhereTheKeyboardIsInUse();
    void exploringSpeaksEachStep_data();
    void exploringSpeaksEachStep();
    void exploringLeavesTheTablesAndEscapeThePixels();
    void exploredTriangleShowsTheCircleTested();
    void replayShowsEachStepAndLeavesTheTables();
    void replayStepsDrawWhatTheySay();
    void replaySaysWhereRoundingDecidedATie();
    void replayGoesThroughTheWholeConstruction();
    void playStepsAtItsPaceAndStops();
    void viewsEndOnANewPointAndOnAMousePress();
    void everyViewLeavesTheTablesAndEscapeThePixels();
    void circlesViewFlagsWhatBreaksTheRule();
    void pointsOnOneLineShowWhenMarked();
    void circlesViewOutlinesFlatTriangles();
    void circlesViewSaysOnlyWhatHolds_data();
    void circlesViewSaysOnlyWhatHolds();
    void superTriangleViewZoomsOutToItsCorners();
    void superTriangleViewShowsWhyAHullTriangleIsMissing();
    void previewIsTheInsertionSpaceThenMakes();
    void previewDrawsItsCirclesOverTheDrawing();
    void keysWorkWhileAboutIsOpen();
    void readerMeetsTheControlsInVisualOrder();

private:
    // Sends a press and a release straight to the drawing area, with x and y in twips. As the
    // event does not pass through the window, a test of the delivery itself has to use the
    // window's handle, as doubleClickEntersPointTwice does.
    void click(int x, int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(picture, button, modifiers, WidgetPixel(picture, x, y));
    }
    // Renders the area inside the border only, 445 by 325 pixels. Image pixel (0, 0) is therefore
    // twips (0, 0), and the pixel numbers in the tests need no offset, unlike the widget pixels
    // given to QTest::mouseClick.
    QImage surfaceImage() const { return picture->grab(picture->contentsRect()).toImage(); }
    QString points() const { return form->findChild<QLabel*>("lblPoints")->text(); }
    QString tris() const { return form->findChild<QLabel*>("lblTris")->text(); }
    // The hidden partner of the labels: what the window says beyond their captions is sent as
    // events of this widget, so the tests filter the heard events by it.
    QObject* announcer() const { return form->findChild<QWidget*>("announcement"); }
    // Each round is a full press and release, so repeated steps count as separate key strokes and
    // not as a key held down, which the window treats differently.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(picture, key, modifiers);
    }
    // one step of a table's sequence: a key by its name, a click inside the
    // white area or on its border, or the About dialog opened over the window
    void step(const QString& name);
    // the pixels neither white nor black, which only the keyboard and exploring paint
    static int coloured(const QImage& image)
    {
        // A result of 0 means that neither the cross, the frame nor a view is painted. It also
        // counts any grey, so it relies on the plain drawing being in pure black and white.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c != Qt::white && c != Qt::black;
            }
        return count;
    }

    // Owns the window and through it every widget the tests look up. Cleanup ends it before the
    // catcher.
    std::unique_ptr<Form1> form;
    std::unique_ptr<MessageCatcher> catcher;
    // Not owned: a child of form, found anew in init and dangling once cleanup has destroyed the
    // window.
    Picture1* picture = nullptr;
};

// A failure here keeps Qt Test from running any of the test functions, which is right for the
// resolution: at another number of twips per pixel nearly all the expected positions would be off.
void Form1Test::initTestCase()
{
    // the expected pixels below are for 15 twips a pixel
    QCOMPARE(Platform::TwipsPerPixel(), 15.0);
    QApplication::setApplicationName(QStringLiteral("Triangulate"));
}

// The tables are globals that outlive a window, so they are zeroed before the new Form1 is built;
// otherwise points of the previous test would still be in them and the comparisons of whole tables
// would mean nothing.
void Form1Test::init()
{
    std::fill(std::begin(Module1::PointTable), std::end(Module1::PointTable), Module1::PointRec{});
    std::fill(std::begin(Module1::TriangleTable), std::end(Module1::TriangleTable), Module1::TriRec{});
    // In place before the window exists, so that a message shown from the first moment on is
    // collected.
    catcher = std::make_unique<MessageCatcher>();
    form = std::make_unique<Form1>();
    form->show();
    // Drawing and focus are only meaningful once the window system has shown the window.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    picture = form->findChild<Picture1*>("Picture1");
    QVERIFY(picture);
}

// The window goes first, while the catcher still stands, so a message raised during its
// destruction would be collected as well.
void Form1Test::cleanup()
{
    form.reset();
    catcher.reset();
}

// CheckDrawing answers with an empty string when the image is as expected and with a description
// of the difference otherwise; an empty list of lines asks for a blank surface. The same pattern
// is used in the tests below.
void Form1Test::startsWithOnlyTheInstruction()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Triangulate"));
    QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("Click The Pic Box to add points"));
    QCOMPARE(points(), QString());
    QCOMPARE(tris(), QString());
    // The point table is used from index 1, so 1 is the next free place and the number of points
    // is nextPoint() - 1.
    QCOMPARE(form->nextPoint(), std::int16_t{1});
    const QString drawing = CheckDrawing(surfaceImage(), {}, 0);
    QVERIFY2(drawing.isEmpty(), qPrintable(drawing));
}

// Expected sizes are whole pixels of the client area. The order matters: positions are checked at
// the initial size first, then the window is enlarged and the same list is checked again.
void Form1Test::layoutFollowsTwips()
{
    const QWidget* client = form->centralWidget();
    QCOMPARE(client->size(), QSize(469, 379));
    // QRect::bottom() is the last row inside the rectangle, so the client area starts one row
    // after it.
    QCOMPARE(client->geometry().top(), form->menuBar()->geometry().bottom() + 1);

    const QList<std::pair<const char*, QRect>> controls = {
        {"Picture1", QRect(8, 40, 449, 329)},
        {"Label1", QRect(280, 8, 177, 25)},
        {"lblTris", QRect(136, 8, 129, 25)},
        {"lblPoints", QRect(8, 8, 97, 25)},
    };
    for (const auto& [name, rect] : controls) {
        const QWidget* w = form->findChild<QWidget*>(name);
        QVERIFY2(w, name);
        QCOMPARE(w->parentWidget(), client);
        QCOMPARE(w->geometry(), rect);
    }
    // The widget is 449 by 329 with a border two pixels wide on all sides: 449 - 4 = 445 and 329 -
    // 4 = 325. These two numbers fix the last pixel, the centre and the edges used throughout the
    // tests.
    QCOMPARE(picture->contentsRect(), QRect(2, 2, 445, 325));

    // the longest captions fit their labels
    const QList<std::pair<const char*, QString>> captions = {
        {"Label1", QStringLiteral("Click The Pic Box to add points")},
        {"lblTris", QStringLiteral("Triangles: 1000")},
        {"lblPoints", QStringLiteral("Points: 497")},
    };
    // Measured with each label's own font, so a larger font or a longer wording fails here before
    // it is cut off on screen.
    for (const auto& [name, caption] : captions) {
        const QLabel* label = form->findChild<QLabel*>(name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(caption) <= label->contentsRect().width(), name);
    }

    // a larger window moves nothing
    form->resize(form->size() + QSize(200, 150));
    // A resize may take effect only after the event loop has run, so the width is polled until it
    // arrives: 469 + 200 = 669. Comparing the controls earlier could check the old layout.
    QTRY_COMPARE(client->width(), 669);
    for (const auto& [name, rect] : controls)
        QCOMPARE(form->findChild<QWidget*>(name)->geometry(), rect);

    const QList<QAction*> bar = form->menuBar()->actions();
    QCOMPARE(bar.size(), 2);
    const QMenu* file = form->findChild<QMenu*>("mnufile");
    QVERIFY(file);
    QCOMPARE(bar[0], file->menuAction());
    QCOMPARE(file->title(), QStringLiteral("&File"));
    QCOMPARE(file->actions().size(), 1);
    QCOMPARE(file->actions()[0]->objectName(), QStringLiteral("mnuexit"));
    QCOMPARE(file->actions()[0]->text(), QStringLiteral("Exit"));
    QCOMPARE(bar[1]->objectName(), QStringLiteral("mnuabout"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&About"));
    // About sits on the bar as an action without a menu of its own, so choosing it triggers it at
    // once; accessKeysReachTheMenus relies on that.
    QVERIFY(!bar[1]->menu());
}

void Form1Test::iconsAreBuiltIn()
{
    // a window not shown yet has the sizes a title bar shows; once shown, all of them
    const Form1 unshown;
    const QList<QSize> first = unshown.windowIcon().availableSizes();
    QVERIFY(first.contains(QSize(16, 16)));
    QVERIFY(first.contains(QSize(64, 64)));
    // The largest size turns up only some time after the window is shown, so it is waited for,
    // while the small sizes are expected at once.
    QTRY_VERIFY(form->windowIcon().availableSizes().contains(QSize(256, 256)));
    QVERIFY(form->windowIcon().availableSizes().contains(QSize(16, 16)));
}

// With a single widget that takes the focus, every key lands in the drawing area, and Tab has
// nowhere else to go. A new control with a focus policy would break the tests that press Tab.
void Form1Test::onlyPictureTakesFocus()
{
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        // Widgets not visible at the moment are passed over, such as the popup of the File menu.
        if (w->isVisible() && w != picture)
            QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName() + w->metaObject()->className()));
    }
    QCOMPARE(picture->focusPolicy(), Qt::StrongFocus);
    // The window's own idea of its focused child, which holds whether or not the window is active.
    QCOMPARE(form->focusWidget(), picture);
}

// Access keys are handled by the active window, hence the activation and the wait before the first
// key.
void Form1Test::accessKeysReachTheMenus()
{
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QMenu* file = form->findChild<QMenu*>("mnufile");
    AccessibilityEvents heard;
    QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    // a screen reader names the item it lands on; the menu's own name comes as a notification
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy), QStringList{"File"});
    // While a menu is open it is the active popup and takes the keys, so Escape is sent there and
    // not to the window.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());

    // The spy counts the action's signal, so the check does not depend on what the action opens.
    QSignalSpy about(form->findChild<QAction*>("mnuabout"), &QAction::triggered);
    QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(about.count(), 1);
}

// The drawing changes its nature at the third point: two points are shown as small circles, given
// to CheckDrawing as lines of no length, and from the triangle on only sides are expected. In
// pixels the corners are 150 / 15 = 10, 300 / 15 = 20 and 225 / 15 = 15.
void Form1Test::threePressesDrawOneTriangle()
{
    click(150, 150);
    click(300, 150);
    QCOMPARE(points(), QStringLiteral("Points: 2"));
    QCOMPARE(tris(), QStringLiteral("Triangles: 0"));
    // two circles of 20 twips about (10, 10) and (20, 10) pixels
    QString drawing = CheckDrawing(surfaceImage(), {QLineF(10, 10, 10, 10), QLineF(20, 10, 20, 10)}, 2.5);
    QVERIFY2(drawing.isEmpty(), qPrintable(drawing));

    click(225, 300);
    QCOMPARE(points(), QStringLiteral("Points: 3"));
    QCOMPARE(tris(), QStringLiteral("Triangles: 1"));
    drawing = CheckDrawing(surfaceImage(), {QLineF(20, 10, 10, 10), QLineF(10, 10, 15, 20), QLineF(20, 10, 15, 20)}, 1.0);
    QVERIFY2(drawing.isEmpty(), qPrintable(drawing));
}

void Form1Test::everyButtonAddsPoint_data()
{
    // A value's type in a row must be exactly that of its column. A lone Qt::ShiftModifier is a
    // single enum value, so it is wrapped into KeyboardModifiers; two modifiers joined with | have
    // that type already.
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers{};
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers{};
    QTest::newRow("left with shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("right with ctrl and alt") << Qt::RightButton << (Qt::ControlModifier | Qt::AltModifier);
}

void Form1Test::everyButtonAddsPoint()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    click(150, 150, button, modifiers);
    click(300, 150, button, modifiers);
    click(225, 300, button, modifiers);
    // Three presses took the places 1 to 3, so 4 is the next; the third press is then looked up at
    // index 3.
    QCOMPARE(form->nextPoint(), std::int16_t{4});
    QCOMPARE(Module1::PointTable[3].X, 225);
    QCOMPARE(Module1::PointTable[3].Y, 300);
    QCOMPARE(tris(), QStringLiteral("Triangles: 1"));
}

// The two halves are chosen to tell the ways of rounding apart: to even gives 158 and 172, always
// upwards would give 158 and 173, and cutting off 157 and 172.
void Form1Test::fractionalPositionRoundsHalfToEven()
{
    // 10.5 and 11.5 pixels are 157.5 and 172.5 twips
    const QPointF position = QPointF(picture->contentsRect().topLeft()) + QPointF(10.5, 11.5);
    // Built by hand because QTest::mouseClick takes whole pixels only. No release follows, so the
    // test also shows that the press alone adds the point.
    QMouseEvent press(QEvent::MouseButtonPress, position, picture->mapToGlobal(position), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QCOMPARE(form->nextPoint(), std::int16_t{2});
    QCOMPARE(Module1::PointTable[1].X, 158);
    QCOMPARE(Module1::PointTable[1].Y, 172);
}

void Form1Test::pressesAddOnlyInsideTheWhiteArea_data()
{
    // the white area is pixels 2..446 by 2..326 of the widget, inside a border two pixels wide
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("adds");
    QTest::addColumn<QPoint>("twips");
    QTest::newRow("first pixel inside") << QPoint(2, 2) << true << QPoint(0, 0);
    // The last pixel inside is 446 - 2 = 444 across and 326 - 2 = 324 down from the corner of the
    // white area, which is 444 * 15 = 6660 and 324 * 15 = 4860 twips.
    QTest::newRow("last pixel inside") << QPoint(446, 326) << true << QPoint(6660, 4860);
    QTest::newRow("left border, inner") << QPoint(1, 100) << false << QPoint();
    QTest::newRow("left border, outer") << QPoint(0, 100) << false << QPoint();
    QTest::newRow("top border, inner") << QPoint(100, 1) << false << QPoint();
    QTest::newRow("top border, outer") << QPoint(100, 0) << false << QPoint();
    QTest::newRow("right border, inner") << QPoint(447, 100) << false << QPoint();
    QTest::newRow("right border, outer") << QPoint(448, 100) << false << QPoint();
    QTest::newRow("bottom border, inner") << QPoint(100, 327) << false << QPoint();
    QTest::newRow("bottom border, outer") << QPoint(100, 328) << false << QPoint();
    QTest::newRow("bottom right corner") << QPoint(447, 327) << false << QPoint();
}

// The pixel is one of the widget's, border included, so it is clicked directly and not through
// click(), which would add the border's offset.
void Form1Test::pressesAddOnlyInsideTheWhiteArea()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, adds);
    QFETCH(QPoint, twips);
    QCOMPARE(picture->size(), QSize(449, 329));
    QTest::mouseClick(picture, Qt::LeftButton, {}, pixel);
    // The conditional yields an int, and QCOMPARE wants both sides of one type, hence the cast.
    QCOMPARE(form->nextPoint(), static_cast<std::int16_t>(adds ? 2 : 1));
    // A press on the border leaves the caption blank, not at "Points: 0", since nothing has been
    // added.
    QCOMPARE(points(), adds ? QStringLiteral("Points: 1") : QString());
    if (adds) {
        QCOMPARE(Module1::PointTable[1].X, twips.x());
        QCOMPARE(Module1::PointTable[1].Y, twips.y());
    } else {
        const QString drawing = CheckDrawing(surfaceImage(), {}, 0);
        QVERIFY2(drawing.isEmpty(), qPrintable(drawing));
    }
}

void Form1Test::readerHearsWhatTheLabelsShow()
{
    auto* lblPoints = form->findChild<QLabel*>("lblPoints");
    auto* lblTris = form->findChild<QLabel*>("lblTris");
    QCOMPARE(Heard(form->findChild<QLabel*>("Label1")), QStringLiteral("Click The Pic Box to add points"));
    // blank labels say nothing, as they show nothing
    QCOMPARE(Heard(lblPoints), QString());
    QCOMPARE(Heard(lblTris), QString());
    QCOMPARE(Heard(picture), QStringLiteral("Drawing area"));
    // short, as it is read on every return to the window
    QCOMPARE(Heard(picture, QAccessible::Description), QStringLiteral("No points yet. At 222, 162. F1 for the keys."));
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Canvas);

    AccessibilityEvents heard;
    click(150, 150);
    click(300, 150);
    click(225, 300);

    QCOMPARE(Heard(lblPoints), QStringLiteral("Points: 3"));
    QCOMPARE(Heard(lblTris), QStringLiteral("Triangles: 1"));
    QCOMPARE(Heard(picture), QStringLiteral("Drawing area"));
    QCOMPARE(Heard(picture, QAccessible::Description), QStringLiteral("3 points, 1 triangle. At 222, 162."));
    // every change is announced as it happens, with the text it brings
    QCOMPARE(heard.Announced(lblPoints, QAccessible::NameChanged),
             (QStringList{"Points: 1", "Points: 2", "Points: 3"}));
    QCOMPARE(heard.Announced(lblTris, QAccessible::NameChanged), (QStringList{"Triangles: 0", "Triangles: 1"}));
    const QStringList described{"1 point, 0 triangles. At 222, 162.", "2 points, 0 triangles. At 222, 162.",
                                "3 points, 1 triangle. At 222, 162."};
    if (Platform::DescriptionToldAfterAPause) {
        // the last told once the presses pause, and only what it passed through before it
        QTRY_COMPARE(heard.Last(picture, QAccessible::DescriptionChanged), described.last());
        for (const QString& told : heard.Announced(picture, QAccessible::DescriptionChanged))
            QVERIFY2(described.contains(told), qPrintable(told));
    } else {
        QCOMPARE(heard.Announced(picture, QAccessible::DescriptionChanged), described);
    }
    QCOMPARE(heard.Announced(picture, QAccessible::NameChanged), QStringList());
    // the same as the text a braille line keeps, replaced at once on every change
    QCOMPARE(heard.Announced(picture, QAccessible::TextUpdated), described);
    QCOMPARE(ReadText(picture), described.last());
    // and an announcement each time, the numbers first
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy),
             (QStringList{"1 point, 0 triangles", "2 points, 0 triangles", "3 points, 1 triangle"}));

    // the keys are told on request
    key(Qt::Key_F1);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(), Keys);
}

void Form1Test::keyHelpReadsALineAtATime()
{
    AccessibilityEvents heard;
    const QPoint position = picture->keyPosition();
    key(Qt::Key_F1);
    QCOMPARE(ReadText(picture), QStringLiteral("Key help: Down and Up read the keys one at a time; F1 or Escape closes it."));
    // each line said and kept as the text a braille line shows, the first and the last where they stop
    const int keys = static_cast<int>(KeyList::Keys.size());
    const QString first = QStringLiteral("Key 1 of %1: Arrow keys move the position by a pixel, with Shift by ten.").arg(keys);
    const QString second = QStringLiteral("Key 2 of %1: Space or Return adds a point there.").arg(keys);
    const QString last = QStringLiteral("Key %1 of %1: Alt+F and Alt+A open the File menu and About.").arg(keys);
    for (const auto& [pressed, times, line] : {std::tuple{Qt::Key_Down, 1, first}, std::tuple{Qt::Key_Down, 1, second},
                                              std::tuple{Qt::Key_Up, 3, first}, std::tuple{Qt::Key_Down, keys + 5, last}}) {
        key(pressed, {}, times);
        QCOMPARE(ReadText(picture), line);
        QCOMPARE(Heard(picture, QAccessible::Description), line);
        QCOMPARE(heard.Last(announcer(), AnnouncedBy), line);
    }
    // the arrows read the help rather than move the position beneath it
    QCOMPARE(picture->keyPosition(), position);
    key(Qt::Key_Escape);
    QVERIFY(!picture->keyHelpShown());
    QCOMPARE(ReadText(picture), QStringLiteral("No points yet. At 222, 162. F1 for the keys."));
    // and from the start again when it opens again
    key(Qt::Key_F1);
    key(Qt::Key_Down);
    QCOMPARE(ReadText(picture), first);
}

// The names come without the & that marks the access key in the titles, so "&File" is heard as
// "File".
void Form1Test::menusKeepTheirNames()
{
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->menuBar());
    QVERIFY(bar);
    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i)
        names << bar->child(i)->text(QAccessible::Name);
    QCOMPARE(names, (QStringList{"File", "About"}));
    QAccessibleInterface* file = bar->child(0);
    QCOMPARE(file->childCount(), 1);
    // One level lies between the bar and the entries: the bar's child is the item File, the item's
    // child is the menu, and the menu's child is Exit.
    QCOMPARE(file->child(0)->child(0)->text(QAccessible::Name), QStringLiteral("Exit"));
}

// The third press lies between the other two on Y 300. From the third point on only triangles are
// drawn, so with none the small circles of the first two vanish as well, and this raises no
// message.
void Form1Test::pointsOnOneLineLeaveSurfaceBlank()
{
    click(150, 300);
    click(450, 300);
    click(300, 300);
    QCOMPARE(points(), QStringLiteral("Points: 3"));
    QCOMPARE(tris(), QStringLiteral("Triangles: 0"));
    const QString drawing = CheckDrawing(surfaceImage(), {}, 0);
    QVERIFY2(drawing.isEmpty(), qPrintable(drawing));
    QVERIFY(catcher->messages.isEmpty());
}

void Form1Test::coincidentPointsShowOneMessagePerPress()
{
    AccessibilityEvents heard;
    click(300, 300);
    click(300, 300);
    QVERIFY(catcher->messages.isEmpty());
    // three equal points meet the coincidence once per insertion
    click(300, 300);
    QCOMPARE(catcher->messages, QStringList{Module1::CoincidentMessage});
    // read by its text, which a screen reader then says and brailles with the alert; where the
    // key's echo cuts that short (Qt 6.8 with Orca 48), the OK button says it too
    const QString button = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? QString::fromLatin1(Module1::CoincidentMessage) : QString();
    QCOMPARE(catcher->readAs, QStringList{QStringLiteral("alert %1; OK: %2").arg(Module1::CoincidentMessage, button)});
    // the counts then said once, by the drawing area's description as the focus returns to it
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy),
             (QStringList{"1 point, 0 triangles", "2 points, 0 triangles. Point 2 is at the same place as point 1",
                          "Point 3 is at the same place as points 1 and 2"}));
    QCOMPARE(Heard(picture, QAccessible::Description), QStringLiteral("3 points, 0 triangles. At 222, 162."));
    click(300, 300);
    QCOMPARE(catcher->messages, QStringList(2, Module1::CoincidentMessage));
    QCOMPARE(points(), QStringLiteral("Points: 4"));
    QCOMPARE(tris(), QStringLiteral("Triangles: 0"));

    // and the program carries on
    click(450, 450);
    click(150, 600);
    QCOMPARE(points(), QStringLiteral("Points: 6"));
    // equal points alone have a super-triangle of no size, its corners on one Y;
    // a point elsewhere gives it a size, and nothing coincides any more
    QCOMPARE(catcher->messages, QStringList(2, Module1::CoincidentMessage));
}

// The second press of a double-click arrives as an event of another type than the first, so a
// window that handles plain presses only would store one point here.
void Form1Test::doubleClickEntersPointTwice()
{
    // through the window, as the window system delivers it: press, release, double-click, release
    const QPoint at = picture->mapTo(form.get(), WidgetPixel(picture, 300, 450));
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(points(), QStringLiteral("Points: 2"));
    // The duplicate is kept as a point of its own and not merged with the first.
    QVERIFY(Module1::PointTable[2] == Module1::PointTable[1]);
}

void Form1Test::pressAtAnEarlierPointSaysSoAndAddsIt()
{
    AccessibilityEvents heard;
    // the first two places are marked only; the third press is at the first's place
    for (const QPoint& at : {QPoint(300, 300), QPoint(900, 300), QPoint(300, 300), QPoint(600, 1200),
                             QPoint(300, 300), QPoint(300, 300), QPoint(300, 315)})
        click(at.x(), at.y());
    // each press adds its point, as the tables have it
    QCOMPARE(points(), QStringLiteral("Points: 7"));
    QCOMPARE(Module1::PointTable[3], Module1::PointTable[1]);
    QCOMPARE(Module1::PointTable[6], Module1::PointTable[1]);
    QVERIFY(!(Module1::PointTable[7] == Module1::PointTable[1]));
    // said after the counts, which stay as they are; a pixel away is a place of its own
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).mid(2),
             (QStringList{"3 points, 0 triangles. Point 3 is at the same place as point 1", "4 points, 1 triangle",
                          "5 points, 1 triangle. Point 5 is at the same place as points 1 and 3",
                          "6 points, 1 triangle. Point 6 is at the same place as point 1 and 2 others",
                          "7 points, 2 triangles"}));
}

void Form1Test::drawingSurvivesHideShowAndRepaint()
{
    click(150, 150);
    click(900, 300);
    click(450, 1200);
    click(1500, 1050);
    const QImage before = surfaceImage();
    // Makes sure there is something to lose: were the surface blank from the start, the comparison
    // after hiding and showing would pass without proving anything.
    QVERIFY2(!CheckDrawing(before, {}, 0).isEmpty(), "the triangles are drawn");

    form->hide();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    picture->repaint();
    QCOMPARE(surfaceImage(), before);
}

void Form1Test::pressPastFullTableIsRefused_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse press") << false;
    QTest::newRow("Space") << true;
}

// Fills the point table to its limit of 497 and checks that the next press, by either device,
// changes nothing at all: not the count, the captions, the table or the pixels.
void Form1Test::pressPastFullTableIsRefused()
{
    QFETCH(bool, byKeyboard);
    // distinct positions spread over the surface
    std::mt19937 random(497);
    QSet<std::pair<int, int>> taken;
    while (taken.size() < Module1::MaxPoints) {
        // random() % 440 is 0 to 439, so the pixel is 3 to 442 across and, likewise, 3 to 320
        // down: every position is inside the white area of 445 by 325 and sits on a whole pixel.
        const int x = 15 * int(3 + random() % 440);
        const int y = 15 * int(3 + random() % 318);
        if (taken.contains({x, y}))
            continue;
        // Entered before the click, so the size of the set is also the number of points the
        // caption must show after it.
        taken.insert({x, y});
        click(x, y);
        QCOMPARE(points(), QStringLiteral("Points: %1").arg(taken.size()));
    }
    QCOMPARE(form->nextPoint(), std::int16_t{498});
    catcher->messages.clear();

    // the focus goes to the message box and comes back, as in use
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    if (byKeyboard) {
        // the keyboard in use, at the centre again
        key(Qt::Key_Right);
        key(Qt::Key_Left);
    }
    const QString pointsCaption = points();
    const QString trisCaption = tris();
    // A copy of the whole table, not a view of it, so it keeps the old values whatever the refused
    // press does.
    const auto pointsBefore = std::to_array(Module1::PointTable);
    const QImage imageBefore = surfaceImage();

    if (byKeyboard)
        key(Qt::Key_Space);
    else
        click(3000, 3000);
    QCOMPARE(catcher->messages, QStringList{QStringLiteral("A drawing holds at most 497 points; the point was not added.")});
    QCOMPARE(form->nextPoint(), std::int16_t{498});
    QCOMPARE(points(), pointsCaption);
    QCOMPARE(tris(), trisCaption);
    QVERIFY(SamePoints(pointsBefore));
    // the offscreen platform gives the window no focus back when the box closes
    form->activateWindow();
    // The frame is painted only in the active window, so without this wait the images could differ
    // in the keyboard row although the drawing is the same.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(surfaceImage(), imageBefore);
}

// Both rows lead to a drawing one press short of overflowing the triangle table, and refused is
// that press. The lists are exact: a change in how the engine handles equal points can move the
// overflow to another press.
void Form1Test::overflowingTriangulationIsRefused_data()
{
    QTest::addColumn<QList<QPoint>>("presses");
    QTest::addColumn<QPoint>("refused");

    // two spots pressed in turn leave degenerate triangles that pile up
    QList<QPoint> twoSpots;
    // Even numbers press (150, 150) and odd ones (165, 180), nine times each; the refused press
    // would be the tenth on the first spot.
    for (int i = 0; i < 18; ++i)
        twoSpots << (i % 2 ? QPoint(165, 180) : QPoint(150, 150));
    QTest::newRow("two spots in turn") << twoSpots << QPoint(150, 150);

    // 495 distinct points of a staggered lattice, column by column, then the
    // last one again; a press below the lattice overflows the triangle table
    QList<QPoint> lattice;
    // 9 columns of 55 rows make 495 points. Columns are 30 twips apart and odd rows are shifted by
    // 15, so all positions fall on whole pixels and differ from each other.
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 55; ++row)
            lattice << QPoint(150 + 30 * column + (row % 2 ? 15 : 0), 150 + 45 * row);
    // The repeat makes 496 points, so the refused press would be number 497, which the point table
    // could still hold: what refuses it is the triangle table.
    lattice << lattice.last();
    QTest::newRow("a repeat of the last point") << lattice << QPoint(2985, 4065);
}

void Form1Test::overflowingTriangulationIsRefused()
{
    QFETCH(QList<QPoint>, presses);
    QFETCH(QPoint, refused);
    for (const QPoint& p : presses)
        click(p.x(), p.y());
    const auto count = static_cast<std::int16_t>(presses.size());
    QCOMPARE(points(), QStringLiteral("Points: %1").arg(count));
    // The presses so far repeat points and may have raised messages of their own; from here on the
    // list belongs to the refused press.
    catcher->messages.clear();

    const QString trisCaption = tris();
    const QString description = Heard(picture, QAccessible::Description);
    const auto pointsBefore = std::to_array(Module1::PointTable);
    const QImage imageBefore = surfaceImage();

    click(refused.x(), refused.y());
    // the press's one coincidence, then the refusal, which names the repeated points as the cause
    QCOMPARE(catcher->messages,
             (QStringList{Module1::CoincidentMessage, RepeatedPointsRefusal}));
    // The place offered is the same as before the refusal: 19 after the 18 presses of the first
    // row, 497 after the 496 of the second.
    QCOMPARE(form->nextPoint(), std::int16_t(count + 1));
    QCOMPARE(points(), QStringLiteral("Points: %1").arg(count));
    QCOMPARE(tris(), trisCaption);
    // The description holds the counts too, so a refusal must leave the words of a screen reader
    // as they were, not only the captions.
    QCOMPARE(Heard(picture, QAccessible::Description), description);
    QVERIFY(SamePoints(pointsBefore));
    QCOMPARE(surfaceImage(), imageBefore);
}

void Form1Test::keyPressStoresWhatAMousePressStores_data()
{
    QTest::addColumn<KeyMoves>("moves");
    QTest::addColumn<Qt::Key>("press");
    QTest::addColumn<Qt::KeyboardModifiers>("pressModifiers");
    QTest::addColumn<QPoint>("twips");
    // the white area is 445 by 325 pixels, so the position starts at (222, 162)
    QTest::newRow("Space at the centre") << KeyMoves{} << Qt::Key_Space << Qt::KeyboardModifiers{} << QPoint(3330, 2430);
    // Two steps right and ten down from (222, 162) give pixel (224, 172), which is 224 * 15 = 3360
    // and 172 * 15 = 2580 twips.
    QTest::newRow("Return after two Rights and Shift+Down")
        << KeyMoves{{Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Down, Qt::ShiftModifier}} << Qt::Key_Return
        << Qt::KeyboardModifiers{} << QPoint(3360, 2580);
    // Ten left and one up give (212, 161), or 3180 and 2415 twips. Enter on the keypad carries a
    // modifier of its own, which must not keep it from adding a point.
    QTest::newRow("keypad Enter after Shift+Left and Up")
        << KeyMoves{{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Up, {}}} << Qt::Key_Enter
        << Qt::KeyboardModifiers(Qt::KeypadModifier) << QPoint(3180, 2415);
}

// Moves the position, adds a point with the key, then clicks the same pixel and expects the same
// record in the next place of the table.
void Form1Test::keyPressStoresWhatAMousePressStores()
{
    QFETCH(KeyMoves, moves);
    QFETCH(Qt::Key, press);
    QFETCH(Qt::KeyboardModifiers, pressModifiers);
    QFETCH(QPoint, twips);
    for (const auto& [k, modifiers] : moves)
        key(k, modifiers);
    AccessibilityEvents heard;
    key(press, pressModifiers);
    QCOMPARE(form->nextPoint(), std::int16_t{2});
    QCOMPARE(QPoint(Module1::PointTable[1].X, Module1::PointTable[1].Y), twips);
    QCOMPARE(points(), QStringLiteral("Points: 1"));
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy), QStringList{"1 point, 0 triangles"});

    // a mouse press at that pixel stores the same point
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->contentsRect().topLeft() + twips / 15);
    // The click is at the place of the first point and still counts: equal points are accepted.
    QCOMPARE(form->nextPoint(), std::int16_t{3});
    QCOMPARE(QPoint(Module1::PointTable[2].X, Module1::PointTable[2].Y), twips);

    // the key held down repeats, and adds nothing more
    QKeyEvent held(QEvent::KeyPress, press, pressModifiers, QString(), true);
    QApplication::sendEvent(picture, &held);
    QCOMPARE(form->nextPoint(), std::int16_t{3});
}

void Form1Test::positionStopsAtEachBorder_data()
{
    QTest::addColumn<KeyMoves>("moves");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QPoint>("twips");
    // the white area's pixels run from (0, 0) to (444, 324); each row goes far past a border, then one step more
    const auto past = [](Qt::Key arrow) { return KeyMoves(50, {arrow, Qt::ShiftModifier}) << qMakePair(arrow, Qt::KeyboardModifiers{}); };
    QTest::newRow("left") << past(Qt::Key_Left) << "Left edge, 0, 162" << QPoint(0, 2430);
    QTest::newRow("right") << past(Qt::Key_Right) << "Right edge, 444, 162" << QPoint(6660, 2430);
    QTest::newRow("top") << past(Qt::Key_Up) << "Top edge, 222, 0" << QPoint(3330, 0);
    QTest::newRow("bottom") << past(Qt::Key_Down) << "Bottom edge, 222, 324" << QPoint(3330, 4860);
    QTest::newRow("top left") << past(Qt::Key_Up) + past(Qt::Key_Left) << "Top left corner, 0, 0" << QPoint(0, 0);
    QTest::newRow("top right") << past(Qt::Key_Right) + past(Qt::Key_Up) << "Top right corner, 444, 0"
                               << QPoint(6660, 0);
    QTest::newRow("bottom left") << past(Qt::Key_Left) + past(Qt::Key_Down) << "Bottom left corner, 0, 324"
                                 << QPoint(0, 4860);
    QTest::newRow("bottom right") << past(Qt::Key_Right) + past(Qt::Key_Down) << "Bottom right corner, 444, 324"
                                  << QPoint(6660, 4860);
    // a pixel off the edge is no edge
    QTest::newRow("back from the left") << past(Qt::Key_Left) + KeyMoves{{Qt::Key_Right, {}}} << "1, 162"
                                        << QPoint(15, 2430);
    QTest::newRow("back from the bottom") << past(Qt::Key_Down) + KeyMoves{{Qt::Key_Up, {}}} << "222, 323"
                                          << QPoint(3330, 4845);
}

void Form1Test::positionStopsAtEachBorder()
{
    QFETCH(KeyMoves, moves);
    QFETCH(QString, spoken);
    QFETCH(QPoint, twips);
    AccessibilityEvents heard;
    for (const auto& [k, modifiers] : moves)
        key(k, modifiers);
    const QStringList said = heard.Announced(announcer(), AnnouncedBy);
    // every key is answered, the step that moves no more as well
    QCOMPARE(said.size(), moves.size());
    // Only the last announcement is compared word for word; the ones before it are counted.
    QCOMPARE(said.last(), spoken);
    // what a screen reader reads of the drawing area when asked where it is: the position's numbers alone
    const QPoint at = twips / 15;
    QCOMPARE(Heard(picture, QAccessible::Description),
             QStringLiteral("No points yet. At %1, %2. F1 for the keys.").arg(at.x()).arg(at.y()));
    if (Platform::DescriptionToldAfterAPause)
        QTRY_COMPARE(heard.Last(picture, QAccessible::DescriptionChanged),
                     QStringLiteral("No points yet. At %1, %2. F1 for the keys.").arg(at.x()).arg(at.y()));
    else
        QCOMPARE(heard.Announced(picture, QAccessible::DescriptionChanged).value(0),
                 "No points yet. At " + said.value(0) + ". F1 for the keys.");
    // Shows that the position spoken is also the one used: the point lands on the border pixel and
    // not beyond it.
    key(Qt::Key_Space);
    QCOMPARE(QPoint(Module1::PointTable[1].X, Module1::PointTable[1].Y), twips);
}

// Keyboard and mouse take turns, and after each turn the marks of the keyboard must be there or be
// gone. The image made by the mouse alone serves as the reference for "gone".
void Form1Test::crossAndFrameOnlyWhileTheKeyboardIsInUse()
{
    // the frame shows only in the active window, where the drawing area has the focus
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    click(1500, 1500);
    const QImage mouseOnly = surfaceImage();
    QCOMPARE(coloured(mouseOnly), 0);

    key(Qt::Key_Right);
    const QImage withKeyboard = surfaceImage();
    // the cross's arms around (223, 162) and the frame along the white area's edge
    const QColor marked = picture->palette().color(QPalette::Highlight);
    // The position is now (223, 162). The arms are two pixels thick, so row 161 is marked as well
    // as row 162, and the pixels tested lie 5 or 6 from the position, clear of its middle.
    QCOMPARE(withKeyboard.pixelColor(228, 162), marked);
    QCOMPARE(withKeyboard.pixelColor(217, 161), marked);
    QCOMPARE(withKeyboard.pixelColor(223, 167), marked);
    // The points cover all four sides. Column 1 and row 323 are the second pixels in from the left
    // and the bottom, so a frame only one pixel thick would fail.
    for (const QPoint& edge : {QPoint(0, 0), QPoint(1, 100), QPoint(444, 200), QPoint(300, 323)})
        QCOMPARE(withKeyboard.pixelColor(edge), marked);

    // a press on the border adds nothing and hides them: the pixels are the mouse's alone again
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 100));
    QCOMPARE(form->nextPoint(), std::int16_t{2});
    QCOMPARE(surfaceImage(), mouseOnly);

    key(Qt::Key_Left);
    QTest::mouseClick(picture, Qt::LeftButton, {}, WidgetPixel(picture, 4500, 1500));
    QCOMPARE(form->nextPoint(), std::int16_t{3});
    QCOMPARE(coloured(surfaceImage()), 0);

    // coming to the drawing area by Tab is keyboard use too, even when it is the only place to go
    picture->clearFocus();
    picture->setFocus(Qt::TabFocusReason);
    QVERIFY(coloured(surfaceImage()) > 0);
    click(4500, 3000);
    QCOMPARE(coloured(surfaceImage()), 0);
    // Tab finds no other widget, so the focus comes back to the drawing area. That still has to
    // count as use of the keyboard.
    QTest::keyClick(picture, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picture);
    QVERIFY(coloured(surfaceImage()) > 0);
}

// Carries out one named step, for tables that list their steps as words. A failed check in here
// ends only this helper: Qt Test records the failure and the calling test goes on with its next
// step.
void Form1Test::step(const QString& name)
{
    static const QHash<QString, Qt::Key> keys = {
        {"Right", Qt::Key_Right}, {"Space", Qt::Key_Space},       {"Return", Qt::Key_Return},
        {"Tab", Qt::Key_Tab},     {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp},
        {"Escape", Qt::Key_Escape},
    };
    if (keys.contains(name)) {
        key(keys[name]);
    } else if (name == "click") {
        // Pixel (290, 50), which is above the triangles used by the exploring rows, so the point
        // added there lies outside their hull.
        click(4350, 750);
    } else if (name == "border click") {
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 100));
    } else if (name == "About") {
        form->findChild<QAction*>("mnuabout")->trigger();
        auto* about = form->findChild<QDialog*>("frmAbout");
        QVERIFY(about && QTest::qWaitForWindowActive(about));
        // The dialog being active is not enough; the tests after this step expect the drawing area
        // to have lost the focus already.
        QTRY_VERIFY(!picture->hasFocus());
    } else {
        QFAIL(qPrintable("no such step: " + name));
    }
}

void Form1Test::crossAndFrameShowWhereTheKeyboardIsInUse_data()
{
    QTest::addColumn<QStringList>("steps");
    // where the cross is, in pixels of the white area; none when null
    QTest::addColumn<QPoint>("cross");
    QTest::addColumn<bool>("frame");
    const QPoint centre(222, 162);
    QTest::newRow("a fresh window") << QStringList{} << QPoint() << false;
    QTest::newRow("Right") << QStringList{"Right"} << QPoint(223, 162) << true;
    QTest::newRow("Space in a fresh window") << QStringList{"Space"} << centre << true;
    QTest::newRow("Return in a fresh window") << QStringList{"Return"} << centre << true;
    QTest::newRow("Page Down in a fresh window") << QStringList{"PageDown"} << centre << true;
    QTest::newRow("Escape in a fresh window") << QStringList{"Escape"} << centre << true;
    QTest::newRow("Tab, the focus staying") << QStringList{"Tab"} << centre << true;
    QTest::newRow("Right, then a click") << QStringList{"Right", "click"} << QPoint() << false;
    QTest::newRow("Right, then a click on the border") << QStringList{"Right", "border click"} << QPoint() << false;
    // The two marks part here: the frame goes with the focus, while the cross stays to show where
    // the next key would act.
    QTest::newRow("Right, then the focus leaves for About") << QStringList{"Right", "About"} << QPoint(223, 162) << false;
    QTest::newRow("Space, then the focus leaves for About") << QStringList{"Space", "About"} << centre << false;
}

// Checks the marks both ways: they are where the row says, and, when no frame is due, nothing
// coloured is anywhere else.
void Form1Test::crossAndFrameShowWhereTheKeyboardIsInUse()
{
    QFETCH(QStringList, steps);
    QFETCH(QPoint, cross);
    QFETCH(bool, frame);
    // the frame shows only in the active window, where the drawing area has the focus
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    for (const QString& s : steps)
        step(s);

    const QImage image = surfaceImage();
    const QColor marked = picture->palette().color(QPalette::Highlight);
    const auto markedAt = [&](QPoint p) { return image.pixelColor(p) == marked; };
    if (!cross.isNull()) {
        // the middles of the arms, which start clear of the circle a point added there has
        for (const QPoint& arm : {QPoint(-6, 0), QPoint(5, 0), QPoint(0, -6), QPoint(0, 5)})
            QVERIFY2(markedAt(cross + arm), qPrintable(QStringLiteral("the cross's arm at %1, %2 is %3")
                                                           .arg(cross.x() + arm.x()).arg(cross.y() + arm.y())
                                                           .arg(image.pixelColor(cross + arm).name())));
    }
    for (const QPoint& edge : {QPoint(0, 0), QPoint(1, 100), QPoint(444, 200), QPoint(300, 323)})
        QCOMPARE(markedAt(edge), frame);
    // nothing else is in the highlight colour: the arms reach nine pixels from the position
    const QRect reach(cross - QPoint(9, 9), cross + QPoint(8, 8));
    int arms = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            arms += markedAt(QPoint(x, y)) && !cross.isNull() && reach.contains(QPoint(x, y));
    // Without a frame, the highlighted pixels near the position must be all the coloured ones
    // there are; with no cross either, both sides are 0. With a frame the totals would differ by
    // its pixels, so they are not compared.
    if (!frame)
        QCOMPARE(coloured(image), arms);
}

void Form1Test::exploringSpeaksEachStep_data()
{
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("spoken");
    // four presses give three triangles; the triangle table holds them in this order, and the first
    // and the last say so
    const QString first = QStringLiteral("First triangle, 1 of 3: 200, 300; 300, 100; 200, 166; circle centre 316, 233, radius 134; no point inside; no point on it");
    const QString second = QStringLiteral("Triangle 2 of 3: 100, 100; 200, 300; 200, 166; circle centre 84, 233, radius 134; no point inside; no point on it");
    const QString third = QStringLiteral("Last triangle, 3 of 3: 300, 100; 100, 100; 200, 166; circle centre 200, 57, radius 109; no point inside; no point on it");
    const QString ended = QStringLiteral("Exploring ended");
    QTest::newRow("Page Down to the last and past it") << 4 << QStringList{"PageDown", "PageDown", "PageDown", "PageDown"}
                                                       << QStringList{first, second, third, third};
    QTest::newRow("Page Up from the drawing starts at the last") << 4 << QStringList{"PageUp", "PageUp"}
                                                                 << QStringList{third, second};
    QTest::newRow("Page Up stops at the first") << 4 << QStringList{"PageDown", "PageUp"} << QStringList{first, first};
    QTest::newRow("Escape, then Page Down starts at the first again")
        << 4 << QStringList{"PageDown", "PageDown", "Escape", "PageDown"} << QStringList{first, second, ended, first};
    QTest::newRow("Escape, then Page Up starts at the last")
        << 4 << QStringList{"PageDown", "Escape", "PageUp"} << QStringList{first, ended, third};
    QTest::newRow("a click on the border ends exploring")
        << 4 << QStringList{"PageDown", "PageDown", "border click", "PageDown"} << QStringList{first, second, first};
    QTest::newRow("a click ends exploring")
        << 4 << QStringList{"PageDown", "PageDown", "click", "PageDown"}
        << QStringList{first, second, "5 points, 4 triangles", "First triangle, 1 of 4: 200, 300; 300, 100; 200, 166; circle centre 316, 233, radius 134; no point inside; no point on it"};
    QTest::newRow("Space ends exploring")
        << 4 << QStringList{"PageDown", "PageDown", "Space", "PageDown"}
        << QStringList{first, second, "5 points, 5 triangles", "First triangle, 1 of 5: 200, 166; 200, 300; 222, 162; circle centre 224, 233, radius 71; no point inside; no point on it"};
    QTest::newRow("no triangles yet") << 2 << QStringList{"PageDown", "PageUp"}
                                      << QStringList{"No triangles yet", "No triangles yet"};
    QTest::newRow("no points yet") << 0 << QStringList{"PageUp", "PageDown"}
                                   << QStringList{"No triangles yet", "No triangles yet"};
}

void Form1Test::exploringSpeaksEachStep()
{
    QFETCH(int, presses);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, spoken);
    // corners at uneven pixels: (100, 100), (300, 100), (200, 300) and (200, 166)
    const QPoint at[] = {{1500, 1500}, {4500, 1500}, {3000, 4500}, {3000, 2500}};
    for (int i = 0; i < presses; ++i)
        click(at[i].x(), at[i].y());
    // Starts listening only after the clicks, so their announcements are not mixed with those of
    // the steps.
    AccessibilityEvents heard;
    for (const QString& s : steps)
        step(s);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy), spoken);
}

void Form1Test::exploringLeavesTheTablesAndEscapeThePixels()
{
    click(1500, 1500);
    click(4500, 1500);
    click(3000, 4500);
    click(3000, 2500);
    QCOMPARE(tris(), QStringLiteral("Triangles: 3"));
    // Puts the keyboard's marks on the surface before the image is taken. Otherwise Page Down
    // would bring both the marks and the outline, and the image after Escape could not equal the
    // one before.
    key(Qt::Key_Up);
    const auto trianglesBefore = std::to_array(Module1::TriangleTable);
    const auto pointsBefore = std::to_array(Module1::PointTable);
    const QImage before = surfaceImage();
    const int cross = coloured(before);

    AccessibilityEvents heard;
    key(Qt::Key_PageDown);
    QVERIFY(coloured(surfaceImage()) > cross);
    QCOMPARE(Heard(picture, QAccessible::Description), QStringLiteral("4 points, 3 triangles. At 222, 161. Triangle 1 of 3 outlined."));
    // Together with the Page Down above, the triangles visited are 1, 2, 3, 3, 2, 1, 1: seven
    // announcements, with one extra step at either end.
    for (const Qt::Key step : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp,
                               Qt::Key_PageUp})
        key(step);
    QStringList spoken = heard.Announced(announcer(), AnnouncedBy);
    QCOMPARE(spoken.size(), 7);
    // the first and the last say so, each time a step stops there
    const QStringList starts = {"First triangle, 1 of 3: ", "Triangle 2 of 3: ", "Last triangle, 3 of 3: ",
                                "Last triangle, 3 of 3: ", "Triangle 2 of 3: ", "First triangle, 1 of 3: ",
                                "First triangle, 1 of 3: "};
    for (int i = 0; i < spoken.size(); ++i)
        QVERIFY2(spoken[i].startsWith(starts[i]), qPrintable(spoken.join('|')));
    QCOMPARE(spoken[5], spoken[0]);

    key(Qt::Key_Escape);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(), QStringLiteral("Exploring ended"));
    QCOMPARE(Heard(picture, QAccessible::Description), QStringLiteral("4 points, 3 triangles. At 222, 161."));
    QCOMPARE(surfaceImage(), before);
    // once ended, Escape has nothing more to say
    key(Qt::Key_Escape);
    // Seven steps and one "Exploring ended" make 8; the second Escape must not add a ninth.
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).size(), 8);
    // Exploring only reads: the same triangles in the same order and winding as before the first
    // Page Down.
    QVERIFY(std::equal(trianglesBefore.begin(), trianglesBefore.end(), Module1::TriangleTable));
    QVERIFY(SamePoints(pointsBefore));
    QCOMPARE(tris(), QStringLiteral("Triangles: 3"));
}

void Form1Test::exploredTriangleShowsTheCircleTested()
{
    // a right angle at (100, 100) pixels, its legs 150 and 60 long: the circle
    // has the hypotenuse as its diameter, centre (175, 130), off the line y = x
    click(1500, 1500);
    click(3750, 1500);
    click(1500, 2400);
    AccessibilityEvents heard;
    key(Qt::Key_PageDown);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy),
             QStringList{"Only triangle: 250, 100; 100, 100; 100, 160; circle centre 175, 130, radius 81; no point inside; no point on it"});

    const QImage image = surfaceImage();
    const QColor marked = picture->palette().color(QPalette::Highlight);
    const auto markedNear = [&](QPointF p) {
        for (int y = int(p.y()) - 1; y <= int(p.y()) + 1; ++y)
            for (int x = int(p.x()) - 1; x <= int(p.x()) + 1; ++x)
                if (image.pixelColor(x, y) == marked)
                    return true;
        return false;
    };
    const auto where = [](QPointF p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()).toUtf8(); };
    const double r = std::hypot(75.0, 30.0);
    for (const QPointF& p : {QPointF(175 + r, 130), QPointF(175 - r, 130), QPointF(175, 130 + r), QPointF(175, 130 - r)})
        QVERIFY2(markedNear(p), where(p).constData());
    // and the triangle's sides
    for (const QPointF& p : {QPointF(175, 100), QPointF(100, 130), QPointF(175, 130)})
        QVERIFY2(markedNear(p), where(p).constData());
    // nothing inside the circle off the sides, nor on the circle about the centre's mirror (130, 175)
    for (const QPointF& p : {QPointF(175, 190), QPointF(130 + r, 175), QPointF(130, 175 + r)})
        QVERIFY2(!markedNear(p), where(p).constData());
    // the centre is a dot, off the hypotenuse on both sides, unlike the keyboard's cross of lines
    QCOMPARE(image.pixelColor(173, 128), marked);
    QCOMPARE(image.pixelColor(175, 131), marked);

    // a mouse press ends exploring, even one on the border that adds nothing, and says nothing of it
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(100, 1));
    QCOMPARE(form->nextPoint(), std::int16_t{4});
    QCOMPARE(coloured(surfaceImage()), 0);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).size(), 1);
    key(Qt::Key_PageDown);
    QVERIFY(coloured(surfaceImage()) > 0);
    // and what a press inside adds is drawn in black alone
    click(4500, 4000);
    QCOMPARE(coloured(surfaceImage()), 0);
}

void Form1Test::replayShowsEachStepAndLeavesTheTables()
{
    AccessibilityEvents heard;
    key(Qt::Key_I);
    click(1500, 1500);
    click(4500, 1500);
    key(Qt::Key_I);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy),
             (QStringList{"No insertion to replay: the drawing triangulates from the third point on.",
                          "1 point, 0 triangles", "2 points, 0 triangles",
                          "No insertion to replay: the drawing triangulates from the third point on."}));

    click(3000, 4500);
    click(3000, 2500);
    QCOMPARE(tris(), QStringLiteral("Triangles: 3"));
    key(Qt::Key_Up);
    const auto trianglesBefore = std::to_array(Module1::TriangleTable);
    const auto pointsBefore = std::to_array(Module1::PointTable);
    const QImage before = surfaceImage();

    AccessibilityEvents replayed;
    key(Qt::Key_I);
    QImage previous = before;
    for (int step = 1; step <= 5; ++step) {
        const QImage shown = surfaceImage();
        QVERIFY2(shown != previous, qPrintable(QStringLiteral("step %1 looks like the one before").arg(step)));
        previous = shown;
        QVERIFY2(Heard(picture, QAccessible::Description)
                     .contains(QStringLiteral("Replay of the construction. Insertion 4 of 4: point 4 at 200, 166. "
                                              "Step %1 of 5: ")
                                   .arg(step)),
                 qPrintable(Heard(picture, QAccessible::Description)));
        key(Qt::Key_PageDown);
    }
    // Page Down stops at the last step, which says so again
    QCOMPARE(replayed.Announced(announcer(), AnnouncedBy).last(),
             QStringLiteral("Last step: 6 triangles with a super-triangle corner dropped; 3 triangles remain."));
    key(Qt::Key_PageUp, {}, 9);
    // point 4 inside the others' box: the same super-triangle; 3 points in it made
    // 7 triangles; deep inside the first three points' triangle, only that one's
    // circle holds it, so the hole has its 3 sides
    const QStringList spoken = replayed.Announced(announcer(), AnnouncedBy);
    QCOMPARE(spoken.mid(0, 5),
             (QStringList{"Replay of the construction. Insertion 4 of 4: point 4 at 200, 166. Step 1 of 5: 7 triangles, "
                          "counting those with a super-triangle corner.",
                          "Step 2 of 5: The circles of 1 of 7 triangles contain point 4.", "Step 3 of 5: The hole has 3 edges.",
                          "Step 4 of 5: 3 new triangles.",
                          "Last step: 6 triangles with a super-triangle corner dropped; 3 triangles remain."}));
    // Page Up runs on into the insertion before
    QCOMPARE(spoken.at(9), QStringLiteral("Step 1 of 5: 7 triangles, counting those with a super-triangle corner."));
    // the run's super-triangle is the one of all four points, which the drawing of three had not
    QCOMPARE(spoken.at(10), QStringLiteral("Insertion 3 of 4: point 3 at 200, 300. Step 5 of 5: 6 triangles with a "
                                          "super-triangle corner dropped; 1 triangle remains. The super-triangle of this run, "
                                          "around all 4 points, is not the one the drawing had before point 3, so the "
                                          "pictures differ from that drawing."));

    key(Qt::Key_Escape);
    QCOMPARE(surfaceImage(), before);
    QVERIFY(std::equal(trianglesBefore.begin(), trianglesBefore.end(), Module1::TriangleTable));
    QVERIFY(SamePoints(pointsBefore));
    QVERIFY(!Heard(picture, QAccessible::Description).contains(QStringLiteral("Replay")));
}

// Six points on one circle (centre 225, 225 twips, radius² 56250): the last
// lies exactly on the circle of every triangle of the first five, and the
// method's rounded test leaves one of those triangles standing. Previewed at
// the sixth's place after the first five, the position lies on the circle of
// each found triangle whose corners are all among them, and strictly inside or
// outside that of any with a super-triangle corner, which is not on that circle.
void Form1Test::replaySaysWhereRoundingDecidedATie()
{
    for (const auto& [x, y] : {std::pair{150, 0}, {300, 0}, {150, 450}, {0, 300}, {450, 300}, {450, 150}})
        click(x, y);
    AccessibilityEvents heard;
    key(Qt::Key_I);
    key(Qt::Key_PageDown, {}, 2);
    const QStringList said = heard.Announced(announcer(), AnnouncedBy);
    QCOMPARE(said.size(), 3);
    QVERIFY2(said[1].endsWith(QStringLiteral("The rounded circle test put point 6 outside a circle it lies on.")),
             qPrintable(said[1]));
    QVERIFY2(said[2].endsWith(QStringLiteral("The rounded circle test put point 6 outside a circle it lies on, so the "
                                             "hole is not one ring.")),
             qPrintable(said[2]));
    key(Qt::Key_Escape);

    // the preview at the sixth point's place, 30, 10, with the first five alone
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    picture = form->findChild<Picture1*>("Picture1");
    for (const auto& [x, y] : {std::pair{150, 0}, {300, 0}, {150, 450}, {0, 300}, {450, 300}})
        click(x, y);
    key(Qt::Key_Left, Qt::ShiftModifier, 19);
    key(Qt::Key_Left, {}, 2);
    key(Qt::Key_Up, Qt::ShiftModifier, 15);
    key(Qt::Key_Up, {}, 2);
    QCOMPARE(picture->keyPosition(), QPoint(30, 10));
    const std::optional<Module1::InsertionSteps> dryRun = Module1::DryRunInsertion(5, {450, 150});
    QVERIFY(dryRun);
    int on = 0;
    for (int slot : dryRun->conflicting) {
        const Module1::TriRec& t = dryRun->before[static_cast<std::size_t>(slot)];
        on += t.V1 <= 5 && t.V2 <= 5 && t.V3 <= 5;
    }
    const int found = static_cast<int>(dryRun->conflicting.size());
    QVERIFY(on > 0);
    AccessibilityEvents previewed;
    key(Qt::Key_C);
    const QString words = previewed.Announced(announcer(), AnnouncedBy).last();
    QVERIFY2(words.contains(on == found       ? QStringLiteral("It lies on each of them, inside none.")
                            : found - on == 1 ? QStringLiteral("It lies on %1 of them, inside the other.").arg(on)
                                              : QStringLiteral("It lies on %1 of them, inside the others.").arg(on)),
             qPrintable(words));
}

void Form1Test::replayStepsDrawWhatTheySay()
{
    for (const auto& [x, y] : AroundAFifth)
        click(x, y);
    QCOMPARE(tris(), QStringLiteral("Triangles: 4"));
    AccessibilityEvents heard;
    key(Qt::Key_I);
    const QColor black(Qt::black);
    const QColor marked = picture->markColour();
    // on the diagonal, clear of the new point and its fan
    const QPointF diagonal(188, 172);
    // the middle of the drawing's edge from the new point to 100, 100
    const QPointF newEdge(123.3, 176.7);
    // on the edge from 80, 300 to the super-triangle's corner at -280, -50
    const QPointF superEdge(8, 230);
    // the middle of the hole's side from 100, 100 to 300, 80, and of the new edge to 80, 300
    const QPointF holeSide(200, 90);
    const QPointF fanEdge(113.3, 276.7);
    // places on the circle of the conflicting triangle 320, 280; 100, 100; 80, 300, outside
    // the two conflicting triangles
    const Module1::TriangleFacts circle = Module1::DescribeTriangle({4800, 4200}, {1500, 1500}, {1200, 4500});
    QVERIFY(circle.hasCircle);
    const QPolygonF hole({QPointF(100, 100), QPointF(300, 80), QPointF(320, 280), QPointF(80, 300)});
    surfaceImage();
    const QList<QPointF> onCircle = OnCircle(circle, picture, {hole});
    QVERIFY(onCircle.size() >= 10);
    const auto circleShown = [&](const QImage& image) {
        const auto shown = std::count_if(onCircle.begin(), onCircle.end(), [&](QPointF p) { return Near(image, p, marked); });
        return shown >= onCircle.size() * 8 / 10;
    };

    struct Probe {
        QPointF at;
        QColor colour;
        bool set;
    };
    const QList<QList<Probe>> steps = {
        // the triangulation before the point, the drawing hidden
        {{diagonal, black, true}, {superEdge, black, true}, {newEdge, black, false}},
        // the conflicting triangles over it
        {{diagonal, black, true}, {superEdge, black, true}, {newEdge, black, false}},
        // the hole: the diagonal gone, its sides marked, the rest standing
        {{diagonal, black, false}, {diagonal, marked, false}, {holeSide, marked, true}, {superEdge, black, true}},
        // the fan marked, the standing triangles not
        {{fanEdge, marked, true}, {superEdge, black, true}, {superEdge, marked, false}, {diagonal, black, false}},
        // the drawing, without the super-triangle's triangles
        {{newEdge, black, true}, {superEdge, black, false}, {diagonal, black, false}},
    };
    for (int step = 1; step <= 5; ++step) {
        const QImage image = surfaceImage();
        for (const Probe& probe : steps[step - 1]) {
            QVERIFY2(Near(image, probe.at, probe.colour) == probe.set,
                     qPrintable(QStringLiteral("step %1 at %2, %3: %4 expected %5")
                                    .arg(step)
                                    .arg(probe.at.x())
                                    .arg(probe.at.y())
                                    .arg(probe.colour.name())
                                    .arg(probe.set ? "set" : "unset")));
        }
        // the circles of the conflicting triangles in step 2 alone
        QVERIFY2(circleShown(image) == (step == 2), qPrintable(QStringLiteral("step %1").arg(step)));
        key(Qt::Key_PageDown);
    }
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).mid(0, 5),
             (QStringList{"Replay of the construction. Insertion 5 of 5: point 5 at 146, 253. Step 1 of 5: 9 triangles, "
                          "counting those with a super-triangle corner.",
                          "Step 2 of 5: The circles of 2 of 9 triangles contain point 5.", "Step 3 of 5: The hole has 4 edges.",
                          "Step 4 of 5: 4 new triangles.",
                          "Last step: 7 triangles with a super-triangle corner dropped; 4 triangles remain."}));
}

void Form1Test::replayGoesThroughTheWholeConstruction()
{
    for (const auto& [x, y] : AroundAFifth)
        click(x, y);
    const auto place = [&] { return ReplayPlace(Heard(picture, QAccessible::Description)); };
    AccessibilityEvents heard;
    // it opens at the last insertion; Home goes to the first
    key(Qt::Key_I);
    QCOMPARE(place(), qMakePair(5, 1));
    key(Qt::Key_Home);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(),
             QStringLiteral("Insertion 1 of 5: point 1 at 100, 100. Step 1 of 5: 1 triangle, counting those with a "
                            "super-triangle corner."));
    // Page Down steps through every insertion in turn, and stops at the last step of the last
    QList<QPair<int, int>> visited{place()};
    for (int k = 0; k < 26; ++k) {
        key(Qt::Key_PageDown);
        visited << place();
    }
    QList<QPair<int, int>> expected;
    for (int insertion = 1; insertion <= 5; ++insertion)
        for (int step = 1; step <= 5; ++step)
            expected << qMakePair(insertion, step);
    QCOMPARE(visited.mid(0, 25), expected);
    QCOMPARE(visited.mid(25), (QList<QPair<int, int>>{{5, 5}, {5, 5}}));
    // and Page Up back through them to the first step of the first
    QList<QPair<int, int>> back;
    for (int k = 0; k < 26; ++k) {
        key(Qt::Key_PageUp);
        back << place();
    }
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(back.mid(0, 24), expected.mid(1));
    QCOMPARE(back.mid(24), (QList<QPair<int, int>>{{1, 1}, {1, 1}}));
    // Ctrl+Page Down and Up go from insertion to insertion, at its first step; End to the last
    QList<int> insertions;
    for (int k = 0; k < 5; ++k) {
        key(Qt::Key_PageDown, Qt::ControlModifier);
        insertions << place().first;
        QCOMPARE(place().second, 1);
    }
    QCOMPARE(insertions, (QList<int>{2, 3, 4, 5, 5}));
    key(Qt::Key_PageUp, Qt::ControlModifier, 2);
    QCOMPARE(place(), qMakePair(3, 1));
    key(Qt::Key_End);
    QCOMPARE(place(), qMakePair(5, 1));
    // insertions 2 to 4 were drawn under smaller super-triangles: said once, kept for Where Am I
    const QString differ = QStringLiteral("not the one the drawing had before point");
    const QStringList spoken = heard.Announced(announcer(), AnnouncedBy);
    QCOMPARE(std::count_if(spoken.begin(), spoken.end(), [&](const QString& s) { return s.contains(differ); }), 1);
    key(Qt::Key_Home);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(Heard(picture, QAccessible::Description).contains(differ));
    // the keys move nothing outside the replay
    key(Qt::Key_Escape);
    const QImage plain = surfaceImage();
    for (const auto& [k, modifiers] : KeyMoves{{Qt::Key_Home, {}}, {Qt::Key_End, {}}, {Qt::Key_PageDown, Qt::ControlModifier}})
        key(k, modifiers);
    QCOMPARE(surfaceImage(), plain);
}

void Form1Test::playStepsAtItsPaceAndStops()
{
    auto owned = std::make_unique<FakePacer>();
    FakePacer* pacer = owned.get();
    form->SetPacer(std::move(owned));
    AccessibilityEvents heard;
    click(1500, 1500);
    click(4500, 1200);
    key(Qt::Key_A);
    QVERIFY(!pacer->running);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(),
             QStringLiteral("No insertion to replay: the drawing triangulates from the third point on."));
    for (const auto& [x, y] : AroundAFifth)
        if (x != 1500 && x != 4500)
            click(x, y);
    const auto place = [&] { return ReplayPlace(Heard(picture, QAccessible::Description)); };

    // from the first insertion, about a step a second
    key(Qt::Key_A);
    QVERIFY(pacer->running);
    QCOMPARE(pacer->interval, 1000);
    QVERIFY(heard.Announced(announcer(), AnnouncedBy).last().startsWith(
        QStringLiteral("Playing. Replay of the construction. Insertion 1 of 5: ")));
    QCOMPARE(place(), qMakePair(1, 1));
    const int said = heard.Announced(announcer(), AnnouncedBy).size();
    QImage previous = surfaceImage();
    for (int step = 2; step <= 7; ++step) {
        pacer->Elapse();
        QCOMPARE(place(), qMakePair(1 + (step - 1) / 5, 1 + (step - 1) % 5));
        // each step drawn and said
        QVERIFY(surfaceImage() != previous);
        previous = surfaceImage();
        QCOMPARE(heard.Announced(announcer(), AnnouncedBy).size(), said + step - 1);
    }
    // + and - change the pace, and say it
    key(Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(pacer->interval, 700);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(), QStringLiteral("A step every 0.7 seconds"));
    key(Qt::Key_Minus, {}, 2);
    QCOMPARE(pacer->interval, 1500);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(), QStringLiteral("A step every 1.5 seconds"));
    QVERIFY(pacer->running);
    QCOMPARE(place(), qMakePair(2, 2));
    // A pauses, and A again plays on from there
    key(Qt::Key_A);
    QVERIFY(!pacer->running);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(), QStringLiteral("Paused"));
    key(Qt::Key_A);
    QVERIFY(pacer->running);
    pacer->Elapse();
    QCOMPARE(place(), qMakePair(2, 3));
    // to the result, where it stops
    for (int k = 0; k < 30 && pacer->running; ++k)
        pacer->Elapse();
    QVERIFY(!pacer->running);
    QCOMPARE(place(), qMakePair(5, 5));
    QVERIFY(heard.Announced(announcer(), AnnouncedBy).last().startsWith(QStringLiteral("Last step: ")));

    // Escape, another view's key, a new point and a mouse press each stop it
    const QList<std::function<void()>> stops = {
        [&] { key(Qt::Key_Escape); },
        [&] { key(Qt::Key_C); },
        [&] { key(Qt::Key_Space); },
        [&] { QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(100, 1)); },
    };
    for (const std::function<void()>& stop : stops) {
        key(Qt::Key_A);
        QVERIFY(pacer->running);
        QCOMPARE(place(), qMakePair(1, 1));
        stop();
        QVERIFY(!pacer->running);
        QCOMPARE(place(), qMakePair(0, 0));
        key(Qt::Key_Escape);
    }
}

// Goes through the ways out of a view: its own key again, Escape, a mouse press and a new point.
// The first two say which view ended, the third is silent.
void Form1Test::viewsEndOnANewPointAndOnAMousePress()
{
    click(1500, 1500);
    click(4500, 1500);
    click(3000, 4500);
    const QImage mouseOnly = surfaceImage();
    key(Qt::Key_Up);
    const QImage plain = surfaceImage();
    const std::pair<Qt::Key, QString> views[] = {{Qt::Key_I, "Replay ended"},
                                                 {Qt::Key_C, "Preview ended"},
                                                 {Qt::Key_S, "Super-triangle view ended"},
                                                 {Qt::Key_P, "Point marks ended"},
                                                 {Qt::Key_E, "Circles ended"}};
    for (const auto& [view, ended] : views) {
        AccessibilityEvents heard;
        key(view);
        QVERIFY(surfaceImage() != plain);
        // the key again ends it, and says which ended, as Escape does
        key(view);
        QCOMPARE(surfaceImage(), plain);
        QCOMPARE(heard.Announced(announcer(), AnnouncedBy).size(), 2);
        QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(), ended);
        key(view);
        key(Qt::Key_Escape);
        QCOMPARE(surfaceImage(), plain);
        QCOMPARE(heard.Announced(announcer(), AnnouncedBy).size(), 4);
        QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(), ended);
        // a mouse press ends it, even one on the border that adds nothing, and says nothing of it
        key(view);
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(100, 1));
        QCOMPARE(surfaceImage(), mouseOnly);
        // Per view the count runs 1 and 2 for opening and closing by key, 3 and 4 for opening and
        // Escape, and 5 for the last opening; the mouse press adds none.
        QCOMPARE(heard.Announced(announcer(), AnnouncedBy).size(), 5);
        // The mouse press hid the cross and the frame. One step down and one up shows them again
        // at the old position, so the surface equals plain for the next round.
        key(Qt::Key_Down);
        key(Qt::Key_Up);
        QCOMPARE(surfaceImage(), plain);
    }
    // and so does a new point: Escape afterwards changes nothing more
    for (const Qt::Key view : {Qt::Key_I, Qt::Key_C, Qt::Key_S, Qt::Key_P, Qt::Key_E}) {
        key(view);
        // Space leaves the position where it is, so the five rounds enter the same place again and
        // again. Only the effect of Escape on the image is checked, not the triangles.
        key(Qt::Key_Space);
        const QImage added = surfaceImage();
        key(Qt::Key_Escape);
        QCOMPARE(surfaceImage(), added);
    }
}

void Form1Test::everyViewLeavesTheTablesAndEscapeThePixels()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, 440), y(0, 320);
    for (int i = 0; i < 12; ++i)
        click(x(rng) * 15, y(rng) * 15);
    key(Qt::Key_Up);
    const auto trianglesBefore = std::to_array(Module1::TriangleTable);
    const auto pointsBefore = std::to_array(Module1::PointTable);
    const QImage before = surfaceImage();
    for (const Qt::Key view : {Qt::Key_I, Qt::Key_C, Qt::Key_S, Qt::Key_P, Qt::Key_E, Qt::Key_T}) {
        key(view);
        QVERIFY(surfaceImage() != before);
        key(Qt::Key_PageDown, {}, 2);
        // an object outlined, and the key help over it
        key(Qt::Key_Tab, {}, 2);
        key(Qt::Key_F1);
        key(Qt::Key_Escape, {}, 2);
        QCOMPARE(surfaceImage(), before);
        QVERIFY(std::equal(trianglesBefore.begin(), trianglesBefore.end(), Module1::TriangleTable));
        QVERIFY(SamePoints(pointsBefore));
    }
    // and the whole construction, gone through and played
    key(Qt::Key_I);
    key(Qt::Key_Home);
    key(Qt::Key_PageDown, Qt::ControlModifier, 3);
    key(Qt::Key_End);
    key(Qt::Key_A);
    QVERIFY(surfaceImage() != before);
    key(Qt::Key_Escape);
    QCOMPARE(surfaceImage(), before);
    QVERIFY(std::equal(trianglesBefore.begin(), trianglesBefore.end(), Module1::TriangleTable));
    QVERIFY(SamePoints(pointsBefore));
}

void Form1Test::circlesViewFlagsWhatBreaksTheRule()
{
    // six points on one circle, ten times the size of the engine's example and moved: 6
    // triangles where 4 would do, one turning the other way over others
    for (const auto& [x, y] : {std::pair{2100, 150}, {3600, 150}, {2100, 4650}, {600, 3150}, {5100, 3150}, {5100, 1650}})
        click(x, y);
    QCOMPARE(tris(), QStringLiteral("Triangles: 6"));
    AccessibilityEvents heard;
    key(Qt::Key_E);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy),
             QStringList{"All 6 circles are empty; 6 points lie on one circle; 1 triangle turns the other way."});
    QVERIFY(Heard(picture, QAccessible::Description).contains(QStringLiteral("Every circle. All 6 circles")));
    // the circle through them, centre (2850, 2400) twips, radius 750 * sqrt(10)
    const QImage image = surfaceImage();
    const QColor marked = picture->palette().color(QPalette::Highlight);
    const double r = 750 * std::sqrt(10.0) / 15;
    const auto markedNear = [&](QPointF p) {
        for (int y = int(p.y()) - 1; y <= int(p.y()) + 1; ++y)
            for (int x = int(p.x()) - 1; x <= int(p.x()) + 1; ++x)
                if (image.valid(x, y) && image.pixelColor(x, y) == marked)
                    return true;
        return false;
    };
    // where the caption's band does not cover it
    const QRect band = picture->captionArea().value().translated(-picture->contentsRect().topLeft());
    int seen = 0;
    for (const QPointF& p : {QPointF(190 + r, 160), QPointF(190 - r, 160), QPointF(190, 160 + r), QPointF(190, 160 - r)}) {
        if (band.adjusted(-2, -2, 2, 2).contains(p.toPoint()))
            continue;
        QVERIFY2(markedNear(p), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
        ++seen;
    }
    QCOMPARE(seen, 3);

    // a point strictly inside their circle: the rule holds again, and says so
    click(2850, 2400);
    key(Qt::Key_E);
    const QString words = heard.Announced(announcer(), AnnouncedBy).last();
    QVERIFY2(words.startsWith(QStringLiteral("All ")) && words.contains(QStringLiteral("circles are empty")),
             qPrintable(words));
}

void Form1Test::pointsOnOneLineShowWhenMarked()
{
    click(1500, 1500);
    click(3000, 3000);
    click(4500, 4500);
    QCOMPARE(tris(), QStringLiteral("Triangles: 0"));
    // The middle point leaves no trace before it is marked, as a drawing of three or more points
    // shows triangles only.
    QCOMPARE(surfaceImage().pixelColor(200, 200), QColor(Qt::white));
    AccessibilityEvents heard;
    key(Qt::Key_P);
    for (const QPoint& p : {QPoint(100, 100), QPoint(200, 200), QPoint(300, 300)})
        QCOMPARE(surfaceImage().pixelColor(p), QColor(Qt::black));
    // Opened while the points are still marked. One view replaces the other without saying that
    // the marks ended, so just two sentences are heard.
    key(Qt::Key_E);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy),
             (QStringList{"3 points marked.", "3 points lie in no triangle: they are on one line."}));
    // each point flagged with a ring
    QCOMPARE(surfaceImage().pixelColor(100 + 6, 100), QColor(200, 0, 0));
}

void Form1Test::circlesViewOutlinesFlatTriangles()
{
    // on one slanted line, at 100, 100; 220, 160 twice and 160, 130 pixels: every
    // triangle the run keeps over them is flat, and E thickens their sides along the line
    for (const auto& [x, y] : {std::pair{1500, 1500}, {3300, 2400}, {3300, 2400}, {2400, 1950}})
        click(x, y);
    QCOMPARE(tris(), QStringLiteral("Triangles: 4"));
    const QImage before = surfaceImage();
    AccessibilityEvents heard;
    key(Qt::Key_E);
    // (the one with two corners at one place has a circle, as its two share one Y)
    const QStringList said = heard.Announced(announcer(), AnnouncedBy);
    QVERIFY2(said.size() == 1 && said.first().endsWith(QStringLiteral("; 4 triangles are flat.")), qPrintable(said.join('|')));
    // down through the line at 130, 115 and 190, 145, away from the points: one plain pixel
    // before, three or more in the mark's colour now
    const QImage image = surfaceImage();
    for (const QPoint& p : {QPoint(130, 115), QPoint(190, 145)}) {
        int plain = 0, thick = 0;
        for (int y = p.y() - 3; y <= p.y() + 3; ++y) {
            plain += before.pixelColor(p.x(), y) == Qt::black;
            thick += image.pixelColor(p.x(), y) == picture->markColour();
        }
        QVERIFY2(plain >= 1 && plain <= 2 && thick >= 3,
                 qPrintable(QStringLiteral("at %1, %2: %3 plain, %4 thick").arg(p.x()).arg(p.y()).arg(plain).arg(thick)));
    }
}

void Form1Test::circlesViewSaysOnlyWhatHolds_data()
{
    QTest::addColumn<QList<QPoint>>("presses");
    QTest::addColumn<QString>("said");
    // three points on one circle are every triangle's; two points make no triangle, on one line or not
    QTest::newRow("one triangle") << QList<QPoint>{{1500, 1500}, {4500, 1500}, {3000, 4500}}
                                  << QStringLiteral("The 1 circle is empty.");
    QTest::newRow("two points") << QList<QPoint>{{1500, 1500}, {4500, 3000}}
                                << QStringLiteral("2 points lie in no triangle.");
}

void Form1Test::circlesViewSaysOnlyWhatHolds()
{
    QFETCH(QList<QPoint>, presses);
    QFETCH(QString, said);
    for (const QPoint& p : presses)
        click(p.x(), p.y());
    AccessibilityEvents heard;
    key(Qt::Key_E);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(), said);
}

void Form1Test::superTriangleViewZoomsOutToItsCorners()
{
    // the super-triangle's corners at -200, -10; 200, 590 and 600, -10 pixels, far outside the
    // white area, all come into it: ten pixels below the top its lower sides cross the row
    // on either side of the middle, where at the drawing's own scale they lie far outside
    click(1500, 3000);
    click(4500, 3000);
    click(3000, 2700);
    key(Qt::Key_S);
    const QImage zoomed = surfaceImage();
    const QRect band = picture->captionArea().value_or(QRect()).translated(-picture->contentsRect().topLeft());
    QVERIFY2(band.isEmpty() || band.top() > zoomed.height() / 2, "the caption lies along the top, over the row tested");
    QList<int> at;
    // inside the focus frame
    for (int x = 3; x < zoomed.width() - 3; ++x) {
        if (zoomed.pixelColor(x, 10) == picture->markColour())
            at << x;
    }
    QVERIFY(!at.isEmpty());
    QVERIFY2(at.first() > 40 && at.first() < zoomed.width() / 2 && at.last() > zoomed.width() / 2
                 && at.last() < zoomed.width() - 40,
             qPrintable(QStringLiteral("%1 to %2").arg(at.first()).arg(at.last())));
}

// The points are (100, 200), (300, 200) and (200, 180) in pixels. Their box is 200 wide about
// (200, 190), which puts the super-triangle's corners 400 to either side, 200 above and 400 below.
// The points' circle has the centre (200, 440) and the radius 260; the corner at (200, 590) is
// only 150 from that centre, so the circle is not empty and the triangle is lost.
void Form1Test::superTriangleViewShowsWhyAHullTriangleIsMissing()
{
    // not on one line, yet no triangle: the super-triangle corner at 200, 590 pixels lies
    // inside the three points' circle
    click(1500, 3000);
    click(4500, 3000);
    click(3000, 2700);
    QCOMPARE(tris(), QStringLiteral("Triangles: 0"));
    key(Qt::Key_Up);
    const QImage plain = surfaceImage();
    AccessibilityEvents heard;
    key(Qt::Key_S);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy),
             QStringList{"The super-triangle's corners are at -200, -10; 200, 590; 600, -10. 7 triangles with a "
                         "super-triangle corner dropped. 1 gap along the hull. Gap 1: the circle through 300, 200; "
                         "200, 180; 100, 200 reaches a super-triangle corner."});
    QVERIFY(Heard(picture, QAccessible::Description).contains(QStringLiteral("The super-triangle. The super-triangle's corners")));
    // zoomed out: the super-triangle's bottom corner shows, in the highlight colour, near the bottom edge
    const QImage zoomed = surfaceImage();
    const QColor marked = picture->palette().color(QPalette::Highlight);
    bool cornerShown = false;
    // Searches the third row from the bottom, since the last two belong to the frame in the same
    // colour and would make the check pass by themselves.
    for (int x = 0; x < zoomed.width(); ++x)
        cornerShown = cornerShown || zoomed.pixelColor(x, zoomed.height() - 3) == marked;
    QVERIFY(cornerShown);
    // and the gap is hatched: grey pixels between the three points, drawn smaller
    int grey = 0;
    // Counts one exact grey that neither the black drawing nor the highlight colour uses, so what
    // is found belongs to the hatching.
    for (int y = 0; y < zoomed.height(); ++y)
        for (int x = 0; x < zoomed.width(); ++x)
            grey += zoomed.pixelColor(x, y) == QColor(Qt::darkGray);
    QVERIFY(grey > 0);
    key(Qt::Key_S);
    QCOMPARE(surfaceImage(), plain);
}

void Form1Test::previewIsTheInsertionSpaceThenMakes()
{
    AccessibilityEvents heard;
    click(1500, 1500);
    key(Qt::Key_C);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).last(),
             QStringLiteral("No preview: the drawing triangulates from the third point on."));
    for (const auto& [x, y] : {std::pair{4500, 1500}, {3000, 4500}, {1200, 3900}, {5700, 3600}})
        click(x, y);
    key(Qt::Key_Up);
    const QImage plain = surfaceImage();
    key(Qt::Key_C);
    QVERIFY(surfaceImage() != plain);
    // the preview follows the position: from the centre (222, 161) to the right, past the
    // points' box at 380 pixels, where the super-triangle moves
    const QRegularExpression circles(QStringLiteral("^(\\d+), (\\d+): (\\d+) circles? contains? the position\\.( A point here "
                                                    "widens the points' box, so the super-triangle moves\\.)?$"));
    QString last;
    for (int move = 0; move < 20; ++move) {
        key(Qt::Key_Right, Qt::ShiftModifier);
        last = heard.Announced(announcer(), AnnouncedBy).last();
        const QRegularExpressionMatch m = circles.match(last);
        QVERIFY2(m.hasMatch(), qPrintable(last));
        QCOMPARE(m.captured(1).toInt(), std::min(222 + 10 * (move + 1), 444));
        QCOMPARE(!m.captured(4).isEmpty(), 222 + 10 * (move + 1) > 380);
    }
    key(Qt::Key_Left, Qt::ShiftModifier, 3);
    const QRegularExpressionMatch preview = circles.match(heard.Announced(announcer(), AnnouncedBy).last());
    QVERIFY(preview.hasMatch());

    key(Qt::Key_Space);
    QCOMPARE(points(), QStringLiteral("Points: 6"));
    key(Qt::Key_I);
    key(Qt::Key_PageDown);
    const QString replayed = heard.Announced(announcer(), AnnouncedBy).last();
    QVERIFY2(replayed.startsWith(QStringLiteral("Step 2 of 5: The circles of %1 of ").arg(preview.captured(3))),
             qPrintable(replayed));
}

void Form1Test::previewDrawsItsCirclesOverTheDrawing()
{
    AccessibilityEvents heard;
    // two points are enough: the third is the first the method inserts
    click(1500, 1500);
    click(4500, 1200);
    key(Qt::Key_Up);
    const QImage two = surfaceImage();
    key(Qt::Key_C);
    const QString twoSaid = heard.Announced(announcer(), AnnouncedBy).last();
    QVERIFY2(twoSaid.contains(QRegularExpression(QStringLiteral("^\\d+ circles? contains? the position\\."))),
             qPrintable(twoSaid));
    QVERIFY(surfaceImage() != two);
    key(Qt::Key_Escape);

    click(4800, 4200);
    click(1200, 4500);
    key(Qt::Key_C);
    const QImage image = surfaceImage();
    const QColor black(Qt::black);
    const QColor marked = picture->markColour();
    // the drawing stays: the middles of two of its sides
    QVERIFY(Near(image, QPointF(200, 90), black));
    QVERIFY(Near(image, QPointF(200, 290), black));
    // and the run's triangles with a super-triangle corner are not drawn over it: on the
    // edge from 80, 300 to the corner at -280, -50
    QVERIFY(!Near(image, QPointF(8, 230), black));
    // the circles of the triangles that hold the position, where no fill or line is
    const QPointF at = picture->keyPressTwips();
    const std::optional<Module1::InsertionSteps> dryRun = Module1::DryRunInsertion(4, {int(at.x()), int(at.y())});
    QVERIFY(dryRun && !dryRun->conflicting.empty());
    QList<QPolygonF> regions;
    QList<Module1::TriangleFacts> circles;
    for (int slot : dryRun->conflicting) {
        const Module1::TriRec& t = dryRun->before[static_cast<std::size_t>(slot)];
        const auto& p = dryRun->points;
        const auto corner = [&](std::int32_t v) { return p[static_cast<std::size_t>(v)]; };
        circles << Module1::DescribeTriangle(corner(t.V1), corner(t.V2), corner(t.V3));
        QPolygonF region;
        for (const std::int32_t v : {t.V1, t.V2, t.V3})
            region << QPointF(corner(v).X, corner(v).Y) / 15;
        regions << region;
    }
    int tried = 0;
    int shown = 0;
    for (const Module1::TriangleFacts& circle : circles) {
        for (const QPointF p : OnCircle(circle, picture, regions)) {
            if (!Near(two, p, black)) {
                ++tried;
                shown += Near(image, p, marked);
            }
        }
    }
    QVERIFY(tried >= 10);
    QVERIFY2(shown >= tried * 8 / 10, qPrintable(QStringLiteral("%1 of %2").arg(shown).arg(tried)));
    key(Qt::Key_Escape);

    // every point at the position: every triangle's corners share one Y, and no circle holds it
    form = std::make_unique<Form1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    picture = form->findChild<Picture1*>("Picture1");
    key(Qt::Key_Space, {}, 3);
    QCOMPARE(points(), QStringLiteral("Points: 3"));
    AccessibilityEvents oneLine;
    key(Qt::Key_C);
    // and the first point entered is at the position
    QCOMPARE(oneLine.Announced(announcer(), AnnouncedBy).last(),
             QStringLiteral("0 circles contain the position. Point 1 is at the position already."));
}

// The About dialog must not block the main window: with the dialog still open, the window can
// become active again, gets its focus back and takes keys.
void Form1Test::keysWorkWhileAboutIsOpen()
{
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->findChild<QAction*>("mnuabout")->trigger();
    auto* about = form->findChild<QDialog*>("frmAbout");
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about));

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(about->isVisible());
    QCOMPARE(QApplication::focusWidget(), picture);
    // Sent to whatever holds the focus in the application, so it goes the way a real key would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(points(), QStringLiteral("Points: 1"));
}

// A screen reader walks the children in the order the window holds them, which need not be the
// order on screen. Only the first four are compared; further children, such as the one for
// announcements, may follow.
void Form1Test::readerMeetsTheControlsInVisualOrder()
{
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(form->centralWidget());
    QVERIFY(client);
    QStringList names;
    for (int i = 0; i < client->childCount(); ++i)
        names << client->child(i)->object()->objectName();
    // the top row from left to right, then the drawing area below it
    QCOMPARE(names.mid(0, 4), (QStringList{"lblPoints", "lblTris", "Label1", "Picture1"}));
}

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it has to
// be included after the class.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
