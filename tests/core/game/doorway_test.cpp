/*
 * Checks the distance from the origin to the nearest point of a polygon, which may lie on its
 * face, an edge or a corner, with the corners listed in either direction.
 */
#include "core/game/hooks/doorway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vantral {
namespace {

std::vector<Vector3> Doorway(float left, float bottom, float ahead) {
    return {{left, bottom, ahead},
            {left + 100, bottom, ahead},
            {left + 100, bottom + 200, ahead},
            {left, bottom + 200, ahead}};
}

TEST(Doorway, IsAsFarAsItsNearestPointInEitherWinding) {
    // The third doorway spans the origin in height only, so its nearest point is (30, 0, 40), 50
    // away. The triangle's is 30 / sqrt(3).
    const std::pair<std::vector<Vector3>, float> cases[] = {
        {Doorway(-50, -100, 120), 120},
        {Doorway(-50, -100, -20), 20},
        {Doorway(30, -100, 40), 50},
        {Doorway(30, 40, 120), 130},
        {{{30, 0, 0}, {0, 30, 0}, {0, 0, 30}}, 17.3205F},
        {{{-9, -9, 5}, {9, -9, 5}, {0, 9, 5}, {0, 9, 5}}, 5},
    };
    for (auto [corners, distance] : cases) {
        EXPECT_NEAR(DistanceToPolygon(corners).value(), distance, 0.001);
        std::ranges::reverse(corners);
        EXPECT_NEAR(DistanceToPolygon(corners).value(), distance, 0.001);
    }
    // Points on one line enclose no area, so there is no distance.
    EXPECT_FALSE(DistanceToPolygon(std::vector<Vector3>{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}));
}

}  // namespace
}  // namespace vantral
