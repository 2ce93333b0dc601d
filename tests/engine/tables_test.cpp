#include <gtest/gtest.h>

#include "module1.h"

namespace {

// the tables are static storage, so every slot reads zero before first use
TEST(Tables, startZeroFilled)
{
    for (const auto& p : Module1::PointTable)
        ASSERT_TRUE(p.X == 0 && p.Y == 0);
    for (const auto& t : Module1::TriangleTable)
        ASSERT_TRUE(t.V1 == 0 && t.V2 == 0 && t.V3 == 0);
}

}  // namespace
