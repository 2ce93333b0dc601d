#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <set>

#include "accessibilityevents.h"
#include "form1.h"
#include "messagecatcher.h"
#include "module1.h"
#include "picture1.h"
#include "twips.h"

namespace {

using Keys = QList<QPair<Qt::Key, Qt::KeyboardModifiers>>;

// The two ends of an edge, whichever way round: "100, 100|300, 100".
QString Ends(const QString& a, const QString& b)
{
    return a < b ? a + u'|' + b : b + u'|' + a;
}

}  // namespace

// What the views show on screen beside what they say: the caption's band,
// the objects Tab steps through, the triangle at the position, and the keys' panel.
class ViewsOnScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void captionShowsWhatIsSaid_data();
    void captionShowsWhatIsSaid();
    void wordsNoStepShowsAreShownToo_data();
    void wordsNoStepShowsAreShownToo();
    void firstInsertionsLegendCountsOneTriangle();
    void earlyInsertionsZoomOutAndShowTheirOwnResult();
    void tabStepsThroughTheObjectsOfAStep();
    void tabNamesFlagsGapsAndPoints_data();
    void tabNamesFlagsGapsAndPoints();
    void triangleAtThePosition_data();
    void triangleAtThePosition();
    void triangleAtThePositionShowsItsCircle();
    void triangleAtThePositionInAGap();
    void keyHelpShowsEveryKeyAndClosesAsItWas();
    void crossOnlyWhereTheStepUsesThePosition();

private:
    void click(int x, int y) { QTest::mouseClick(picture, Qt::LeftButton, {}, picture->contentsRect().topLeft() + QPoint(x, y)); }
    void keys(const Keys& pressed)
    {
        for (const auto& [k, modifiers] : pressed)
            QTest::keyClick(picture, k, modifiers);
    }
    QImage surfaceImage() const { return picture->grab(picture->contentsRect()).toImage(); }
    QObject* announcer() const { return form->findChild<QWidget*>("announcement"); }
    QString corner(int slot) const
    {
        const Module1::PointRec& p = Module1::PointTable[slot];
        return QStringLiteral("%1, %2").arg(p.X / 15).arg(p.Y / 15);
    }

    std::unique_ptr<MessageCatcher> catcher;
    std::unique_ptr<Form1> form;
    Picture1* picture = nullptr;
};

void ViewsOnScreenTest::initTestCase()
{
    // the expected pixels below are for 15 twips a pixel
    QCOMPARE(Platform::TwipsPerPixel(), 15.0);
}

void ViewsOnScreenTest::init()
{
    std::fill(std::begin(Module1::PointTable), std::end(Module1::PointTable), Module1::PointRec{});
    std::fill(std::begin(Module1::TriangleTable), std::end(Module1::TriangleTable), Module1::TriRec{});
    catcher = std::make_unique<MessageCatcher>();
    form = std::make_unique<Form1>();
    form->show();
    // Tab is seen to keep the focus only in the active window
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    picture = form->findChild<Picture1*>("Picture1");
    QVERIFY(picture);
}

void ViewsOnScreenTest::cleanup()
{
    form.reset();
    catcher.reset();
}

void ViewsOnScreenTest::captionShowsWhatIsSaid_data()
{
    QTest::addColumn<Keys>("pressed");
    QTest::newRow("replay, step 1") << Keys{{Qt::Key_I, {}}};
    QTest::newRow("replay, step 3") << Keys{{Qt::Key_I, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}};
    QTest::newRow("replay, last step") << Keys{{Qt::Key_I, {}}, {Qt::Key_PageDown, {}},
                                               {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}};
    QTest::newRow("preview, moved") << Keys{{Qt::Key_C, {}}, {Qt::Key_Right, Qt::ShiftModifier}};
    QTest::newRow("super-triangle") << Keys{{Qt::Key_S, {}}};
    QTest::newRow("points") << Keys{{Qt::Key_P, {}}};
    QTest::newRow("circles") << Keys{{Qt::Key_E, {}}};
    QTest::newRow("triangle at the position, moved") << Keys{{Qt::Key_T, {}}, {Qt::Key_Up, {}}};
    QTest::newRow("exploring") << Keys{{Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}};
}

