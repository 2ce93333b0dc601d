#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "accessiblerole.h"
#include "announcer.h"
#include "fittinglabel.h"
#include "keylist.h"
#include "frmabout.h"
#include "methodfacts.h"
#include "module1.h"
#include "picture1.h"
#include "placefacts.h"
#include "pngimage.h"
#include "pointentry.h"
#include "showmessage.h"
#include "teachingviews.h"
#include "twips.h"
#include "viewoverlays.h"

namespace {

// Sends the engine's messages to one receiver for as long as it lives, then
// back to whoever had them before, however the press ends.
class EngineMessagesTo {
public:
    explicit EngineMessagesTo(std::function<void(const std::string&)> receiver)
        : previous(std::exchange(Module1::ShowMessage, std::move(receiver)))
    {
    }
    ~EngineMessagesTo() { Module1::ShowMessage = std::move(previous); }
    EngineMessagesTo(const EngineMessagesTo&) = delete;
    EngineMessagesTo& operator=(const EngineMessagesTo&) = delete;

private:
    std::function<void(const std::string&)> previous;
};

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The drawing area's keys in one sentence: "Arrow keys move ...; F1 says these keys."
QString DrawingAreaKeys()
{
    QStringList said;
    for (const KeyList::Key& key : KeyList::Keys) {
        if (key.place == KeyList::Place::DrawingArea)
            said << QStringLiteral("%1 %2").arg(Utf8(key.keys), Utf8(key.does));
    }
    return said.join(QStringLiteral("; ")) + u'.';
}

QString Spoken(QPoint pixel)
{
    return QStringLiteral("%1, %2").arg(pixel.x()).arg(pixel.y());
}

// The keyboard position as heard, the edge or corner it has reached first.
QString SpokenPosition(QPoint at, QSize white)
{
    const bool left = at.x() == 0;
    const bool right = at.x() == white.width() - 1;
    const bool top = at.y() == 0;
    const bool bottom = at.y() == white.height() - 1;
    QString where;
    if ((left || right) && (top || bottom))
        where = top ? (left ? Form1::tr("Top left corner") : Form1::tr("Top right corner"))
                    : (left ? Form1::tr("Bottom left corner") : Form1::tr("Bottom right corner"));
    else if (left || right)
        where = left ? Form1::tr("Left edge") : Form1::tr("Right edge");
    else if (top || bottom)
        where = top ? Form1::tr("Top edge") : Form1::tr("Bottom edge");
    return where.isEmpty() ? Spoken(at) : Form1::tr("%1, %2").arg(where, Spoken(at));
}

// The counts as heard, the numbers first: "4 points, 2 triangles".
QString SpokenCounts(int points, int triangles)
{
    return Form1::tr("%1, %2").arg(points == 1 ? Form1::tr("1 point") : Form1::tr("%1 points").arg(points),
                                   triangles == 1 ? Form1::tr("1 triangle") : Form1::tr("%1 triangles").arg(triangles));
}

// What a press at an earlier point's place says of it: "Point 15 is at the same place as point 14".
QString SpokenSamePlace(int slot, const PressResult::SamePlace& same)
{
    if (same.count == 1)
        return Form1::tr("Point %1 is at the same place as point %2").arg(slot).arg(same.first);
    if (same.count == 2)
        return Form1::tr("Point %1 is at the same place as points %2 and %3").arg(slot).arg(same.first).arg(same.last);
    return Form1::tr("Point %1 is at the same place as point %2 and %3 others")
        .arg(slot)
        .arg(same.first)
        .arg(same.count - 1);
}

// One triangle of count as heard, with its place among them first.
QString SpokenTriangle(int slot, int count, const QString& corners)
{
    if (count == 1)
        return Form1::tr("Only triangle: %1").arg(corners);
    if (slot == 1)
        return Form1::tr("First triangle, 1 of %1: %2").arg(count).arg(corners);
    if (slot == count)
        return Form1::tr("Last triangle, %1 of %1: %2").arg(count).arg(corners);
    return Form1::tr("Triangle %1 of %2: %3").arg(slot).arg(count).arg(corners);
}

// The program's icon with the given sizes (in pixels) added, from the PNGs built in.
QIcon ProgramIcon(std::initializer_list<int> sizes, QIcon icon = QIcon())
{
    for (int size : sizes) {
        icon.addPixmap(QPixmap::fromImage(
            Platform::ReadPng(QStringLiteral(":/icons/hicolor/%1x%1/apps/org.triangulate.Triangulate.png").arg(size))));
    }
    return icon;
}

// what a title bar and a task switcher show; the larger ones go to the window system after them
constexpr std::initializer_list<int> FirstIconSizes = {16, 24, 32, 48, 64};
constexpr std::initializer_list<int> LargerIconSizes = {128, 256};

// the pauses between two steps of the play, in milliseconds, slowest first
constexpr int PlayPaces[] = {4000, 3000, 2000, 1500, 1000, 700, 500, 300};
// about a step a second
constexpr int FirstPace = 4;

// A status label's caption: what it counts and how many.
QString CountCaption(const char* what, int count)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what)).arg(count);
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Triangulate"));
    setWindowIcon(ProgramIcon(FirstIconSizes));

    menuBar()->setObjectName(QStringLiteral("menuBar"));
    mnufile = menuBar()->addMenu(tr("&File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    // a menu is read by its name, which a title with its mnemonic does not give it
    mnufile->setAccessibleName(tr("File"));
    // a screen reader names only the item focused in a menu just opened, so the menu says its own name
    connect(mnufile, &QMenu::aboutToShow, this, [this] { announcer->Say(mnufile->accessibleName()); });
    mnuexit = mnufile->addAction(tr("Exit"));
    mnuexit->setObjectName(QStringLiteral("mnuexit"));
    mnuabout = menuBar()->addAction(tr("&About"));
    mnuabout->setObjectName(QStringLiteral("mnuabout"));
    connect(mnuexit, &QAction::triggered, this, &Form1::mnuexit_Click);
    connect(mnuabout, &QAction::triggered, this, &Form1::mnuabout_Click);

    // controls keep these places whatever size the window takes
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    // made in the order they are seen, which a screen reader follows
    lblPoints = Platform::NewLabel(client, "lblPoints", Platform::TwipsRect(Layout::lblPoints));
    lblTris = Platform::NewLabel(client, "lblTris", Platform::TwipsRect(Layout::lblTris));
    Label1 = Platform::NewLabel(client, "Label1", Platform::TwipsRect(Layout::Label1),
                                tr("Click The Pic Box to add points"));

    picture1 = new Picture1(client);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAccessibleName(tr("Drawing area"));
    picture1->setGeometry(Platform::TwipsRect(Layout::Picture1));
    connect(picture1, &Picture1::pointerDown, this, &Form1::Picture1_MouseDown);
    connect(picture1, &Picture1::keyPositionMoved, this, &Form1::Picture1_KeyMove);
    connect(picture1, &Picture1::triangleStep, this, &Form1::Picture1_TriangleStep);
    connect(picture1, &Picture1::escapePressed, this, &Form1::Picture1_Escape);
    connect(picture1, &Picture1::exploringEnded, this, &Form1::EndExploring);
    connect(picture1, &Picture1::viewKey, this, &Form1::Picture1_ViewKey);
    connect(picture1, &Picture1::viewMove, this, &Form1::Picture1_ViewMove);
    connect(picture1, &Picture1::playKey, this, &Form1::Picture1_Play);
    connect(picture1, &Picture1::paceKey, this, &Form1::Picture1_Pace);
    connect(picture1, &Picture1::helpRequested, this, &Form1::Picture1_Help);
    connect(picture1, &Picture1::keyHelpStep, this, &Form1::Picture1_KeyHelpStep);
    connect(picture1, &Picture1::objectStep, this, &Form1::Picture1_ObjectStep);
    announcer = new Platform::Announcer(client);

    Platform::FitCaptions({
        {Label1, Label1->text()},
        {lblTris, CountCaption("Triangles", Module1::TriangleTableLast)},
        {lblPoints, CountCaption("Points", Module1::MaxPoints)},
    });

    pacer = std::make_unique<TimerPacer>();
    pace = FirstPace;

    resize(Platform::TwipsToPixels(Layout::Client.width),
           Platform::TwipsToPixels(Layout::Client.height) + menuBar()->sizeHint().height());
    picture1->setFocus();
    DescribeDrawingArea();
}

void Form1::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // the window maps without waiting for the larger icons, since the window system
    // maps it only after taking in what came before: they follow the first frame
    if (!std::exchange(wholeIconSet, true))
        QMetaObject::invokeMethod(
            this, [this] { setWindowIcon(ProgramIcon(LargerIconSizes, windowIcon())); }, Qt::QueuedConnection);
}

