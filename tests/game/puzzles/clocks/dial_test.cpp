/*
 * Checks the angle arithmetic behind the dials in three stages: a counter-clockwise rotation
 * becomes a clockwise reading, a reading snaps to one of a system's positions, and a snapped angle
 * gives a letter. Snapping runs as one parameterized test over a table of six systems; readings
 * and letters are compared with literal values. No world or scene is built, so input and frame
 * timing play no part in these results.
 */
#include "game/puzzles/clocks/dial.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/shapes.h"
#include "game/puzzles/clocks/rotate_object.h"

namespace game {
namespace {

TEST(ClockwiseReading, NeverWraps) {
    // Zero is the special case: a plain 360 - z would give 360 here, an angle that has no letter.
    EXPECT_FLOAT_EQ(ClockwiseReading(0), 0);
    EXPECT_FLOAT_EQ(ClockwiseReading(270), 90);  // three o'clock
    EXPECT_FLOAT_EQ(ClockwiseReading(0.5f), 359.5f);
    EXPECT_FLOAT_EQ(ClockwiseReading(359.5f), 0.5f);
    EXPECT_FLOAT_EQ(ClockwiseReading(180), 180);
}

// Every system's bounds: a bound snaps to the position above it, just below it to the one below.
struct SnapSystem {
    RotateObject::step system;
    int positions;
    // Ascending, one per position: bounds[k] lies halfway between position k and the next, so a
    // step of 90 puts bounds[0] at 45.
    std::vector<float> bounds;
};

class SnapBounds : public ::testing::TestWithParam<SnapSystem> {};

TEST_P(SnapBounds, TheBoundBelongsToTheUpperPosition) {
    const SnapSystem& s = GetParam();
    float step = StepAngle(s.system);
    // The expected angles below are multiples of `step`, so a step that doesn't fit the row's
    // count stops the test here.
    ASSERT_FLOAT_EQ(step * static_cast<float>(s.positions), 360);
    for (size_t k = 0; k < s.bounds.size(); ++k) {
        float b = s.bounds[k];
        // The last bound leads back to twelve: with four positions 315 must give 0, not 4 * 90 =
        // 360, while 45 gives 1 * 90.
        float upper = k + 1 == s.bounds.size() ? 0 : step * static_cast<float>(k + 1);
        EXPECT_FLOAT_EQ(SnapAngle(b, s.positions), upper) << "at " << b;
        EXPECT_FLOAT_EQ(SnapAngle(b - 0.01f, s.positions), step * static_cast<float>(k))
            << "below " << b;
    }
    EXPECT_FLOAT_EQ(SnapAngle(0, s.positions), 0);
    EXPECT_FLOAT_EQ(SnapAngle(359.9f, s.positions), 0);
    EXPECT_FLOAT_EQ(SnapAngle(360, s.positions), 0);  // a full turn back reads as twelve
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SnapBounds,
    ::testing::Values(SnapSystem{RotateObject::step::Four, 4, {45, 135, 225, 315}},
                      SnapSystem{RotateObject::step::Five, 5, {36, 108, 180, 252, 324}},
                      SnapSystem{RotateObject::step::Six, 6, {30, 90, 150, 210, 270, 330}},
                      SnapSystem{RotateObject::step::Eight,
                                 8,
                                 {22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f}},
                      SnapSystem{
                          RotateObject::step::Nine, 9, {20, 60, 100, 140, 180, 220, 260, 300, 340}},
                      SnapSystem{RotateObject::step::Twelve,
                                 12,
                                 {15, 45, 75, 105, 135, 165, 195, 225, 255, 285, 315, 345}}));

TEST(SnapAngle, FourSnapsItsExamples) {
    EXPECT_FLOAT_EQ(SnapAngle(45, 4), 90);
    EXPECT_FLOAT_EQ(SnapAngle(44.9f, 4), 0);
    EXPECT_FLOAT_EQ(SnapAngle(315, 4), 0);
    EXPECT_FLOAT_EQ(SnapAngle(29.99f, 6), 0);
    EXPECT_FLOAT_EQ(SnapAngle(30, 6), 60);
}

TEST(PositionLetter, EverySnappedAngleHasItsLetter) {
    struct Row {
        float angle;
        const char* letter;
    };
    // The union of the six systems' positions. An angle that several systems share has one letter:
    // 120 is E with six, nine or twelve positions.
    const Row rows[] = {
        {0, "A"},   {30, "B"},  {40, "M"},  {45, "T"},  {60, "C"},  {72, "1"},  {80, "N"},
        {90, "D"},  {120, "E"}, {135, "U"}, {144, "2"}, {150, "F"}, {160, "O"}, {180, "G"},
        {200, "P"}, {210, "H"}, {216, "3"}, {225, "V"}, {240, "I"}, {270, "J"}, {280, "R"},
        {288, "4"}, {300, "K"}, {315, "Y"}, {320, "S"}, {330, "L"},
    };
    for (const Row& r : rows) EXPECT_EQ(PositionLetter(r.angle), r.letter) << r.angle;
    for (int positions : {4, 5, 6, 8, 9, 12})
        for (int k = 0; k < positions; ++k)
            EXPECT_FALSE(PositionLetter(360.0f * static_cast<float>(k) / positions).empty());
}

TEST(PositionLetter, WithinOneDegreeStrictlyAndNoneForTheFullTurn) {
    EXPECT_EQ(PositionLetter(0.5f), "A");
    EXPECT_EQ(PositionLetter(29.2f), "B");
    // Half a degree short of twelve, yet no A: the distance to 0 is not measured around the
    // circle.
    EXPECT_EQ(PositionLetter(359.5f), "");
    EXPECT_EQ(PositionLetter(360), "");
    EXPECT_EQ(PositionLetter(31), "");  // exactly 1° off is out
    EXPECT_EQ(PositionLetter(100), "");
}

}  // namespace
}  // namespace game