void ViewsOnScreenTest::captionShowsWhatIsSaid()
{
    QFETCH(Keys, pressed);
    for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300), QPoint(200, 166), QPoint(350, 250)})
        click(p.x(), p.y());
    QVERIFY(!picture->shownCaption());
    AccessibilityEvents heard;
    keys(pressed);
    const std::optional<Caption> caption = picture->shownCaption();
    QVERIFY(caption);
    QCOMPARE(caption->sentence, heard.Last(announcer(), AnnouncedBy));
    QVERIFY(!caption->legend.empty());
    // and shown: the band's pixels differ from the drawing's there
    const QImage shown = picture->grab().toImage();
    QTest::keyClick(picture, Qt::Key_Escape);
    QVERIFY(!picture->shownCaption());
    const QRect band = picture->captionArea().value_or(QRect());
    QVERIFY(band.isEmpty() || shown.copy(band) != picture->grab().toImage().copy(band));
}

void ViewsOnScreenTest::wordsNoStepShowsAreShownToo_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<Keys>("pressed");
    QTest::newRow("replay refused with two points") << 2 << Keys{{Qt::Key_I, {}}};
    QTest::newRow("play paused") << 4 << Keys{{Qt::Key_A, {}}, {Qt::Key_A, {}}};
    QTest::newRow("pace with no view") << 4 << Keys{{Qt::Key_Plus, {}}};
}

void ViewsOnScreenTest::wordsNoStepShowsAreShownToo()
{
    QFETCH(int, points);
    QFETCH(Keys, pressed);
    const QPoint at[] = {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300), QPoint(200, 166)};
    for (int i = 0; i < points; ++i)
        click(at[i].x(), at[i].y());
    AccessibilityEvents heard;
    keys(pressed);
    const std::optional<Caption> caption = picture->shownCaption();
    QVERIFY(caption);
    const QString said = heard.Last(announcer(), AnnouncedBy);
    QVERIFY(!said.isEmpty());
    QCOMPARE(caption->sentence.split(QLatin1Char('\n')).last(), said);
    QTest::keyClick(picture, Qt::Key_Escape);
    QVERIFY(!picture->shownCaption());
}

void ViewsOnScreenTest::firstInsertionsLegendCountsOneTriangle()
{
    // before the first point the run holds the super-triangle alone
    for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300)})
        click(p.x(), p.y());
    keys({{Qt::Key_I, {}}, {Qt::Key_Home, {}}});
    const std::optional<Caption> caption = picture->shownCaption();
    QVERIFY(caption);
    QVERIFY2(caption->sentence.startsWith(QStringLiteral("Insertion 1 of 3")), qPrintable(caption->sentence));
    const Caption::Entry thin{Mark::Standing, QStringLiteral("thin: the 1 triangle before it")};
    QVERIFY(std::find(caption->legend.begin(), caption->legend.end(), thin) != caption->legend.end());
}

void ViewsOnScreenTest::earlyInsertionsZoomOutAndShowTheirOwnResult()
{
    const QPoint pressed[] = {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300), QPoint(200, 166)};
    for (const QPoint& p : pressed)
        click(p.x(), p.y());
    // the dark grey of the thin lines the steps and the drawing draw, outside the caption's
    // band and the dots' rims where the points are unzoomed
    const auto linePixels = [&] {
        const QImage image = surfaceImage();
        const QRect band = picture->captionArea().value_or(QRect()).translated(-picture->contentsRect().topLeft());
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool rim = std::any_of(std::begin(pressed), std::end(pressed), [x, y](QPoint p) {
                    return (p - QPoint(x, y)).manhattanLength() <= 12;
                });
                dark += !band.contains(x, y) && !rim && c.red() == c.green() && c.green() == c.blue() && c.red() < 128;
            }
        return dark;
    };
    const Caption::Entry edge{Mark::Cut, QStringLiteral("light: the white area's edge, zoomed out to the super-triangle")};
    const auto zoomed = [&] {
        const std::optional<Caption> caption = picture->shownCaption();
        return caption && std::find(caption->legend.begin(), caption->legend.end(), edge) != caption->legend.end();
    };
    // the first insertion's triangle is the super-triangle, all of it outside the white area:
    // zoomed out, its sides cross the picture
    keys({{Qt::Key_I, {}}, {Qt::Key_Home, {}}});
    QVERIFY(zoomed());
    QVERIFY2(linePixels() > 200, qPrintable(QString::number(linePixels())));
    // its result holds no triangle of the points: nothing drawn, however the drawing stands
    keys({{Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}});
    QVERIFY2(picture->shownCaption()->sentence.contains(QStringLiteral("0 triangles remain")),
             qPrintable(picture->shownCaption()->sentence));
    QVERIFY(!zoomed());
    QCOMPARE(linePixels(), 0);
    // the third insertion's result is the first triangle of the points, alone
    keys({{Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_PageDown, Qt::ControlModifier}});
    QVERIFY(zoomed());
    keys({{Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}});
    const std::optional<Caption> third = picture->shownCaption();
    QVERIFY2(third->sentence.contains(QStringLiteral("1 triangle remains")), qPrintable(third->sentence));
    const Caption::Entry own{Mark::Standing, QStringLiteral("thin: the 1 triangle of points 1 to 3")};
    QVERIFY(std::find(third->legend.begin(), third->legend.end(), own) != third->legend.end());
    const int firstTriangle = linePixels();
    // from the fourth on, the drawing before the point has a triangle: not zoomed, and the
    // last insertion's result is the drawing itself, three more triangles about point 4
    keys({{Qt::Key_End, {}}});
    QVERIFY(!zoomed());
    keys({{Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}});
    QVERIFY(!zoomed());
    QVERIFY2(linePixels() > firstTriangle, qPrintable(QStringLiteral("%1, %2").arg(linePixels()).arg(firstTriangle)));
}