void Form1::mnuabout_Click()
{
    // owned by the main window, so it stays off the taskbar and goes when the program ends
    if (!about)
        about = new frmAbout(this);
    about->show();
    about->raise();
    about->activateWindow();
}

void Form1::Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y)
{
    engineMessageShown = false;
    PressResult result;
    {
        // the engine reports to this window for the length of the press
        const EngineMessagesTo window([this](const std::string& text) { ShowEngineMessage(text); });
        result = OnPointerDown(*picture1, drawing, static_cast<int>(button), static_cast<int>(modifiers.toInt()), x, y);
    }

    if (result.outcome == PressOutcome::Added)
        ShowCounts(result);
    else
        ShowRefusal(result);
}

void Form1::ShowEngineMessage(const std::string& text)
{
    if (!std::exchange(engineMessageShown, true))
        Platform::ShowMessage(QString::fromStdString(text));
}

void Form1::ShowCounts(const PressResult& result)
{
    const QString points = CountCaption("Points", result.points);
    const QString triangles = CountCaption("Triangles", result.triangles);
    lblPoints->setText(points);
    lblTris->setText(triangles);
    DescribeDrawingArea();
    // after a message the counts come with the drawing area's description, as the focus returns to it
    QStringList said;
    if (!engineMessageShown)
        said << SpokenCounts(result.points, result.triangles);
    if (result.samePlace.count > 0)
        said << SpokenSamePlace(result.points, result.samePlace);
    if (!said.isEmpty())
        announcer->Say(said.join(QStringLiteral(". ")));
}

