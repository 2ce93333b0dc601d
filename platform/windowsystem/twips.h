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

// One control's place in a window's layout, in twips.
struct TwipsPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A control's place, in logical pixels.
QRect TwipsRect(const TwipsPlace& place);

}  // namespace Platform