void ViewsOnScreenTest::tabStepsThroughTheObjectsOfAStep()
{
    // point 4 deep inside the first three points' triangle: one circle holds it, and the hole
    // is that triangle, its three sides the hole's edges
    for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300), QPoint(200, 166)})
        click(p.x(), p.y());
    const std::set<QString> sides = {Ends("100, 100", "300, 100"), Ends("300, 100", "200, 300"),
                                     Ends("200, 300", "100, 100")};
    AccessibilityEvents heard;
    keys({{Qt::Key_I, {}}, {Qt::Key_PageDown, {}}});
    const QImage step = surfaceImage();
    QTest::keyClick(picture, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picture);
    const QString conflicting = heard.Last(announcer(), AnnouncedBy);
    const QRegularExpression triangle(
        QStringLiteral("^Triangle 1 of 1 whose circle contains point 4: (\\d+, \\d+); (\\d+, \\d+); (\\d+, \\d+)$"));
    const QRegularExpressionMatch found = triangle.match(conflicting);
    QVERIFY2(found.hasMatch(), qPrintable(conflicting));
    QCOMPARE((std::set<QString>{Ends(found.captured(1), found.captured(2)), Ends(found.captured(2), found.captured(3)),
                                Ends(found.captured(3), found.captured(1))}),
             sides);
    // outlined in black dashes over the step's picture
    const QImage outlined = surfaceImage();
    QVERIFY(outlined != step);
    // then the triangles beside it, whose circles left it out: the three with a super-triangle corner
    QTest::keyClick(picture, Qt::Key_Tab);
    QVERIFY2(heard.Last(announcer(), AnnouncedBy).startsWith(QStringLiteral("Triangle 1 of 3 beside them, whose circle leaves point 4 out: ")),
             qPrintable(heard.Last(announcer(), AnnouncedBy)));

    // the hole's three edges, each once, then round again; Shift+Tab goes back
    QTest::keyClick(picture, Qt::Key_PageDown);
    QCOMPARE(surfaceImage().size(), step.size());
    std::set<QString> edges;
    const QRegularExpression edge(QStringLiteral("^Hole edge (\\d) of 3: from (\\d+, \\d+) to (\\d+, \\d+)$"));
    for (int k = 1; k <= 3; ++k) {
        QTest::keyClick(picture, Qt::Key_Tab);
        const QRegularExpressionMatch said = edge.match(heard.Last(announcer(), AnnouncedBy));
        QVERIFY2(said.hasMatch(), qPrintable(heard.Last(announcer(), AnnouncedBy)));
        QCOMPARE(said.captured(1).toInt(), k);
        edges.insert(Ends(said.captured(2), said.captured(3)));
        QVERIFY(picture->shownCaption()->sentence.endsWith(heard.Last(announcer(), AnnouncedBy)));
    }
    QCOMPARE(edges, sides);
    QTest::keyClick(picture, Qt::Key_Tab);
    QVERIFY(heard.Last(announcer(), AnnouncedBy).startsWith(QStringLiteral("Hole edge 1 of 3")));
    QTest::keyClick(picture, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(heard.Last(announcer(), AnnouncedBy).startsWith(QStringLiteral("Hole edge 3 of 3")));

    // Escape leaves the drawing as it was, and Tab then only keeps the focus here
    const int said = static_cast<int>(heard.Announced(announcer(), AnnouncedBy).size());
    QTest::keyClick(picture, Qt::Key_Escape);
    QTest::keyClick(picture, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picture);
    QCOMPARE(heard.Announced(announcer(), AnnouncedBy).size(), said + 1);
}

