// The whole press at the 497th point, and the repaints that copy the drawing:
// the surface painted into its window's backing store as the window system asks.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "form1.h"
#include "pacer.h"
#include "module1.h"
#include "picture1.h"
#include "pointentry.h"
#include "summary.h"
#include "twips.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int n = Module1::MaxPoints;
constexpr int Sets = 16;

// 497 distinct positions over the surface, in whole pixels as a mouse gives them;
// the last lies inside the bounding box of the others.
using PointSet = std::array<Module1::PointRec, n + 1>;

std::vector<PointSet> MakeSets()
{
    std::mt19937 random(497);
    const int twips = static_cast<int>(Platform::TwipsPerPixel());
    std::vector<PointSet> sets(Sets);
    for (PointSet& set : sets) {
        const auto place = [&](int slot, int left, int top, int width, int height) {
            Module1::PointRec& p = set[slot];
            do {
                p = {twips * int(left + random() % width), twips * int(top + random() % height)};
            } while (std::find(set.begin() + 1, set.begin() + slot, p) != set.begin() + slot);
        };
        for (int slot = 1; slot < n; ++slot)
            place(slot, 3, 3, 440, 318);
        const auto [left, right] = std::minmax_element(set.begin() + 1, set.begin() + n,
                                                       [](const auto& a, const auto& b) { return a.X < b.X; });
        const auto [top, bottom] = std::minmax_element(set.begin() + 1, set.begin() + n,
                                                       [](const auto& a, const auto& b) { return a.Y < b.Y; });
        place(n, left->X / twips + 1, top->Y / twips + 1, (right->X - left->X) / twips - 1,
              (bottom->Y - top->Y) / twips - 1);
    }
    return sets;
}

const std::vector<PointSet>& PointSets()
{
    static const std::vector<PointSet> sets = MakeSets();
    return sets;
}

// Paints what the surface asked to be painted, as the window system's next frame
// does: the request goes to the window the surface is in, or the surface alone.
void PaintUpdates(Picture1& picture)
{
    QCoreApplication::sendPostedEvents(picture.window(), QEvent::UpdateRequest);
}

// A shown surface of the main window's size whose drawing holds the first
// count points of a set, pressed one by one from the last one's point on.
struct Surface {
    Picture1 picture;
    Drawing drawing;

