/*
 * Drives a player along a one-row board by setting input axes and checks where the player and the
 * pushed blocks stand, block colours and log lines. A text row is turned into a scene holding a
 * control, a player, blocks, walls and crosses, and is run for one frame before the test acts.
 * Input then reaches the game through the axes alone, which keep their values between frames, so a
 * test has to return them to zero before the next step can happen. Positions are world
 * coordinates: cell index times pitch.
 */
#include "game/puzzles/blocks/player_pusher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// One row at y = 0 on a lattice of pitch `pitch`: P player, B block, # wall, x cross, + block
// on a cross.
class PusherRow {
public:
    // The row needs a P, since PlayerAt reads through m_Player and this constructor sets it at
    // that character. All callers pass a pitch equal to stepValue, so that one step covers exactly
    // one cell; with pitch 2 the character at index 3 stands at x = 6.
    PusherRow(const std::string& row, float stepValue, float pitch) {
        // A scene of its own after the menus, as the game ships it.
        std::vector<std::string> build = g.world.BuildList();
        build.push_back("PlayerPusher");
        g.world.SetBuildList(build);
        g.Load("PlayerPusher", [&](engine::World& w) {
            testing::AddCamera(w);
            engine::Object* control = w.NewObject("Control");
            pusher = control->AddComponent<PusherControl>();
            pusher->stepValue = stepValue;
            for (size_t i = 0; i < row.size(); ++i) {
                engine::Vec3 at{static_cast<float>(i) * pitch, 0, 0};
                std::string n = std::to_string(i);
                char ch = row[i];
                if (ch == 'P') {
                    engine::Object* p = w.NewObject("Player");
                    p->SetLocalPosition(at);
                    pusher->m_Player = p->AddComponent<Player>();
                }
                // A + passes both this test and the cross test below, giving two separate objects
                // at one position.
                if (ch == 'B' || ch == '+') {
                    engine::Object* b = w.NewObject("Block" + n);
                    b->SetTag("Block");
                    b->SetLocalPosition(at);
                    b->AddComponent<engine::SpriteRenderer>();
                    b->AddComponent<PushSlideBlock>();
                    blocks.push_back(b);
                }
                if (ch == '#') Tagged(w, "Wall" + n, at, "Barrier");
                if (ch == 'x' || ch == '+') Tagged(w, "Cross" + n, at, "Cross");
            }
        });
        g.Frame();
    }
    static void Tagged(engine::World& w, const std::string& name, engine::Vec3 at,
                       const std::string& tag) {
        engine::Object* o = w.NewObject(name);
        o->SetTag(tag);
        o->SetLocalPosition(at);
    }
    // The axes stay set after the call, so later frames run by other means still see them.
    void Axes(float h, float v, int frames = 1) {
        g.world.input().SetAxis("Horizontal", h);
        g.world.input().SetAxis("Vertical", v);
        g.Frames(frames);
    }
    // The frame at rest is part of the stroke: without it the control would take a second stroke
    // for the same held input and not move.
    void Stroke(float h, float v) {
        Axes(h, v);
        Axes(0, 0);
    }
    engine::Vec2 PlayerAt() const { return pusher->m_Player->gameObject()->Position().xy(); }
    // Blocks are listed by their place in the row string, left to right, and keep that order after
    // being pushed.
    std::vector<float> Xs() const {
        std::vector<float> out;
        for (auto* b : blocks) out.push_back(b->Position().x);
        return out;
    }
    GameWorld g;
    PusherControl* pusher = nullptr;
    std::vector<engine::Object*> blocks;
};

// The axes are raw input, before scaling by stepValue, while playerX and blockXs are world
// positions after the stroke.
struct StrokeCase {
    const char* name;
    std::string row;
    float stepValue;
    engine::Vec2 axes;
    float playerX;
    std::vector<float> blockXs;
};
void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class Strokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(Strokes, MoveOnce) {
    const StrokeCase& c = GetParam();
    float pitch = c.stepValue;
    PusherRow r(c.row, c.stepValue, pitch);
    r.Stroke(c.axes.x, c.axes.y);
    EXPECT_EQ(r.PlayerAt().x, c.playerX);
    EXPECT_EQ(r.PlayerAt().y, 0);
    EXPECT_EQ(r.Xs(), c.blockXs);
}