void ViewsOnScreenTest::tabNamesFlagsGapsAndPoints_data()
{
    QTest::addColumn<QList<QPoint>>("pixels");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("first");
    // six points on one circle, centre (190, 160): one triangle turns the other way over others
    QTest::newRow("E's triangle turning the other way")
        << QList<QPoint>{{140, 10}, {240, 10}, {140, 310}, {40, 210}, {340, 210}, {340, 110}} << int(Qt::Key_E)
        << "^Flagged 1 of 1: triangle \\d, turning the other way: \\d+, \\d+; \\d+, \\d+; \\d+, \\d+$";
    // three points whose hull triangle no triangle of the result covers
    QTest::newRow("S's gap with its points")
        << QList<QPoint>{{100, 200}, {300, 200}, {200, 180}} << int(Qt::Key_S)
        << "^Gap 1 of 1 between 3 points: (100, 200|300, 200|200, 180); (100, 200|300, 200|200, 180); (100, 200|300, "
           "200|200, 180)$";
    QTest::newRow("P's points") << QList<QPoint>{{100, 200}, {300, 200}} << int(Qt::Key_P)
                                << "^Point 1 of 2: 100, 200$";
}

void ViewsOnScreenTest::tabNamesFlagsGapsAndPoints()
{
    QFETCH(QList<QPoint>, pixels);
    QFETCH(int, view);
    QFETCH(QString, first);
    for (const QPoint& p : pixels)
        click(p.x(), p.y());
    AccessibilityEvents heard;
    QTest::keyClick(picture, Qt::Key(view));
    const QImage step = surfaceImage();
    QTest::keyClick(picture, Qt::Key_Tab);
    const QString said = heard.Last(announcer(), AnnouncedBy);
    QVERIFY2(QRegularExpression(first).match(said).hasMatch(), qPrintable(said));
    QVERIFY(surfaceImage() != step);
}