    Surface()
    {
        picture.setGeometry(Platform::TwipsRect(Form1::Layout::Picture1));
        picture.show();
        // a repaint paints only a window the window system shows
        while (!picture.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // the set's first count - 1 points, then the press of the count-th one
    void PressUpTo(const PointSet& set, int count)
    {
        std::copy(set.begin() + 1, set.begin() + count, Module1::PointTable + 1);
        drawing = {static_cast<std::int16_t>(count - 1), 0};
        Press(set[count]);
    }
    PressResult Press(const Module1::PointRec& p) { return OnPointerDown(picture, drawing, 1, 0, float(p.X), float(p.Y)); }
};

double PerCall(Clock::duration d, benchmark::State& state)
{
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
}

// Untimed, the 496th press of a set and its repaint; timed, the 497th press and
// the repaint that shows it. The sets take turns.
void WholePressAt497Points(benchmark::State& state)
{
    Surface surface;
    PressResult result;
    Clock::duration handler{};
    Clock::duration repaint{};
    int set = 0;
    for (auto _ : state) {
        const PointSet& points = PointSets()[set++ % Sets];
        surface.PressUpTo(points, n - 1);
        PaintUpdates(surface.picture);
        const auto start = Clock::now();
        result = surface.Press(points[n]);
        const auto middle = Clock::now();
        PaintUpdates(surface.picture);
        const auto end = Clock::now();
        handler += middle - start;
        repaint += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["press_ms"] = PerCall(handler + repaint, state);
    state.counters["handler_ms"] = PerCall(handler, state);
    state.counters["repaint_ms"] = PerCall(repaint, state);
    state.SetLabel("Triangles: " + std::to_string(result.triangles));
}
// the untimed press makes each iteration cost a whole triangulation: a fixed count keeps it short
BENCHMARK(WholePressAt497Points)->UseManualTime()->Iterations(480)->Unit(benchmark::kMillisecond);

// What is painted over the 497-point drawing: 0, the keyboard's cross moved by a
// pixel (its focus frame shown); 1, an exploring step (the next triangle
// outlined with its circle, over the cross); 2, the whole surface, as an expose
// or a focus change repaints it. The change untimed, the repaint it asks for timed.
void CachedRepaintAt497Points(benchmark::State& state)
{
    const int what = static_cast<int>(state.range(0));
    Surface surface;
    surface.PressUpTo(PointSets()[0], n);
    surface.picture.setFocus();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&surface.picture, &first);
    PaintUpdates(surface.picture);
    Clock::duration repaint{};
    int step = 0;
    for (auto _ : state) {
        ++step;
        if (what == 1) {
            const Module1::TriRec& tri = Module1::TriangleTable[1 + step % surface.drawing.TriangleCount];
            Picture1::Highlight shown;
            shown.corners[0] = QPointF(Module1::PointTable[tri.V1].X, Module1::PointTable[tri.V1].Y);
            shown.corners[1] = QPointF(Module1::PointTable[tri.V2].X, Module1::PointTable[tri.V2].Y);
            shown.corners[2] = QPointF(Module1::PointTable[tri.V3].X, Module1::PointTable[tri.V3].Y);
            shown.centre = (shown.corners[0] + shown.corners[1] + shown.corners[2]) / 3;
            shown.radius = 300;
            surface.picture.SetHighlight(shown);
        } else if (what == 0) {
            QKeyEvent key(QEvent::KeyPress, step % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
            QApplication::sendEvent(&surface.picture, &key);
        } else {
            surface.picture.update();
        }
        const auto start = Clock::now();
        PaintUpdates(surface.picture);
        const auto end = Clock::now();
        repaint += end - start;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["repaint_ms"] = PerCall(repaint, state);
}
BENCHMARK(CachedRepaintAt497Points)
    ->ArgName("over")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);

// The main window with the first count points of the first set pressed one by
// one with the mouse, the drawing area focused.
struct Window {
    Form1 form;
    Picture1* picture = nullptr;

    explicit Window(int count)
    {
        form.show();
        picture = form.findChild<Picture1*>(QStringLiteral("Picture1"));
        while (!form.windowHandle() || !form.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const double twips = Platform::TwipsPerPixel();
        const PointSet& points = PointSets()[0];
        for (int slot = 1; slot <= count; ++slot) {
            const QPointF at = QPointF(picture->contentsRect().topLeft())
                + QPointF(points[slot].X / twips, points[slot].Y / twips);
            QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(picture, &press);
        }
        picture->setFocus();
        PaintUpdates(*picture);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(picture, &event);
    }
};

// Times each call of act and the repaint that shows what it did, and reports
// both and their sum under the name given.
template <typename Act>
void TimeAndRepaint(benchmark::State& state, Window& window, Act act, const char* sum)
{
    PaintUpdates(*window.picture);
    Clock::duration handler{};
    Clock::duration repaint{};
    for (auto _ : state) {
        const auto start = Clock::now();
        act();
        const auto middle = Clock::now();
        PaintUpdates(*window.picture);
        const auto end = Clock::now();
        handler += middle - start;
        repaint += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters[sum] = PerCall(handler + repaint, state);
    state.counters["key_ms"] = PerCall(handler, state);
    state.counters["repaint_ms"] = PerCall(repaint, state);
}

// Times each key the function gives and the repaint that shows it.
template <typename NextKey>
void TimeKeyAndRepaint(benchmark::State& state, Window& window, NextKey next, const char* sum)
{
    TimeAndRepaint(state, window, [&] { window.Key(next()); }, sum);
}

// A teaching view at 497 points: timed, its key (the facts found again, the
// picture over the drawing made, the words said) and the repaint that shows it.
// replay: Page Down and Page Up in turn between its second and third steps;
// the others: the view's key, which shows it and hides it in turn.
void ViewKeyAt497Points(benchmark::State& state)
{
    static const Qt::Key keys[] = {Qt::Key_PageDown, Qt::Key_E, Qt::Key_S, Qt::Key_P};
    const Qt::Key key = keys[state.range(0)];
    Window window(n);
    if (key == Qt::Key_PageDown) {
        window.Key(Qt::Key_I);
        window.Key(Qt::Key_PageDown);
    }
    int step = 0;
    TimeKeyAndRepaint(
        state, window, [&] { return key == Qt::Key_PageDown && ++step % 2 == 0 ? Qt::Key_PageUp : key; }, "step_ms");
}
BENCHMARK(ViewKeyAt497Points)
    ->ArgName("replay_circles_super_points")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

// The replay of the construction at 497 points: timed, a key that shows
// another insertion, and the repaint that shows it. k = 0: Home and End in
// turn, the first insertion and the last, whose run before it is made again
// from the first point; k = 1: Ctrl+Page Up from the last insertion down, each
// one's run made again from the first point too, End again at the first.
void InsertionShownAt497Points(benchmark::State& state)
{
    const bool down = state.range(0) != 0;
    Window window(n);
    window.Key(Qt::Key_I);
    int step = 0;
    int insertion = n;
    TimeAndRepaint(
        state, window,
        [&] {
            if (!down) {
                window.Key(++step % 2 ? Qt::Key_Home : Qt::Key_End);
                return;
            }
            if (insertion == 1) {
                window.Key(Qt::Key_End);
                insertion = n;
                return;
            }
            window.Key(Qt::Key_PageUp, Qt::ControlModifier);
            --insertion;
        },
        "show_ms");
}
BENCHMARK(InsertionShownAt497Points)
    ->ArgName("home_end_or_down")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

// A pacer whose pauses the benchmark ends itself.
struct StepPacer : Pacer {
    std::function<void()> tick;
    bool running = false;
    void Start(int, std::function<void()> given) override
    {
        tick = std::move(given);
        running = true;
    }
    void Stop() override { running = false; }
};

// The construction played at 497 points through its last 81 insertions, 405
// steps: timed, one step of the play as its pause ends (the next step's facts,
// its picture and words) and the repaint that shows it.
void PlayStepAt497Points(benchmark::State& state)
{
    Window window(n);
    auto owned = std::make_unique<StepPacer>();
    StepPacer* pacer = owned.get();
    window.form.SetPacer(std::move(owned));
    window.Key(Qt::Key_I);
    for (int k = 0; k < 80; ++k)
        window.Key(Qt::Key_PageUp, Qt::ControlModifier);
    window.Key(Qt::Key_A);
    TimeAndRepaint(
        state, window,
        [&] {
            if (pacer->running)
                pacer->tick();
        },
        "step_ms");
    if (!pacer->running)
        state.SkipWithError("the play ended before the last step timed");
}
BENCHMARK(PlayStepAt497Points)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

// The preview of the 497th point on 496 (the drawing holds no 498th) after an
// arrow key, the position moving by a pixel to and fro: inside the points'
// box, from the centre; outside it, where each position moves the
// super-triangle, in the bottom right corner (the points reach 442, 320 pixels).
// Timed, the key (the dry run of a press there, the picture, the words) and the repaint.
void PreviewMoveAt497Points(benchmark::State& state)
{
    const bool outside = state.range(0) != 0;
    Window window(n - 1);
    for (int k = 0; outside && k < 30; ++k) {
        window.Key(Qt::Key_Right, Qt::ShiftModifier);
        window.Key(Qt::Key_Down, Qt::ShiftModifier);
    }
    window.Key(Qt::Key_C);
    int step = 0;
    TimeKeyAndRepaint(state, window, [&] { return ++step % 2 ? Qt::Key_Up : Qt::Key_Down; }, "update_ms");
}
BENCHMARK(PreviewMoveAt497Points)
    ->ArgName("outside")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

// A view's step at 497 points with its caption and legend, repainted whole:
// untimed, Page Down and Page Up in turn, or the view's key again and again,
// so that each repaint lays out and places its band anew; timed, the repaint.
// replay: its second and third steps; circles: E; triangle: T at the centre.
void ViewRepaintAt497Points(benchmark::State& state)
{
    static const Qt::Key keys[] = {Qt::Key_PageDown, Qt::Key_E, Qt::Key_T};
    const Qt::Key key = keys[state.range(0)];
    Window window(n);
    window.Key(key == Qt::Key_PageDown ? Qt::Key_I : key);
    if (key == Qt::Key_PageDown)
        window.Key(Qt::Key_PageDown);
    PaintUpdates(*window.picture);
    Clock::duration repaint{};
    int step = 0;
    for (auto _ : state) {
        if (key == Qt::Key_PageDown) {
            window.Key(++step % 2 ? Qt::Key_PageDown : Qt::Key_PageUp);
        } else {
            // off and on again: the view's overlay and caption set anew
            window.Key(key);
            window.Key(key);
        }
        const auto start = Clock::now();
        PaintUpdates(*window.picture);
        const auto end = Clock::now();
        repaint += end - start;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["repaint_ms"] = PerCall(repaint, state);
}
BENCHMARK(ViewRepaintAt497Points)
    ->ArgName("replay_circles_triangle")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

// Tab in the replay's first step at 497 points, whose objects are the working
// triangles before the point (about 990): timed, the key (the next one
// outlined and said, the caption with it) and the repaint that shows it.
void ObjectStepAt497Points(benchmark::State& state)
{
    Window window(n);
    window.Key(Qt::Key_I);
    TimeKeyAndRepaint(state, window, [] { return Qt::Key_Tab; }, "step_ms");
}
BENCHMARK(ObjectStepAt497Points)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

// T at 497 points, the position moving left and right by a pixel from the
// centre: timed, the arrow (the triangle at the position found again, its
// circle's points, the picture and the words) and the repaint.
void TriangleAtMoveAt497Points(benchmark::State& state)
{
    Window window(n);
    window.Key(Qt::Key_T);
    int step = 0;
    TimeKeyAndRepaint(state, window, [&] { return ++step % 2 ? Qt::Key_Left : Qt::Key_Right; }, "update_ms");
}
BENCHMARK(TriangleAtMoveAt497Points)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Bench::RunWithSummary(argc, argv);
}