void Form1::DescribeDrawingArea()
{
    // the key help covers the area: its line, read one at a time
    if (picture1->keyHelpShown()) {
        const QString line = KeyHelpLine();
        Platform::Describe(picture1, line);
        Platform::SetReadText(picture1, line);
        return;
    }
    // what the labels show and where the keyboard is, short, as it is read on every return to the
    // window; then what exploring or a view shows, for Where Am I; the keys are told on request
    QString description = drawing.NextPoint > 1
        ? SpokenCounts(drawing.NextPoint - 1, drawing.TriangleCount) + QStringLiteral(". ")
        : tr("No points yet. ");
    description += tr("At %1.").arg(Spoken(picture1->keyPosition()));
    if (explored != 0)
        description += tr(" Triangle %1 of %2 outlined.").arg(explored).arg(drawing.TriangleCount);
    if (views.view() != TeachingView::None)
        description += QLatin1Char(' ') + views.words();
    if (drawing.NextPoint == 1)
        description += tr(" F1 for the keys.");
    Platform::Describe(picture1, description);
    // the same as the text a braille line keeps
    Platform::SetReadText(picture1, description);
}

void Form1::Picture1_KeyMove(QPoint position)
{
    // the preview and the triangle at the position follow it, said with it
    if (const ViewRow* row = views.row(); row && row->followsPosition) {
        ShowView(row->view, 0, 1, Spoken(position) + QStringLiteral(": "));
        return;
    }
    DescribeDrawingArea();
    announcer->Say(SpokenPosition(position, picture1->contentsRect().size()));
}

void Form1::Picture1_TriangleStep(int step)
{
    // a view with steps goes through them; over the others the drawing's triangles are explored
    if (const ViewRow* row = views.row(); row && row->steps > 1) {
        const TeachingViews::Place next =
            views.Moved(step > 0 ? ViewMove::NextStep : ViewMove::PreviousStep, drawing.NextPoint - 1);
        ShowView(row->view, next.insertion, next.step);
        if (playing)
            PlayOn();
        return;
    }
    const int count = drawing.TriangleCount;
    if (count == 0) {
        announcer->Say(tr("No triangles yet"));
        return;
    }
    // from the drawing alone, Page Down starts at the first triangle and Page Up at the last
    explored = explored == 0 ? (step > 0 ? 1 : count) : std::clamp(explored + step, 1, count);

    const Module1::TriangleFacts facts = Module1::DescribeTableTriangle(explored);
    Picture1::Highlight shown;
    for (int k = 0; k < 3; ++k)
        shown.corners[k] = QPointF(facts.corners[k].X, facts.corners[k].Y);
    // the circle the insertion tested this triangle against
    if (facts.hasCircle) {
        shown.centre = QPointF(facts.centreX, facts.centreY);
        shown.radius = facts.radius;
    }
    picture1->SetHighlight(shown);
    DescribeDrawingArea();
    const Module1::CirclePoints held = Module1::PointsOfCircle(facts.corners[0], facts.corners[1], facts.corners[2],
                                                               Module1::PointTable, drawing.NextPoint - 1);
    const QString said = SpokenTriangle(explored, count,
                                        tr("%1; %2; %3; %4")
                                            .arg(ViewOverlays::SpokenPixel(facts.corners[0]),
                                                 ViewOverlays::SpokenPixel(facts.corners[1]),
                                                 ViewOverlays::SpokenPixel(facts.corners[2]),
                                                 ViewOverlays::SpokenCircle(facts, held)));
    Caption caption{said, {{Mark::Outline, tr("outlined: triangle %1 of %2").arg(explored).arg(count)}}};
    if (facts.hasCircle)
        caption.legend.push_back({Mark::Circle, tr("circle: the circle it was tested against, its centre a dot")});
    picture1->SetCaption(caption);
    announcer->Say(said);
}