void ViewsOnScreenTest::triangleAtThePosition_data()
{
    QTest::addColumn<Keys>("moves");
    // what the last move says, as a pattern
    QTest::addColumn<QString>("said");
    // from the centre, 222, 162, inside the one triangle of 100, 100; 300, 100; 200, 300
    QTest::newRow("on its top side") << Keys{{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
                                             {Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
                                             {Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
                                             {Qt::Key_Up, {}}, {Qt::Key_Up, {}}}
                                     << "^222, 100: The position lies on the edge from (300, 100 to 100, 100|100, 100 to "
                                        "300, 100), a side of triangle 1 of 1\\.$";
    QTest::newRow("at a point") << Keys{{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
                                        {Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
                                        {Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
                                        {Qt::Key_Up, {}}, {Qt::Key_Up, {}}, {Qt::Key_Right, Qt::ShiftModifier},
                                        {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                                        {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                                        {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                                        {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Left, {}}, {Qt::Key_Left, {}}}
                                << "^300, 100: The position is at point 2, a corner of 1 triangle\\.$";
    QTest::newRow("in no triangle") << Keys{{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                                            {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                                            {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                                            {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}
                                    << "^302, 162: The position lies in no triangle\\.$";
}

void ViewsOnScreenTest::triangleAtThePosition()
{
    QFETCH(Keys, moves);
    QFETCH(QString, said);
    for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300)})
        click(p.x(), p.y());
    AccessibilityEvents heard;
    QTest::keyClick(picture, Qt::Key_T);
    // centre and radius worked out by hand: (200, 175), 125
    const Module1::TriRec& t = Module1::TriangleTable[1];
    QCOMPARE(heard.Last(announcer(), AnnouncedBy),
             QStringLiteral("Triangle 1 of 1 holds the position: %1; %2; %3. Its circle, centre 200, 175, radius "
                            "125, is empty; no point lies on it.")
                 .arg(corner(t.V1), corner(t.V2), corner(t.V3)));
    keys(moves);
    const QString last = heard.Last(announcer(), AnnouncedBy);
    QVERIFY2(QRegularExpression(said).match(last).hasMatch(), qPrintable(last));
}

void ViewsOnScreenTest::triangleAtThePositionShowsItsCircle()
{
    // a square's corners lie on one circle: the fourth point lies on each triangle's circle
    for (const QPoint& p : {QPoint(100, 60), QPoint(340, 60), QPoint(340, 300), QPoint(100, 300)})
        click(p.x(), p.y());
    QCOMPARE(form->findChild<QLabel*>("lblTris")->text(), QStringLiteral("Triangles: 2"));
    keys({{Qt::Key_Right, {}}, {Qt::Key_Left, {}}});
    AccessibilityEvents heard;
    const QImage before = surfaceImage();
    QTest::keyClick(picture, Qt::Key_T);
    const QString said = heard.Last(announcer(), AnnouncedBy);
    const QRegularExpression words(QStringLiteral(
        "^Triangle (\\d) of 2 holds the position: .*\\. Its circle, centre 220, 180, radius 170, is empty; point (\\d) lies on it\\.$"));
    const QRegularExpressionMatch match = words.match(said);
    QVERIFY2(match.hasMatch(), qPrintable(said));
    // the point on it is the corner its triangle lacks
    const Module1::TriRec& t = Module1::TriangleTable[match.captured(1).toInt()];
    QCOMPARE(10 - t.V1 - t.V2 - t.V3, match.captured(2).toInt());
    // its sides thick and its circle in the mark colour, over the drawing: the circle's top at (220, 10)
    const QImage shown = surfaceImage();
    const QColor marked = picture->markColour();
    bool top = false;
    for (int x = 218; x <= 222; ++x)
        for (int y = 8; y <= 12; ++y)
            top = top || shown.pixelColor(x, y) == marked;
    QVERIFY(top);
    QTest::keyClick(picture, Qt::Key_Escape);
    QCOMPARE(surfaceImage(), before);
}

void ViewsOnScreenTest::triangleAtThePositionInAGap()
{
    // not on one line, yet no triangle: the super-triangle's triangles covered the hull's one triangle
    for (const QPoint& p : {QPoint(100, 200), QPoint(300, 200), QPoint(200, 180)})
        click(p.x(), p.y());
    AccessibilityEvents heard;
    // from the centre, 222, 162, to 200, 190 inside the hull
    keys({{Qt::Key_T, {}}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, {}},
          {Qt::Key_Left, {}}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}});
    for (int k = 0; k < 8; ++k)
        QTest::keyClick(picture, Qt::Key_Down);
    QCOMPARE(heard.Last(announcer(), AnnouncedBy),
             QStringLiteral("200, 190: The position lies in no triangle: the drawing has none. It is in gap 1 of 1 "
                            "along the hull, between 3 points."));
    // above the hull, in no gap
    for (int k = 0; k < 2; ++k)
        QTest::keyClick(picture, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(heard.Last(announcer(), AnnouncedBy),
             QStringLiteral("200, 170: The position lies in no triangle: the drawing has none."));
}

void ViewsOnScreenTest::keyHelpShowsEveryKeyAndClosesAsItWas()
{
    for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300)})
        click(p.x(), p.y());
    QTest::keyClick(picture, Qt::Key_P);
    const QImage view = surfaceImage();
    AccessibilityEvents heard;
    QTest::keyClick(picture, Qt::Key_F1);
    QVERIFY(picture->keyHelpShown());
    QVERIFY(heard.Last(announcer(), AnnouncedBy).startsWith(QStringLiteral("Arrow keys move the position")));
    // a panel of white over the area, text in black on it
    const QImage help = surfaceImage();
    QVERIFY(help != view);
    QCOMPARE(help.pixelColor(200, 100), QColor(Qt::white));
    // F1 again closes it, Escape too, and the view stays as it was
    QTest::keyClick(picture, Qt::Key_F1);
    QCOMPARE(heard.Last(announcer(), AnnouncedBy), QStringLiteral("Key help closed"));
    QCOMPARE(surfaceImage(), view);
    QTest::keyClick(picture, Qt::Key_F1);
    QTest::keyClick(picture, Qt::Key_Escape);
    QVERIFY(!picture->keyHelpShown());
    QCOMPARE(surfaceImage(), view);
    QVERIFY(picture->shownCaption());
}

void ViewsOnScreenTest::crossOnlyWhereTheStepUsesThePosition()
{
    for (const QPoint& p : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300)})
        click(p.x(), p.y());
    const QColor marked = picture->markColour();
    // the middle of the cross's right arm at the centre, 222, 162
    const QPoint arm(228, 162);
    for (const auto& [view, cross] : {std::pair{Qt::Key_P, false}, {Qt::Key_E, false}, {Qt::Key_I, false},
                                      {Qt::Key_C, true}, {Qt::Key_T, true}}) {
        QTest::keyClick(picture, view);
        QVERIFY2((surfaceImage().pixelColor(arm) == marked) == cross, qPrintable(QKeySequence(view).toString()));
        QTest::keyClick(picture, Qt::Key_Escape);
        QCOMPARE(surfaceImage().pixelColor(arm), marked);
    }
}

QTEST_MAIN(ViewsOnScreenTest)
#include "viewsonscreen_test.moc"
