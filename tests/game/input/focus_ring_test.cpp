#include "game/input/focus_ring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/shapes.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/input/board_stops.h"
#include "game/input/controls_card.h"
#include "game/input/pointer_gestures.h"
#include "game/puzzles/clocks/clocks.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using engine::Vec2;
using testing::GameWorld;

// ---- The nearest stop in a direction ----

struct DirectionCase {
    const char* what;
    std::vector<Vec2> stops;
    int from;
    Vec2 direction;
    int expected;
};

class NearestStop : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(NearestStop, IsTheOneThatWay) {
    const DirectionCase& c = GetParam();
    EXPECT_EQ(NearestInDirection(c.stops, c.from, c.direction), c.expected) << c.what;
}

const std::vector<Vec2> kGrid = {{0, 0}, {10, 0}, {20, 0}, {0, -10}, {10, -10}};

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestStop,
    ::testing::Values(DirectionCase{"the next in the row", kGrid, 0, {1, 0}, 1},
                      DirectionCase{"the one below", kGrid, 1, {0, -1}, 4},
                      DirectionCase{"nothing that way", kGrid, 2, {1, 0}, -1},
                      DirectionCase{"nothing behind counts", kGrid, 0, {-1, 0}, -1},
                      // Straight on and a little farther beats nearer but well off the line.
                      DirectionCase{"on the line first", {{0, 0}, {6, 5}, {9, 0}}, 0, {1, 0}, 2},
                      // More than 60 degrees off the line is not that way at all.
                      DirectionCase{"outside the cone", {{0, 0}, {2, 8}}, 0, {1, 0}, -1},
                      DirectionCase{"a diagonal neighbour when the row ends", kGrid, 3, {0, 1}, 0},
                      DirectionCase{"a stop out of range", kGrid, 7, {1, 0}, -1}));

// ---- A board of clock hands, some overlapping ----

class RingBoard : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { g.world.SetReverseOrder(GetParam()); }

    // Hands at `at` (radius 3), a button in the chrome, and the ring with its card.
    void StartBoard(std::vector<Vec2> at) {
        g.Load("Level6", [this, at](engine::World& w) {
            testing::AddLevelChrome(w);
            // The ring's own chrome: a canvas with a button, the ring under it.
            engine::Object* chrome = w.NewObject("Interface");
            chrome->AddComponent<engine::Canvas>();
            engine::Object* button = w.NewObject("Button", chrome);
            button->SetLocalPosition({0, -800});
            button->AddComponent<engine::UIRect>()->size = {160, 160};
            button->AddComponent<engine::Button>()->onClick.Add([this] { ++pressed; });
            engine::Object* board = w.NewObject("Board");
            board->AddComponent<Clocks>();
            for (size_t i = 0; i < at.size(); ++i) {
                engine::Object* o = w.NewObject("Hand" + std::to_string(i + 1), board);
                o->SetLocalPosition({at[i].x, at[i].y, 0});
                o->AddComponent<engine::CircleShape>()->radius = 3;
                Clock* c = o->AddComponent<Clock>();
                c->angle = {0, 0, -90};
                c->targetAngle = {0, 0, 180};
                hands.push_back(o);
            }
            engine::Object* keys = w.NewObject("KeyPlay", chrome);
            ring = keys->AddComponent<FocusRing>();
            engine::Object* r = w.NewObject("Ring", keys);
            ring->ring = r->AddComponent<engine::SpriteRenderer>();
            r->SetActive(false);
            engine::Object* br = w.NewObject("ButtonRing", keys);
            ring->buttonRing = br->AddComponent<engine::UIRect>();
            br->SetActive(false);
            engine::Object* card = w.NewObject("Card", keys);
            card->SetTag("Popup");
            card->SetActive(false);
            ring->card = card->AddComponent<ControlsCard>();
        });
        g.world.MainCamera()->orthographicSize = 20;
        g.Frame();
    }
    void Key(const char* name) {
        g.world.input().PressKey(name);
        g.Frame();
        g.Frames(3);  // the gesture it started
    }
    float Turned(int i) { return hands[static_cast<size_t>(i)]->LocalRotation(); }

    GameWorld g;
    FocusRing* ring = nullptr;
    std::vector<engine::Object*> hands;
    int pressed = 0;
};

// Two hands whose faces overlap share a stop of their own between them: one tap there turns both,
// as a finger's would.
TEST_P(RingBoard, OverlappingPiecesGetAStopOfTheirOwn) {
    StartBoard({{-2, 0}, {2, 0}, {0, -15}});
    const std::vector<BoardStop>& stops = ring->Stops();
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[0].pieces, std::vector<engine::Object*>{hands[0]});
    EXPECT_EQ(stops[1].pieces.size(), 2u);  // reading order: the shared spot is in the middle
    EXPECT_EQ(stops[2].pieces, std::vector<engine::Object*>{hands[1]});
    EXPECT_EQ(stops[3].pieces, std::vector<engine::Object*>{hands[2]});
}