void Form1::Picture1_ObjectStep(int step)
{
    if (views.view() == TeachingView::None)
        return;
    const int count = static_cast<int>(viewObjects.size());
    if (count == 0) {
        SayOnScreen(tr("This step shows nothing to step through."));
        return;
    }
    // from the step alone, Tab starts at the first object and Shift+Tab at the last, and both go round
    objectShown = objectShown == 0 ? (step > 0 ? 1 : count) : (objectShown - 1 + step + count) % count + 1;
    const ViewOverlays::Object& object = viewObjects[static_cast<std::size_t>(objectShown - 1)];
    picture1->SetHighlight(object.outline);
    Caption caption = stepCaption;
    caption.sentence += QLatin1Char('\n') + object.words;
    caption.legend.push_back({Mark::Reached, tr("dashed: %1 of %2, which Tab reached").arg(objectShown).arg(count)});
    picture1->SetCaption(caption);
    announcer->Say(object.words);
}

void Form1::Picture1_Help()
{
    // F1 shows the keys and says them, and closes them again; Escape closes them too
    if (picture1->keyHelpShown()) {
        picture1->SetKeyHelp(std::nullopt);
        DescribeDrawingArea();
        announcer->Say(tr("Key help closed"));
        return;
    }
    std::vector<KeyHelpPanel::Row> rows;
    rows.reserve(KeyList::Keys.size());
    for (const KeyList::Key& key : KeyList::Keys)
        rows.push_back({Utf8(key.keys), Utf8(key.does)});
    picture1->SetKeyHelp(rows);
    keyHelpLine = 0;
    DescribeDrawingArea();
    announcer->Say(DrawingAreaKeys());
}

void Form1::Picture1_KeyHelpStep(int step)
{
    keyHelpLine = std::clamp(keyHelpLine + step, 1, static_cast<int>(KeyList::Keys.size()));
    DescribeDrawingArea();
    announcer->Say(KeyHelpLine());
}

QString Form1::KeyHelpLine() const
{
    if (keyHelpLine == 0)
        return tr("Key help: Down and Up read the keys one at a time; F1 or Escape closes it.");
    const KeyList::Key& key = KeyList::Keys[static_cast<std::size_t>(keyHelpLine - 1)];
    return tr("Key %1 of %2: %3 %4.").arg(keyHelpLine).arg(KeyList::Keys.size()).arg(Utf8(key.keys), Utf8(key.does));
}

void Form1::Picture1_Escape()
{
    // said for Escape alone: a press ends exploring too, and says what it adds instead
    if (explored != 0 || views.view() != TeachingView::None)
        announcer->Say(EndedWords());
}

QString Form1::EndedWords() const
{
    const ViewRow* row = views.row();
    return row ? tr(row->ended) : tr("Exploring ended");
}

void Form1::EndExploring()
{
    StopPlaying();
    const bool outlined = std::exchange(explored, 0) != 0;
    if (outlined)
        picture1->SetHighlight(std::nullopt);
    const bool viewed = views.view() != TeachingView::None;
    views.End();
    if (viewed) {
        picture1->SetOverlay(std::nullopt);
        if (std::exchange(objectShown, 0) != 0)
            picture1->SetHighlight(std::nullopt);
        viewObjects.clear();
    }
    picture1->SetCaption(std::nullopt);
    const bool helped = picture1->keyHelpShown();
    if (helped)
        picture1->SetKeyHelp(std::nullopt);
    if (outlined || viewed || helped)
        DescribeDrawingArea();
}

void Form1::Picture1_ViewKey(TeachingView key)
{
    // a view's key again ends it, and says so as Escape does
    const bool again = key == views.view();
    if (again)
        announcer->Say(EndedWords());
    EndExploring();
    // a view of the run's insertions opens at the last
    const ViewRow* row = TeachingViews::RowOf(key);
    if (!again && row)
        ShowView(key, row->insertions ? drawing.NextPoint - 1 : 0, 1);
}

