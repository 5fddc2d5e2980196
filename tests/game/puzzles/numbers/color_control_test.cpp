#include "game/puzzles/numbers/color_control.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

const engine::Color kOpacity{0.1f, 0.2f, 0.3f, 0.25f};
const engine::Color kBlue{0.18f, 0.44f, 0.68f, 1};

class ColorTheme : public ::testing::TestWithParam<bool> {
protected:
    ColorPicker* Picker(engine::World& w, const std::string& name, uiColors c) {
        engine::Object* o = w.NewObject(name);
        o->AddComponent<engine::SpriteRenderer>();
        auto* p = o->AddComponent<ColorPicker>();
        p->UiColors = c;
        return p;
    }
    GameWorld g;
};

// In either component order the pickers paint from the palette registered in the first step.
TEST_P(ColorTheme, PickersPaintFromThePaletteOnce) {
    g.world.SetReverseOrder(GetParam());
    ColorPicker *seeThrough = nullptr, *blue = nullptr, *outside = nullptr;
    ColorControl* palette = nullptr;
    g.Load("Level10", [&](engine::World& w) {
        testing::AddCamera(w);
        seeThrough = Picker(w, "A", uiColors::Opacity);
        palette = w.NewObject("Palette")->AddComponent<ColorControl>();
        palette->opacity = kOpacity;
        palette->blue = kBlue;
        blue = Picker(w, "B", uiColors::Blue);
        outside = Picker(w, "C", static_cast<uiColors>(-1));
    });
    g.Frame();
    EXPECT_EQ(ColorControl::instance, palette);
    EXPECT_EQ(seeThrough->colorControl, palette);
    EXPECT_EQ(seeThrough->GetComponent<engine::SpriteRenderer>()->color, kOpacity);  // alpha too
    EXPECT_EQ(blue->GetComponent<engine::SpriteRenderer>()->color, kBlue);
    EXPECT_EQ(outside->GetComponent<engine::SpriteRenderer>()->color, engine::Color{});
    // A later change of the palette reaches a picture only when it picks again.
    palette->blue = kOpacity;
    g.Frame();
    EXPECT_EQ(blue->GetComponent<engine::SpriteRenderer>()->color, kBlue);
    blue->PickColor();
    EXPECT_EQ(blue->GetComponent<engine::SpriteRenderer>()->color, kOpacity);
}

INSTANTIATE_TEST_SUITE_P(Orders, ColorTheme, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

TEST(ColorControlTest, PaletteGoneWithItsScene) {
    GameWorld g;
    g.Load("Level10",
           [](engine::World& w) { w.NewObject("Palette")->AddComponent<ColorControl>(); });
    ASSERT_NE(ColorControl::instance, nullptr);
    g.Load("Level11", [](engine::World& w) { w.NewObject("Empty"); });
    g.Frame();
    EXPECT_EQ(ColorControl::instance, nullptr);
}

}  // namespace
}  // namespace game
