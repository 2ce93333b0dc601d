#pragma once

#include <QMainWindow>
#include <QPoint>
#include <cstdint>
#include <string>

#include "pointentry.h"

class QAction;
class QLabel;
class QMenu;
class Picture1;
class frmAbout;
namespace Platform {
class Announcer;
}

// The main window: the drawing surface, the instruction and status labels,
// and the File and About menus. It owns what the drawing holds and decides
// which messages the user sees.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The PointTable slot that receives the next point.
    std::int16_t nextPoint() const { return drawing.NextPoint; }

private:
    void Picture1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    // the engine's messages during a press: the first reaches the user, the rest are dropped
    void ShowEngineMessage(const std::string& text);
    void ShowCounts(const PressResult& result);
    void ShowRefusal(const PressResult& result);
    void DescribeDrawingArea();
    void Picture1_KeyMove(QPoint position);
    // Page Down and Page Up: outlines and reads out the next or previous triangle
    void Picture1_TriangleStep(int step);
    // Escape or a mouse press: back to the drawing alone, which Escape says
    void Picture1_ExploringEnded();
    // back to the drawing alone; TriangleTable is only read while exploring
    void EndExploring();
    void mnuexit_Click();
    void mnuabout_Click();

    Picture1* picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTris = nullptr;
    QLabel* lblPoints = nullptr;
    QMenu* mnufile = nullptr;
    QAction* mnuexit = nullptr;
    QAction* mnuabout = nullptr;
    // made on the first About choice and shown again on later ones
    frmAbout* about = nullptr;
    Platform::Announcer* announcer = nullptr;

    // NextPoint is set when the window loads and grows by one with every point added
    Drawing drawing;
    // a single triangulation can meet the same coincidence hundreds of times
    bool engineMessageShown = false;
    // the TriangleTable slot outlined while exploring, 0 when not exploring
    int explored = 0;
};
