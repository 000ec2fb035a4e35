/*
 * Checks toolkit::pixels and pixelRect against hand-worked values, all at 12 twips per pixel. 6
 * twips, half a pixel, rounds away from zero to 1, and -6 rounds to -1, while 5 rounds to 0.
 */
#include "toolkit/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(Twips, RoundToTheNearestPixelHalvesAwayFromZero) {
    struct Case { int twips, pixels; };
    for (const Case c : {Case{0, 0}, {5, 0}, {6, 1}, {12, 1}, {735, 61}, {855, 71}, {5616, 468},
                         {7200, 600}, {-5, 0}, {-6, -1}, {-120, -10}})
        EXPECT_EQ(toolkit::pixels(c.twips), c.pixels) << c.twips << " twips";
}

TEST(Twips, RectangleEdgesAreRoundedSoNeighboursMeet) {
    // The right edge, 600 + 735 = 1335 twips, is 111.25 px and rounds to 111; minus the left edge
    // of 50, that gives a width of 61.
    EXPECT_EQ(toolkit::pixelRect(600, 1560, 735, 360), QRect(50, 130, 61, 30));
    // 6 + 6 twips: both edges round up, the pixel width stays whole.
    EXPECT_EQ(toolkit::pixelRect(6, 6, 6, 6), QRect(1, 1, 0, 0));
    EXPECT_EQ(toolkit::pixelRect(0, -120, 13452, 1740), QRect(0, -10, 1121, 145));
}

}  // namespace
