#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// the relative luminance of an sRGB colour, 0 for black to 1 for white
double Luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// the colour as an 8-bit pixel holds it, which is what a painter sets
QColor Painted(const QColor& colour)
{
    return QColor::fromRgb(colour.rgb());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ContrastingShade(const QColor& colour, const QColor& background, double ratio)
{
    // measured as painted: a shade that passes in Qt's 16-bit channels can fail once rounded to 8 bits
    if (ContrastRatio(Painted(colour), background) >= ratio)
        return Painted(colour);
    // the contrast grows as the value falls: the highest value that passes, found by halving
    const QColor hsv = colour.toHsv();
    const auto shade = [&hsv](int value) {
        return Painted(QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), value));
    };
    int passes = 0;
    int fails = hsv.value();
    if (ContrastRatio(shade(passes), background) < ratio)
        return Qt::black;
    while (fails - passes > 1) {
        const int middle = (passes + fails) / 2;
        (ContrastRatio(shade(middle), background) >= ratio ? passes : fails) = middle;
    }
    return shade(passes);
}

QColor MarkColour(const QColor& highlight)
{
    return ContrastingShade(highlight, Qt::white);
}

}  // namespace Platform