void Form1::Picture1_ViewMove(ViewMove move)
{
    const ViewRow* row = views.row();
    if (!row || !row->insertions)
        return;
    const TeachingViews::Place place = views.Moved(move, drawing.NextPoint - 1);
    ShowView(row->view, place.insertion, place.step);
    // a step moved to while playing is shown for a whole pause
    if (playing)
        PlayOn();
}

void Form1::SetPacer(std::unique_ptr<Pacer> given)
{
    StopPlaying();
    pacer = std::move(given);
}

int Form1::playPace() const
{
    return PlayPaces[pace];
}

void Form1::Picture1_Play()
{
    if (playing) {
        StopPlaying();
        SayOnScreen(tr("Paused"));
        return;
    }
    const int n = drawing.NextPoint - 1;
    const bool replaying = views.view() == TeachingView::Replay;
    if (replaying && !(views.insertion() == n && views.step() == ViewOverlays::ReplaySteps)) {
        playing = true;
        PlayOn();
        SayOnScreen(tr("Playing"));
        return;
    }
    // from the first insertion, in place of whatever was shown
    EndExploring();
    ShowView(TeachingView::Replay, 1, 1, n >= 3 ? tr("Playing. ") : QString());
    if (views.view() == TeachingView::Replay) {
        playing = true;
        PlayOn();
    }
}

void Form1::PlayStep()
{
    const int n = drawing.NextPoint - 1;
    const TeachingViews::Place next = views.Moved(ViewMove::NextStep, n);
    ShowView(TeachingView::Replay, next.insertion, next.step);
    if (next.insertion == n && next.step == ViewOverlays::ReplaySteps)
        StopPlaying();
}

void Form1::PlayOn()
{
    pacer->Start(PlayPaces[pace], [this] { PlayStep(); });
}

void Form1::StopPlaying()
{
    if (std::exchange(playing, false))
        pacer->Stop();
}

void Form1::Picture1_Pace(int faster)
{
    pace = std::clamp(pace + faster, 0, static_cast<int>(std::size(PlayPaces)) - 1);
    if (playing)
        PlayOn();
    const int milliseconds = PlayPaces[pace];
    SayOnScreen(milliseconds == 1000 ? tr("A step a second")
                                     : tr("A step every %1 seconds").arg(QString::number(milliseconds / 1000.0)));
}

void Form1::ShowView(TeachingView shown, int insertion, int step, const QString& before)
{
    ViewFacts facts;
    facts.points = drawing.NextPoint - 1;
    facts.triangles = drawing.TriangleCount;
    facts.insertion = insertion;
    facts.step = step;
    const QPointF at = picture1->keyPressTwips();
    facts.position = StoredPoint(static_cast<float>(at.x()), static_cast<float>(at.y()));
    facts.white = QSizeF(Layout::Picture1.width, Layout::Picture1.height);
    const TeachingViews::Change change = views.Show(shown, facts, before);
    if (change.overlay) {
        picture1->SetOverlay(change.overlay);
        // a step starts with no object outlined, its words and legend on screen as they are said
        if (std::exchange(objectShown, 0) != 0)
            picture1->SetHighlight(std::nullopt);
        viewObjects = change.objects;
        stepCaption = Caption{change.said, change.legend};
        picture1->SetCaption(stepCaption);
        DescribeDrawingArea();
        if (!change.said.isEmpty())
            announcer->Say(change.said);
    } else if (!change.said.isEmpty()) {
        SayOnScreen(change.said);
    }
}

void Form1::SayOnScreen(const QString& words)
{
    // under the step's words while a view shows, alone otherwise, until the next step, Escape or a press
    Caption caption = views.view() != TeachingView::None ? stepCaption : Caption{};
    caption.sentence = caption.sentence.isEmpty() ? words : caption.sentence + QLatin1Char('\n') + words;
    picture1->SetCaption(caption);
    announcer->Say(words);
}

void Form1::ShowRefusal(const PressResult& result)
{
    if (result.outcome == PressOutcome::TableFull)
        Platform::ShowMessage(tr("A drawing holds at most %1 points; the point was not added.")
                                  .arg(Module1::MaxPoints));
    else if (result.repeatedPoints)
        Platform::ShowMessage(tr("Points entered more than once at the same place multiply the triangles; "
                                 "the drawing can hold no more, so the point was not added."));
    else
        Platform::ShowMessage(tr("These points need more triangles than a drawing can hold; "
                                 "the point was not added."));
}

void Form1::mnuexit_Click()
{
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}
