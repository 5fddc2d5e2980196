#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "game/core/feedback.h"
#include "game/puzzles/dots/snake_dots.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

constexpr float kS = SnakeDot::kSpacing;
const engine::Color kBody{0.81f, 0.42f, 0.23f, 1};
const engine::Color kTrackOff{0.9f, 0.8f, 0.7f, 1};

// Dots in a row with a track between each pair of neighbours; `first` is the ringed one.
class SnakeTracksTest : public ::testing::Test {
protected:
    void StartRow(int count, int first) {
        g.Load("Level15", [=, this](engine::World& w) {
            testing::AddLevelChrome(w);
            engine::Object* board = w.NewObject("Board");
            snakeDots = board->AddComponent<SnakeDots>();
            for (int i = 0; i < count; ++i) {
                engine::Object* o = w.NewObject("Dot" + std::to_string(i), board);
                o->SetLocalPosition({(i - 1) * kS, 0});
                o->AddComponent<engine::CircleShape>()->radius = 3;
                o->AddComponent<engine::SpriteRenderer>()->color = kBody;
                SnakeDot* d = o->AddComponent<SnakeDot>();
                d->isFirstDot = i == first;
                d->blueBackground = w.NewObject("Knob", o);
                dots.push_back(d);
            }
            for (int i = 0; i + 1 < count; ++i) {
                engine::Object* t = w.NewObject("Track" + std::to_string(i), board);
                auto* sprite = t->AddComponent<engine::SpriteRenderer>();
                sprite->color = kTrackOff;
                sprite->size = {kS, 1.8f};
                SnakeTrack* track = t->AddComponent<SnakeTrack>();
                track->from = dots[i];
                track->to = dots[i + 1];
                tracks.push_back(sprite);
            }
        });
        g.world.MainCamera()->orthographicSize = 40;
        g.Frame();
    }
    void DragTo(int from, int to) {
        auto screen = [&](int i) {
            return g.world.MainCamera()->WorldToScreenPoint(dots[i]->gameObject()->Position().xy());
        };
        g.world.input().PressPointer(screen(from));
        g.Frame();
        g.world.input().MovePointer(screen(to));
        g.Frame();
        g.world.input().ReleasePointer(screen(to));
        g.Frame();
    }
    bool Lit(int track) { return tracks[track]->size.y > 2; }
    engine::Color Body(int i) { return dots[i]->GetComponent<engine::SpriteRenderer>()->color; }

    GameWorld g;
    SnakeDots* snakeDots = nullptr;
    std::vector<SnakeDot*> dots;
    std::vector<engine::SpriteRenderer*> tracks;
};

TEST_F(SnakeTracksTest, TheTrackTheDrawnPathRunsAlongLights) {
    StartRow(4, 0);
    EXPECT_FALSE(Lit(0));
    DragTo(0, 1);
    EXPECT_TRUE(Lit(0));
    EXPECT_NE(tracks[0]->color, kTrackOff);
    EXPECT_FALSE(Lit(1));
    EXPECT_EQ(tracks[1]->color, kTrackOff);
    EXPECT_FALSE(snakeDots->DeadEnd());
    EXPECT_EQ(Body(1), kBody);
    // The restart puts the path back: no track stays lit.
    snakeDots->RestartGame();
    g.Frame();
    EXPECT_FALSE(Lit(0));
}

TEST_F(SnakeTracksTest, APathStuckAtADeadEndDimsAndShakesUntilTheRestart) {
    // From the middle dot to the left end: the right end can no longer be reached.
    StartRow(3, 1);
    DragTo(1, 0);
    EXPECT_TRUE(snakeDots->DeadEnd());
    EXPECT_FALSE(g.world.FindObjectsOfType<FeedbackMark>().empty());
    EXPECT_NE(Body(0), kBody);  // the path greyed
    EXPECT_NE(Body(1), kBody);
    EXPECT_EQ(Body(2), kBody);  // the dot off the path keeps its colour
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(Lit(1));
    // A press on the ringed dot starts nothing, and shakes the path again.
    g.Seconds(FeedbackMark::kRefuseSeconds + 0.1f);
    ASSERT_TRUE(g.world.FindObjectsOfType<FeedbackMark>().empty());
    DragTo(1, 2);
    EXPECT_FALSE(dots[2]->isActive);
    EXPECT_FALSE(g.world.FindObjectsOfType<FeedbackMark>().empty());
    // The restart clears it all.
    snakeDots->RestartGame();
    g.Frame();
    EXPECT_FALSE(snakeDots->DeadEnd());
    EXPECT_EQ(Body(0), kBody);
    EXPECT_EQ(Body(1), kBody);
    EXPECT_FALSE(Lit(0));
}

}  // namespace
}  // namespace game
