/*
 * Places a point against triangles, circles and outlines purely by the signs of determinants. A
 * triangle may turn either way, so each sign is multiplied by the triangle's own turn, after which
 * positive means inside and zero on the border. LocatePlace first looks for a point at the place,
 * because that decides how the triangles are then searched. GapHolding needs no such turn, as it
 * counts windings and accepts either direction.
 */
#include "placefacts.h"

#include <algorithm>

#include "exactsigns.h"

namespace Module1 {

namespace {

using detail::Signs;

bool SamePlace(const PointRec& a, const PointRec& b)
{
    return a.X == b.X && a.Y == b.Y;
}

}  // namespace

CirclePoints PointsOfCircle(const PointRec& a, const PointRec& b, const PointRec& c, const PointRec* points, int n)
{
    CirclePoints found;
    // the corners are points of the set: exact where all of them are within reach
    const Signs signs(points, n);
    const int turn = signs.Orient(a, b, c);
    if (turn == 0)
        return found;
    for (int i = 1; i <= n; ++i) {
        const PointRec& p = points[i];
        // A corner, or a duplicate of one, would give a zero determinant and be listed as on the
        // circle.
        if (SamePlace(p, a) || SamePlace(p, b) || SamePlace(p, c))
            continue;
        const int side = signs.InCircle(a, b, c, p) * turn;
        if (side > 0)
            found.inside.push_back(i);
        else if (side == 0)
            found.on.push_back(i);
    }
    return found;
}

Place LocatePlace(const PointRec& at, int n, int count)
{
    Place place;
    for (int i = 1; i <= n; ++i) {
        if (SamePlace(PointTable[i], at)) {
            place.kind = Place::Kind::AtPoint;
            place.point = i;
            break;
        }
    }
    // the place is one a press stores, within the white area
    const Signs signs(PointTable, n);
    for (int t = 1; t <= count; ++t) {
        const TriRec& tri = TriangleTable[t];
        const std::int32_t v[3] = {tri.V1, tri.V2, tri.V3};
        if (place.kind == Place::Kind::AtPoint) {
            // Compared by place, not slot, so triangles using a duplicate of the point count too.
            if (std::any_of(std::begin(v), std::end(v), [&](std::int32_t k) { return SamePlace(PointTable[k], at); }))
                place.triangles.push_back(t);
            continue;
        }
        const int turn = signs.Orient(PointTable[v[0]], PointTable[v[1]], PointTable[v[2]]);
        if (turn == 0)
            continue;
        int zeros = 0;
        int zeroSide = -1;
        bool outside = false;
        for (int k = 0; k < 3; ++k) {
            // For corners (0,0), (4,0), (0,4) and the place (2,0) the three sides give 0, 8 and 8
            // before the sign is taken: not outside, one zero, so it lies on the side from V1 to
            // V2. Two zeros would mean a corner, which the search for a point has already caught.
            const int side = signs.Orient(PointTable[v[k]], PointTable[v[(k + 1) % 3]], at) * turn;
            if (side < 0)
                outside = true;
            if (side == 0) {
                ++zeros;
                zeroSide = k;
            }
        }
        if (outside)
            continue;
        if (zeros == 0) {
            place.kind = Place::Kind::InTriangle;
            place.triangles = {t};
            return place;
        }
        // on one side: the edge, and every triangle along it
        const std::int32_t from = v[zeroSide];
        const std::int32_t to = v[(zeroSide + 1) % 3];
        // The first triangle along the edge fixes its direction; a neighbour only adds its slot.
        if (place.kind != Place::Kind::OnEdge) {
            place.kind = Place::Kind::OnEdge;
            place.from = from;
            place.to = to;
        }
        place.triangles.push_back(t);
    }
    return place;
}

int GapHolding(const SuperTriangleCut& cut, const PointRec& at)
{
    for (std::size_t g = 0; g < cut.gaps.size(); ++g) {
        const std::vector<PointRec>& corners = cut.gaps[g].corners;
        const Signs signs(cut.points.data(), static_cast<int>(cut.points.size()) - 1);
        // the winding number of the outline around the place, which lies on it where a side passes through it
        int winding = 0;
        bool onOutline = false;
        for (std::size_t k = 0; k < corners.size() && !onOutline; ++k) {
            const PointRec& p = corners[k];
            const PointRec& q = corners[(k + 1) % corners.size()];
            // A side counts only when it crosses the place's height, its lower end included and
            // its upper end not, so a corner at exactly that height is not counted twice.
            const int side = signs.Orient(p, q, at);
            // A zero sign only puts the place on the side's endless line; the box of its two ends
            // limits that to the side itself.
            if (side == 0 && std::min(p.X, q.X) <= at.X && at.X <= std::max(p.X, q.X) && std::min(p.Y, q.Y) <= at.Y
                && at.Y <= std::max(p.Y, q.Y))
                onOutline = true;
            else if (p.Y <= at.Y && q.Y > at.Y && side > 0)
                ++winding;
            else if (p.Y > at.Y && q.Y <= at.Y && side < 0)
                --winding;
        }
        if (onOutline || winding != 0)
            return static_cast<int>(g + 1);
    }
    return 0;
}

}  // namespace Module1
