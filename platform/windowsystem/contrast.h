#pragma once

#include <QColor>

namespace Platform {

// The contrast ratio of two colours as WCAG 2 defines it: from 1 (the same
// luminance) to 21 (black against white).
double ContrastRatio(const QColor& a, const QColor& b);

// The colour itself when it has at least the given contrast ratio against a
// light background, otherwise the lightest darker shade of it (the same hue
// and saturation) that has; black where no shade has. The ratio is that of the
// 8-bit pixel the colour paints, and the colour given back is that pixel's.
QColor ContrastingShade(const QColor& colour, const QColor& background, double ratio = 3.0);

// What keyboard and exploring marks are drawn in on the white drawing area:
// the palette's highlight, darkened where it would not stand out 3:1.
QColor MarkColour(const QColor& highlight);

}  // namespace Platform
