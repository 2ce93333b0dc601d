#pragma once

#include <QPoint>
#include <QRect>

namespace Platform {

// Twips (1/1440 inch) in one logical pixel of the primary screen: 15 at 96 dots per inch.
double TwipsPerPixel();

// A length in twips as whole logical pixels, rounded to the nearest.
int TwipsToPixels(int twips);

// A rectangle laid out in twips, in logical pixels.
QRect TwipsRect(int left, int top, int width, int height);

}  // namespace Platform
