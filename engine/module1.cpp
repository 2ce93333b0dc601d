/*
 * Holds the tables and message hook that the triangulation shares, and answers a single
 * point-in-circle question by building the circle afresh on each call.
 */
#include "module1.h"

#include "circumcircle.h"

namespace Module1 {

PointRec PointTable[PointTableLast + 1];
TriRec TriangleTable[TriangleTableLast + 1];
std::function<void(const std::string&)> ShowMessage;

bool INCIRCUM(std::int32_t xp, std::int32_t yp,
              std::int32_t x1, std::int32_t y1,
              std::int32_t x2, std::int32_t y2,
              std::int32_t x3, std::int32_t y3)
{
    const detail::Circle c = detail::Circumcircle(x1, y1, x2, y2, x3, y3);
    switch (c.kind) {
    case detail::CircleKind::Coincident:
        detail::ShowCoincidentMessage();
        return false;
    // Parallel bisectors never meet, as for (0,0), (1,1), (2,2) with both slopes -1, so there is
    // no centre to test against and no message is shown.
    case detail::CircleKind::Collinear:
        return false;
    case detail::CircleKind::Proper:
        break;
    }
    return detail::InsideOrOn(xp, yp, c.xc, c.yc, c.rsqr);
}

}  // namespace Module1
