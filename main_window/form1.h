#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pacer.h"
#include "pointentry.h"
#include "teachingview.h"
#include "teachingviews.h"
#include "twips.h"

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
    // Where the window places its controls, in twips from the top-left corner
    // of its client area. Client's left and top are where the client area was
    // designed to open; the window system chooses that, so only its size is used.
    // Points entered lie in 0..width by 0..height of Picture1.
    struct Layout {
        //                                               left  top  width  height
        static constexpr Platform::TwipsPlace Client    {165,  735, 7035,  5685};
        static constexpr Platform::TwipsPlace lblPoints {120,  120, 1455,  375};
        static constexpr Platform::TwipsPlace lblTris   {2040, 120, 1935,  375};
        static constexpr Platform::TwipsPlace Label1    {4200, 120, 2655,  375};
        static constexpr Platform::TwipsPlace Picture1  {120,  600, 6735,  4935};
    };

    explicit Form1(QWidget* parent = nullptr);

    // The PointTable slot that receives the next point.
    std::int16_t nextPoint() const { return drawing.NextPoint; }

    // What paces the construction's play, in place of the timer it starts with.
    void SetPacer(std::unique_ptr<Pacer> given);
    // The pause between two steps of the play, in milliseconds.
    int playPace() const;

protected:
    void paintEvent(QPaintEvent* event) override;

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
    // Tab and Shift+Tab in a view: outlines and says the step's next or previous object
    void Picture1_ObjectStep(int step);
    // F1: shows and says the keys, or closes them
    void Picture1_Help();
    // Down and Up in the key help: says its next or previous line, which the braille line keeps
    void Picture1_KeyHelpStep(int step);
    // the key help's line read last, or how to read it before the first
    [[nodiscard]] QString KeyHelpLine() const;
    // says that exploring or a view ends, before the drawing shows alone
    void Picture1_Escape();
    // back to the drawing alone, from exploring or a teaching view; TriangleTable is only read meanwhile
    void EndExploring();
    // I, C, S, P, E: that view, or the drawing alone when it is shown already
    void Picture1_ViewKey(TeachingView key);
    // what Escape, or a view's key again, says has ended: the view, or exploring
    [[nodiscard]] QString EndedWords() const;
    // shows a view's step (of an insertion, where it shows the run's) and says its facts, after the words given
    void ShowView(TeachingView shown, int insertion, int step, const QString& before = {});
    // says words that no view's step shows, and shows them too
    void SayOnScreen(const QString& words);
    // Ctrl+Page Down and Up, Home and End: through the insertions of the view shown
    void Picture1_ViewMove(ViewMove move);
    // A: the construction played from its first insertion, paused, or played on
    void Picture1_Play();
    void Picture1_Pace(int faster);
    // the play's next step, ending at the result
    void PlayStep();
    // the next step of the play once a whole pause at its pace has passed
    void PlayOn();
    void StopPlaying();
    void mnuexit_Click();
    void mnuabout_Click();

    Picture1* picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTris = nullptr;
    QLabel* lblPoints = nullptr;
    QMenu* mnufile = nullptr;
    QAction* mnuexit = nullptr;
    QAction* mnuabout = nullptr;
    // the icon's larger sizes are read once the window has shown its first frame
    bool wholeIconSet = false;
    // made on the first About choice and shown again on later ones
    frmAbout* about = nullptr;
    Platform::Announcer* announcer = nullptr;

    // NextPoint is set when the window loads and grows by one with every point added
    Drawing drawing;
    // a single triangulation can meet the same coincidence hundreds of times
    bool engineMessageShown = false;
    // the TriangleTable slot outlined while exploring, 0 when not exploring
    int explored = 0;
    // the teaching view shown and its step
    TeachingViews views;
    std::unique_ptr<Pacer> pacer;
    bool playing = false;
    // which of the paces the play goes at
    int pace = 0;
    // the objects of the view's step, the one outlined (from 1; 0 for none), and the step's caption
    std::vector<ViewOverlays::Object> viewObjects;
    int objectShown = 0;
    // the line of the key help read last, 0 before the first
    int keyHelpLine = 0;
    Caption stepCaption;
};
