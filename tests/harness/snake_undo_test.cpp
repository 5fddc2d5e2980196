// Undo and redo on a snake-dot level put back the path's order as well as its dots: two paths
// through the same dots light different tracks, and an undo across a restart and a second path
// shows the first path's tracks again, not the second's.
#include <gtest/gtest.h>

#include <string>

#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/puzzles/dots/snake_dots.h"
#include "tests/support/level_play.h"

using namespace harness;

namespace {

// Level 15's dots: 1 2 3 over 4 5 6, the ring on 1.
constexpr const char* kFirstPath =
    "press /Board/Dot1\nmove /Board/Dot2\nmove /Board/Dot5\n"
    "move /Board/Dot4\nrelease\nframes 2\n";
constexpr const char* kSecondPath =
    "press /Board/Dot1\nmove /Board/Dot4\nmove /Board/Dot5\n"
    "move /Board/Dot2\nrelease\nframes 2\n";

struct SnakeUndoTest : ::testing::TestWithParam<bool> {
    testsupport::LevelPlay level{"snake-undo"};

    void SetUp() override { ASSERT_TRUE(level.Open(15, GetParam())); }
    void Play(const std::string& lines) { ASSERT_TRUE(level.Play(lines)); }
    // The lit tracks as drawn (a lit track is drawn wider), "1_2 2_5 4_5 " for the first path.
    std::string LitTracks() {
        std::string out;
        for (const char* t : {"1_2", "1_4", "2_3", "2_5", "3_6", "4_5", "5_6"}) {
            engine::Object* o = level.World().FindPath(std::string("/Board/Track") + t);
            if (o && o->GetComponent<engine::SpriteRenderer>()->size.y > 2)
                out += t + std::string(" ");
        }
        return out;
    }
};

TEST_P(SnakeUndoTest, UndoAcrossARestartLightsTheTracksOfThePathItPutsBack) {
    Play(kFirstPath);
    const std::string first = LitTracks();
    ASSERT_EQ(first, "1_2 2_5 4_5 ");
    Play("key R\nframes 2\n");
    ASSERT_EQ(LitTracks(), "");
    Play(kSecondPath);
    const std::string second = LitTracks();
    ASSERT_EQ(second, "1_4 2_5 4_5 ");
    // Back through the second path and the restart to the first path, and forward again.
    Play("undo\n");
    EXPECT_EQ(LitTracks(), "");
    Play("undo\n");
    EXPECT_EQ(LitTracks(), first);
    Play("redo\nredo\n");
    EXPECT_EQ(LitTracks(), second);
    // The path goes on from the head it was put back with, Dot2, to the end of the level.
    Play("press /Board/Dot2\nmove /Board/Dot3\nmove /Board/Dot6\nrelease\nframes 2\n");
    EXPECT_EQ(LitTracks(), "1_4 2_3 2_5 3_6 4_5 ");
}

INSTANTIATE_TEST_SUITE_P(BothOrders, SnakeUndoTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

}  // namespace