TEST_P(RingBoard, TheFirstKeyShowsTheRingAndTheCardOnce) {
    StartBoard({{-8, 0}, {8, 0}});
    EXPECT_FALSE(ring->Shown());
    Key("Right");
    EXPECT_TRUE(ring->Shown());
    EXPECT_EQ(ring->Focus(), 0);  // shown where it was: the key did nothing else
    EXPECT_TRUE(ring->card->IsShown());
    EXPECT_EQ(g.Store(kCardSeen), 1);
    Key("Right");  // the card takes the keys while it is shown
    EXPECT_EQ(ring->Focus(), 0);
    Key("Enter");
    EXPECT_FALSE(ring->card->IsShown());
    EXPECT_FLOAT_EQ(Turned(0), 0);  // the Enter that closed the card tapped nothing
    Key("Right");
    EXPECT_EQ(ring->Focus(), 1);
    EXPECT_FALSE(ring->card->IsShown());  // once only
    Key("F1");
    EXPECT_TRUE(ring->card->IsShown());  // ... unless asked for
}

TEST_P(RingBoard, SpaceAndEnterTapTheFocusedPiece) {
    g.world.store().SetInt(kCardSeen, 1);
    StartBoard({{-8, 0}, {8, 0}});
    Key("Right");
    Key("Right");
    Key("Space");
    EXPECT_FLOAT_EQ(Turned(0), 0);
    EXPECT_FLOAT_EQ(Turned(1), 270);  // a quarter clockwise
    Key("Enter");
    EXPECT_FLOAT_EQ(Turned(1), 180);
}

TEST_P(RingBoard, TabGoesThroughThePiecesThenTheButtonsAndTheArrowsBack) {
    g.world.store().SetInt(kCardSeen, 1);
    StartBoard({{-8, 0}, {8, 0}});
    Key("Tab");  // shows the ring
    Key("Tab");
    EXPECT_EQ(ring->Focus(), 1);
    Key("Tab");
    EXPECT_EQ(ring->Focus(), 2);  // the chrome's button, after the board
    EXPECT_TRUE(ring->buttonRing->gameObject()->ActiveSelf());
    EXPECT_FALSE(ring->ring->gameObject()->ActiveSelf());
    Key("Enter");
    EXPECT_EQ(pressed, 1);
    Key("Left");  // the arrows belong to the board: back to the piece it came from
    EXPECT_EQ(ring->Focus(), 1);
    Key("Tab");
    Key("Tab");
    EXPECT_EQ(ring->Focus(), 0);  // round again
}

TEST_P(RingBoard, ShiftTabGoesRoundTheOtherWay) {
    g.world.store().SetInt(kCardSeen, 1);
    StartBoard({{-8, 0}, {8, 0}});
    Key("Tab");  // shows the ring on the first piece
    // The front ends send the plain Tab with it, which must not also step forward.
    auto back = [&] {
        g.world.input().PressKey("Tab");
        Key("Shift+Tab");
    };
    back();
    EXPECT_EQ(ring->Focus(), 2);  // from the first piece back to the last button
    EXPECT_TRUE(ring->buttonRing->gameObject()->ActiveSelf());
    back();
    EXPECT_EQ(ring->Focus(), 1);
    back();
    EXPECT_EQ(ring->Focus(), 0);
}

TEST_P(RingBoard, APressOfThePointerHidesTheRing) {
    g.world.store().SetInt(kCardSeen, 1);
    StartBoard({{-8, 0}, {8, 0}});
    Key("Right");
    ASSERT_TRUE(ring->Shown());
    g.TapAt({30, 30});
    EXPECT_FALSE(ring->Shown());
    EXPECT_FALSE(ring->ring->gameObject()->ActiveSelf());
}

TEST_P(RingBoard, APopupTakesTheKeys) {
    g.world.store().SetInt(kCardSeen, 1);
    StartBoard({{-8, 0}, {8, 0}});
    Key("Right");
    engine::Object* help = g.world.CreateObject("Help");
    help->SetTag("Popup");
    Key("Right");
    Key("Space");
    EXPECT_EQ(ring->Focus(), 0);
    EXPECT_FLOAT_EQ(Turned(0), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, RingBoard, ::testing::Bool());

// ---- Gestures ----

// A turn's steps: a press at the grip, moves of at most 10 degrees round the pivot, clockwise for
// a positive turn, and the release where the last move ended.
TEST(PointerGestureSteps, ATurnGoesRoundThePivotClockwise) {
    using K = PointerGestures::Kind;
    const Vec2 pivot{100, 100}, grip{100, 150};
    std::vector<PointerGestures::Step> steps = TurnSteps(pivot, grip, 90, true, true);
    ASSERT_EQ(steps.size(), 11u);  // press, 9 moves, release
    EXPECT_EQ(steps.front().kind, K::Press);
    EXPECT_EQ(steps.back().kind, K::Release);
    Vec2 end = steps.back().screen;
    EXPECT_NEAR(end.x, 150, 1e-3);  // from twelve o'clock to three
    EXPECT_NEAR(end.y, 100, 1e-3);
    for (size_t i = 1; i + 1 < steps.size(); ++i)
        EXPECT_NEAR((steps[i].screen - pivot).Length(), 50, 1e-3);
    // Held: only moves, counter-clockwise for a negative turn.
    std::vector<PointerGestures::Step> held = TurnSteps(pivot, grip, -30, false, false);
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held.front().kind, K::Move);
    EXPECT_LT(held.back().screen.x, 100);
}

}  // namespace
}  // namespace game
