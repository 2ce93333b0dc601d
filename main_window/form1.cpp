#include "form1.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <string>
#include <utility>

#include "fittinglabel.h"
#include "frmabout.h"
#include "module1.h"
#include "picture1.h"
#include "pointentry.h"
#include "showmessage.h"
#include "twips.h"

namespace {

constexpr int ClientWidth = 7035;
constexpr int ClientHeight = 5685;

QString DrawingAreaAction()
{
    return Form1::tr("Click to add a point");
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/org.triangulate.Triangulate.png").arg(size));
    return icon;
}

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
    setWindowIcon(ProgramIcon());

    menuBar()->setObjectName(QStringLiteral("menuBar"));
    mnufile = menuBar()->addMenu(tr("&File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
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

    picture1 = new Picture1(client);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAccessibleName(tr("Drawing area"));
    picture1->setAccessibleDescription(DrawingAreaAction());
    picture1->setGeometry(Picture1::DesignedGeometry());
    connect(picture1, &Picture1::pointerDown, this, &Form1::Picture1_MouseDown);

    Label1 = Platform::NewLabel(client, "Label1", Platform::TwipsRect(4200, 120, 2655, 375),
                                tr("Click The Pic Box to add points"));
    lblTris = Platform::NewLabel(client, "lblTris", Platform::TwipsRect(2040, 120, 1935, 375));
    lblPoints = Platform::NewLabel(client, "lblPoints", Platform::TwipsRect(120, 120, 1455, 375));
    Platform::FitCaptions({
        {Label1, Label1->text()},
        {lblTris, CountCaption("Triangles", Module1::TriangleTableLast)},
        {lblPoints, CountCaption("Points", Module1::MaxPoints)},
    });

    resize(Platform::TwipsToPixels(ClientWidth),
           Platform::TwipsToPixels(ClientHeight) + menuBar()->sizeHint().height());
    picture1->setFocus();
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
    // the engine reports to this window for the length of the press, and to whoever it reported to before
    engineMessageShown = false;
    auto previous = std::exchange(Module1::ShowMessage,
                                  [this](const std::string& text) { ShowEngineMessage(text); });
    const PressResult result =
        OnPointerDown(*picture1, drawing, static_cast<int>(button), static_cast<int>(modifiers.toInt()), x, y);
    Module1::ShowMessage = std::move(previous);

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
    // what the labels now say, for whoever reads the drawing area rather than sees it
    picture1->setAccessibleDescription(tr("%1. %2, %3").arg(DrawingAreaAction(), points, triangles));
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
