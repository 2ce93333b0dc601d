#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "run_support.h"

// Seeded point sets for the tests: random, lattice and awkward ones.
namespace EngineTest {

// The drawing area in twips.
inline constexpr std::int32_t AreaWidth = 6735;
inline constexpr std::int32_t AreaHeight = 4935;

// n points drawn uniformly from [xlo, xhi] x [ylo, yhi].
Points RandomPoints(std::mt19937& rng, int n, std::int32_t xlo, std::int32_t xhi,
                    std::int32_t ylo, std::int32_t yhi);

// cols x rows points step apart from (x0, y0), row by row.
Points Lattice(int cols, int rows, std::int32_t step, std::int32_t x0 = 0, std::int32_t y0 = 0);

// Inserts copies of randomly chosen points at random places.
void MixInDuplicates(std::mt19937& rng, Points& points, int copies);

// The points of each press in turn: the first one, the first two, ..., all of them.
std::vector<Points> Prefixes(const Points& points);

// Six points on the circle through (150, 0), (300, 0) and (0, 300).
Points SixCocircular();

}  // namespace EngineTest
