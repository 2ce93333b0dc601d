#pragma once

#include <cstdint>

// Exact integer predicates for checking results; coordinates within ±2^28.
namespace EngineTest {

inline constexpr std::int64_t ExactLimit = std::int64_t{1} << 28;

// Twice the signed area of a, b, c: positive when they turn from +X to +Y.
__int128 Orient(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                std::int64_t cx, std::int64_t cy);

// The in-circle determinant of d against a, b, c: of the sign of Orient(a, b, c)
// when d lies strictly inside their circle, zero on it, opposite outside.
__int128 InCircle(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                  std::int64_t cx, std::int64_t cy, std::int64_t dx, std::int64_t dy);

// The sum of the absolute values of InCircle's terms, a scale for its size.
__int128 InCircleScale(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                       std::int64_t cx, std::int64_t cy, std::int64_t dx, std::int64_t dy);

}  // namespace EngineTest
