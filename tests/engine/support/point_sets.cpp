/*
 * Builds the point lists that tests feed to the triangulation; the random ones take their state
 * from the caller's generator, so the order of draws decides the points.
 */
#include "point_sets.h"

namespace EngineTest {

Points RandomPoints(std::mt19937& rng, int n, std::int32_t xlo, std::int32_t xhi,
                    std::int32_t ylo, std::int32_t yhi)
{
    // Both ends are included, so equal bounds are allowed and give a row or column.
    std::uniform_int_distribution<std::int32_t> x(xlo, xhi);
    std::uniform_int_distribution<std::int32_t> y(ylo, yhi);
    Points points;
    for (int i = 0; i < n; ++i) {
        const std::int32_t px = x(rng);
        points.push_back({px, y(rng)});
    }
    return points;
}

Points Lattice(int cols, int rows, std::int32_t step, std::int32_t x0, std::int32_t y0)
{
    Points points;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            points.push_back({x0 + c * step, y0 + r * step});
    }
    return points;
}

void MixInDuplicates(std::mt19937& rng, Points& points, int copies)
{
    // The list grows with each pass, so both ranges are rebuilt and a copy may itself be copied;
    // the empty check keeps size() - 1 from wrapping.
    for (int k = 0; k < copies && !points.empty(); ++k) {
        std::uniform_int_distribution<std::size_t> from(0, points.size() - 1);
        // One past the last index is a valid place: it appends.
        std::uniform_int_distribution<std::size_t> to(0, points.size());
        const Module1::PointRec copy = points[from(rng)];
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(to(rng)), copy);
    }
}

std::vector<Points> Prefixes(const Points& points)
{
    std::vector<Points> prefixes;
    for (std::size_t n = 1; n <= points.size(); ++n)
        prefixes.emplace_back(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
    return prefixes;
}

Points SixCocircular()
{
    // The centre is (225, 225) and the squared radius 75² + 225² = 56250 for each point.
    return {{150, 0}, {300, 0}, {150, 450}, {0, 300}, {450, 300}, {450, 150}};
}

}  // namespace EngineTest
