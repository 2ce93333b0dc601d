// The whole press at the 497th point: the handler and one repaint of the surface.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <string>

#include "form1.h"
#include "module1.h"
#include "picture1.h"
#include "pointentry.h"
#include "summary.h"
#include "twips.h"

namespace {

using Clock = std::chrono::steady_clock;

// The 496th press, untimed, then the timed 497th press followed by one repaint
// of the surface into an image as the window system would ask for it. The 497th
// point lies inside the bounding box of the others.
void WholePressAt497Points(benchmark::State& state)
{
    Picture1 picture;
    picture.setGeometry(Platform::TwipsRect(Form1::Layout::Picture1));
    picture.show();
    QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);

    // distinct positions over the surface, in whole pixels as a mouse gives them
    constexpr int n = Module1::MaxPoints;
    std::mt19937 random(497);
    const int twips = static_cast<int>(Platform::TwipsPerPixel());
    const auto place = [&](int slot, int left, int top, int width, int height) {
        Module1::PointRec& p = Module1::PointTable[slot];
        do {
            p = {twips * int(left + random() % width), twips * int(top + random() % height)};
        } while (std::find(Module1::PointTable + 1, Module1::PointTable + slot, p)
                 != Module1::PointTable + slot);
    };
    for (int slot = 1; slot < n; ++slot)
        place(slot, 3, 3, 440, 318);
    const auto [left, right] = std::minmax_element(Module1::PointTable + 1, Module1::PointTable + n,
                                                   [](const auto& a, const auto& b) { return a.X < b.X; });
    const auto [top, bottom] = std::minmax_element(Module1::PointTable + 1, Module1::PointTable + n,
                                                   [](const auto& a, const auto& b) { return a.Y < b.Y; });
    place(n, left->X / twips + 1, top->Y / twips + 1, (right->X - left->X) / twips - 1,
          (bottom->Y - top->Y) / twips - 1);
    const Module1::PointRec last = Module1::PointTable[n];
    const Module1::PointRec before = Module1::PointTable[n - 1];

    PressResult result;
    Clock::duration handler{};
    Clock::duration repaint{};
    for (auto _ : state) {
        Drawing drawing{n - 1, 0};
        OnPointerDown(picture, drawing, 1, 0, float(before.X), float(before.Y));
        const auto start = Clock::now();
        result = OnPointerDown(picture, drawing, 1, 0, float(last.X), float(last.Y));
        const auto middle = Clock::now();
        picture.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        const auto end = Clock::now();
        handler += middle - start;
        repaint += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const auto perPress = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["press_ms"] = perPress(handler + repaint);
    state.counters["handler_ms"] = perPress(handler);
    state.counters["repaint_ms"] = perPress(repaint);
    state.SetLabel("Triangles: " + std::to_string(result.triangles));
}
// the untimed press makes each iteration cost a whole triangulation: a fixed count keeps it short
BENCHMARK(WholePressAt497Points)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Bench::RunWithSummary(argc, argv);
}
