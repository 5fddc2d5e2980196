#include "game/core/feedback.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// A piece with a picture of its own, a shown child picture and a hidden one.
class FeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.Load("Level1", [this](engine::World& w) {
            testing::AddLevelChrome(w);
            piece = w.NewObject("Piece");
            piece->SetLocalPosition({3, -2});
            auto* body = piece->AddComponent<engine::SpriteRenderer>();
            body->sprite = "dots/dot";
            body->size = {10, 10};
            body->color = {0.2f, 0.4f, 0.8f, 1};
            engine::Object* knob = w.NewObject("Knob", piece);
            knob->SetLocalPosition({0, 1});
            knob->AddComponent<engine::SpriteRenderer>()->sprite = "dots/fill";
            engine::Object* hidden = w.NewObject("Hidden", piece);
            hidden->AddComponent<engine::SpriteRenderer>()->sprite = "dots/fill";
            hidden->SetActive(false);
        });
        g.Frame();
    }
    engine::Object* Mark() { return g.world.FindPath("/Feedback"); }

    GameWorld g;
    engine::Object* piece = nullptr;
};

TEST_F(FeedbackTest, RefuseShakesCopiesOfTheShownPicturesAndLeavesThePieceAlone) {
    Refuse(piece);
    // In the move's own frame: one copy per shown picture, where each is drawn, tinted.
    engine::Object* mark = Mark();
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->ChildCount(), 2);
    auto* copy = mark->GetChild(0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(copy->sprite, "dots/dot");
    EXPECT_EQ(copy->size, (engine::Vec2{10, 10}));
    EXPECT_GT(copy->color.r, copy->color.b);  // vermilion, not the piece's blue
    EXPECT_GT(copy->color.a, 0.5f);
    EXPECT_EQ(mark->GetChild(1)->GetComponent<engine::SpriteRenderer>()->sprite, "dots/fill");
    // It swings about the piece's place and fades; the piece never moves or changes colour.
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        g.Frame();
        if (engine::Object* m = Mark())
            widest = std::max(widest, std::abs(m->GetChild(0)->Position().x - 3));
        EXPECT_EQ(piece->Position().xy(), (engine::Vec2{3, -2}));
    }
    EXPECT_GT(widest, 0.1f);
    EXPECT_LE(widest, FeedbackMark::kShakeUnits + 1e-4f);
    EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->color,
              (engine::Color{0.2f, 0.4f, 0.8f, 1}));
    // Gone once its time is up.
    g.Seconds(FeedbackMark::kRefuseSeconds);
    g.Frame();
    EXPECT_EQ(Mark(), nullptr);
}

TEST_F(FeedbackTest, TraceGrowsARingOverThePieceAndFades) {
    Trace(piece, 10);
    engine::Object* mark = Mark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Position().xy(), (engine::Vec2{3, -2}));
    auto* ring = mark->GetChild(0)->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(ring->sprite, "dots/press_ring");
    float alpha = ring->color.a, scale = mark->LocalScale().x;
    g.Seconds(FeedbackMark::kTraceSeconds / 2);
    EXPECT_LT(ring->color.a, alpha);
    EXPECT_GT(mark->LocalScale().x, scale);
    g.Seconds(FeedbackMark::kTraceSeconds / 2);
    g.Frame();
    EXPECT_EQ(Mark(), nullptr);
}

TEST_F(FeedbackTest, NoPieceNoMark) {
    Refuse(static_cast<engine::Object*>(nullptr));
    Trace(nullptr, 4);
    g.world.Destroy(piece);
    Refuse(piece);  // destroyed in this frame: it still counts, but shows nothing more
    EXPECT_EQ(Mark(), nullptr);
}

}  // namespace
}  // namespace game
