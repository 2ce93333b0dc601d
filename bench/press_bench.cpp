#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <string>

#include "module1.h"
#include "picture1.h"
#include "pointentry.h"
#include "twips.h"

namespace {

// The press that adds the 497th point: the handler, then one repaint of the
// surface into an image as the window system would ask for it.
void WholePressAt497Points(benchmark::State& state)
{
    Picture1 picture;
    picture.setGeometry(Platform::TwipsRect(120, 600, 6735, 4935));
    QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);

    // distinct positions over the surface, in whole pixels as a mouse gives them
    std::mt19937 random(497);
    const int twips = static_cast<int>(Platform::TwipsPerPixel());
    for (int slot = 1; slot <= Module1::MaxPoints; ++slot) {
        Module1::PointRec p;
        do {
            p = {twips * int(3 + random() % 440), twips * int(3 + random() % 318)};
        } while (std::any_of(Module1::PointTable + 1, Module1::PointTable + slot,
                             [&](const Module1::PointRec& q) { return q.X == p.X && q.Y == p.Y; }));
        Module1::PointTable[slot] = p;
    }
    const Module1::PointRec last = Module1::PointTable[Module1::MaxPoints];
    std::string tris;
    const CaptionSetter ignore = [](const std::string&) {};
    const CaptionSetter keep = [&](const std::string& text) { tris = text; };

    for (auto _ : state) {
        std::int16_t NextPoint = Module1::MaxPoints;
        OnPointerDown(picture, ignore, keep, NextPoint, 1, 0, float(last.X), float(last.Y));
        picture.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(tris);
}
BENCHMARK(WholePressAt497Points)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
