#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cmath>

// The distance from p to the nearest point of the segment.
inline double Distance(const QPointF& p, const QLineF& segment)
{
    const QPointF d = segment.p2() - segment.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - segment.p1(), d) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = segment.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Empty when the image is pure white except for black pixels within reach of
// the segments (in pixels; a point is a segment of no length), and every
// segment has black pixels all along it; otherwise the first pixel that is not.
inline QString CheckDrawing(const QImage& image, const QList<QLineF>& segments, double reach)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white)
                continue;
            if (c != Qt::black)
                return QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(c.name());
            const bool near = std::any_of(segments.begin(), segments.end(), [&](const QLineF& s) {
                return Distance(QPointF(x, y), s) <= reach;
            });
            if (!near)
                return QStringLiteral("stray black pixel (%1, %2)").arg(x).arg(y);
        }
    }
    for (const QLineF& s : segments) {
        for (double t = 0; t <= 1.0; t += 0.1) {
            const QPointF p = s.pointAt(t);
            bool covered = false;
            for (int y = int(p.y() - reach); y <= int(p.y() + reach) + 1 && !covered; ++y)
                for (int x = int(p.x() - reach); x <= int(p.x() + reach) + 1 && !covered; ++x)
                    covered = image.valid(x, y) && image.pixelColor(x, y) == Qt::black
                        && std::hypot(x - p.x(), y - p.y()) <= reach;
            if (!covered)
                return QStringLiteral("nothing drawn near (%1, %2)").arg(p.x()).arg(p.y());
        }
    }
    return {};
}
