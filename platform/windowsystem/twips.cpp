/*
 * Converts layout twips to logical pixels, using the primary screen's horizontal resolution for
 * heights as well.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Platform {

double TwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or with a resolution of zero, 96 is assumed, giving 1440 / 96 = 15.
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int TwipsToPixels(int twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel()));
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QRect TwipsRect(const TwipsPlace& place)
{
    return TwipsRect(place.left, place.top, place.width, place.height);
}

}  // namespace Platform
