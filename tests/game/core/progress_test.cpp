/*
 * Checks that LevelNumber and LevelScene are inverse for every level, and that other scene names
 * give 0.
 */
#include "game/core/progress.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ProgressTest, LevelNumberReadsOnlyTheScenesOfTheHundredLevels) {
    struct Case {
        const char* scene;
        int level;
    };
    // "Level07" is refused, so a level has a single spelling; the eleven-digit number exceeds a
    // 32-bit int and must not wrap into range.
    const Case cases[] = {
        {"Level1", 1},    {"Level37", 37}, {"Level100", 100}, {"Level101", 0},
        {"Level0", 0},    {"Level07", 0},  {"Level", 0},      {"Level3x", 0},
        {"MainScene", 0}, {"", 0},         {"level3", 0},     {"Level99999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(progress::LevelNumber(c.scene), c.level) << c.scene;
    for (int n = 1; n <= progress::kLevelCount; ++n)
        EXPECT_EQ(progress::LevelNumber(progress::LevelScene(n)), n);
}

}  // namespace
}  // namespace game