// With stepValue 2 the step is (2, 0), whose squared length 4 is more than 2, so it moves. In "PBB
// " the blocks start at 2 and 4 and end at 4 and 6, with the player on 2. In "  BBP" the player
// goes from 8 to 6 and the blocks from 4 and 6 to 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Table, Strokes,
    ::testing::Values(
        // The squared length is compared with stepValue itself: 1 is not more than 1.
        StrokeCase{"StepOneDoesNotMove", "P  ", 1, {1, 0}, 0, {}},
        StrokeCase{"StepTwoMovesTwo", "P  ", 2, {1, 0}, 2, {}},
        StrokeCase{"DiagonalMovesSideways", "P  ", 2, {1, 1}, 2, {}},
        StrokeCase{"IntoAWall", "P# ", 2, {1, 0}, 0, {}},
        StrokeCase{"RowPushedFromItsFarEnd", "PBB  ", 2, {1, 0}, 2, {4, 6}},
        StrokeCase{"RowAgainstAWallStays", "PBB#", 2, {1, 0}, 0, {2, 4}},
        StrokeCase{"LeftAcrossTheRow", "  BBP", 2, {-1, 0}, 6, {2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PusherControl, HoldingMovesOnceAndRestReadiesTheNext) {
    PusherRow r("P    ", 2, 2);
    r.Axes(1, 0, 30);
    EXPECT_EQ(r.PlayerAt().x, 2);
    r.Axes(0, 0);
    EXPECT_GE(GameWorld::LogCount("True"), 1);
    r.Axes(1, 0, 5);
    EXPECT_EQ(r.PlayerAt().x, 4);
}

// The constructor's frame and the first 50 form one span at rest, and the last 50 a second, hence
// two lines for rest and one for the held step. LogCount has to match whole lines here, as "(2.00,
// 0.00)" is also contained in the longer ones.
TEST(PusherControl, PerFrameLinesAreWrittenOnlyWhenTheyChange) {
    PusherRow r("P    ", 2, 2);
    r.Axes(0, 0, 50);
    r.Axes(1, 0, 50);
    r.Axes(0, 0, 50);
    EXPECT_EQ(GameWorld::LogCount("True"), 2);
    EXPECT_EQ(GameWorld::LogCount("Step(2.00, 0.00)"), 1);
    EXPECT_EQ(GameWorld::LogCount("Step(0.00, 0.00)"), 2);
    // The move's own lines.
    EXPECT_EQ(GameWorld::LogCount("(2.00, 0.00)"), 2);  // the control's and the player's
    EXPECT_EQ(GameWorld::LogCount("BlockedDirection(2.00, 0.00)"), 1);
    EXPECT_EQ(GameWorld::LogCount("BlockedNewPos(2.00, 0.00)"), 1);
}

// The block starts at 2 and the cross is at 4: the first stroke puts the block on it, the second
// carries it on to 6.
TEST(PushSlideBlock, TurnsRedOnACrossAndWhiteOffIt) {
    PusherRow r("PBx  ", 2, 2);
    auto* sprite = r.blocks[0]->GetComponent<engine::SpriteRenderer>();
    auto* block = r.blocks[0]->GetComponent<PushSlideBlock>();
    r.Stroke(1, 0);
    EXPECT_TRUE(block->onCrox);
    EXPECT_EQ(sprite->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(GameWorld::LogCount("bx NameBlock1"), 1);
    r.Stroke(1, 0);
    EXPECT_FALSE(block->onCrox);
    EXPECT_EQ(sprite->color, (engine::Color{1, 1, 1, 1}));
}

// A step is a translation along the player's own axes: turned a quarter, a stroke right moves it
// up the screen.
TEST(Player, MovesAlongItsOwnAxes) {
    PusherRow r("P    ", 2, 2);
    r.pusher->m_Player->gameObject()->SetLocalRotation(90);
    r.Stroke(1, 0);
    // The quarter turn goes through rotation arithmetic, so the result is compared within a
    // tolerance, unlike the exact whole steps elsewhere.
    EXPECT_NEAR(r.PlayerAt().x, 0, 1e-5f);
    EXPECT_NEAR(r.PlayerAt().y, 2, 1e-5f);
}

TEST(Player, OffTheLatticeNothingStopsOrIsPushed) {
    PusherRow r("P    ", 2, 2);
    PusherRow::Tagged(r.g.world, "Wall", {2.001f, 0, 0}, "Barrier");
    // The wall was made after the scene had loaded, so the player's list is gathered again to
    // include it; the same goes for boxes below. The checks would otherwise prove nothing about
    // the distance.
    r.pusher->m_Player->walls = r.g.world.FindGameObjectsWithTag("Barrier");
    r.Stroke(1, 0);
    EXPECT_EQ(r.PlayerAt().x, 2);
    engine::Object* b = r.g.world.CreateObject("Loose");
    b->SetTag("Block");
    b->SetPosition({4.001f, 0, 0});
    b->AddComponent<PushSlideBlock>();
    r.pusher->m_Player->boxes = r.g.world.FindGameObjectsWithTag("Block");
    // This step goes from 2 to 4, a thousandth short of the loose block, which therefore keeps its
    // exact position.
    r.Stroke(1, 0);
    EXPECT_EQ(r.PlayerAt().x, 4);
    EXPECT_EQ(b->Position().x, 4.001f);
}

}  // namespace
}  // namespace game
