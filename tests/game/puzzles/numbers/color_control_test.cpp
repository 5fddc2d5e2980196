/*
 * Checks how ColorPicker components take a colour from the scene's one ColorControl and paint it
 * on the SpriteRenderer beside them. The first test builds its scene in code and runs it in both
 * component orders, while the second writes a scene as JSON text and loads it through the
 * component registry. Both let the world step before reading renderer colours, since the pickers
 * find the palette through the static ColorControl::instance. The last test follows that pointer
 * across a scene change.
 */
#include "game/puzzles/numbers/color_control.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/sprite.h"
#include "game/register.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// An alpha other than 1, so that a picker which copied only red, green and blue would fail the
// comparison.
const engine::Color kOpacity{0.1f, 0.2f, 0.3f, 0.25f};
const engine::Color kBlue{0.18f, 0.44f, 0.68f, 1};

// The bool parameter is handed to SetReverseOrder: false runs components forward, true in reverse.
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
        // One picker is created before the palette and two after it, so in either order some
        // picker comes ahead of the palette.
        seeThrough = Picker(w, "A", uiColors::Opacity);
        palette = w.NewObject("Palette")->AddComponent<ColorControl>();
        palette->opacity = kOpacity;
        palette->blue = kBlue;
        blue = Picker(w, "B", uiColors::Blue);
        // A value outside the named members: its renderer is expected to end with a
        // default-constructed Color.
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
    // A whole further frame runs before the check, so a picker that repainted every frame would
    // show the new colour here.
    g.Frame();
    EXPECT_EQ(blue->GetComponent<engine::SpriteRenderer>()->color, kBlue);
    blue->PickColor();
    EXPECT_EQ(blue->GetComponent<engine::SpriteRenderer>()->color, kOpacity);
}

INSTANTIATE_TEST_SUITE_P(Orders, ColorTheme, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Reverse" : "Forward"; });

// Every member, by the name a scene writes, paints the palette colour of the same place, read by
// its field name: eight colours, each distinct.
TEST(ColorControlTest, EveryMemberByItsSceneNamePaintsItsOwnColour) {
    struct Entry {
        const char* member;  // the picker's value in a scene
        const char* field;   // the palette's field
        const char* colour;
    };
    // Field names start in lower case and members mostly do not, so the two are listed separately.
    // Only Opacity has an alpha below FF.
    const Entry entries[] = {{"primaryBlack", "primaryBlack", "#010203FF"},
                             {"SecondaryBlack", "secondaryBlack", "#040506FF"},
                             {"Grey", "grey", "#070809FF"},
                             {"Blue", "blue", "#0A0B0CFF"},
                             {"Green", "green", "#0D0E0FFF"},
                             {"Yellow", "yellow", "#101112FF"},
                             {"Orange", "orange", "#131415FF"},
                             {"Opacity", "opacity", "#16171880"}};
    std::string palette, pickers;
    for (const Entry& e : entries) {
        // The separator is left out for the first field only; each picker below always starts with
        // a comma because the palette object precedes it in the list.
        palette +=
            std::string(palette.empty() ? "" : ", ") + "\"" + e.field + "\": \"" + e.colour + "\"";
        pickers += std::string(", {\"name\": \"") + e.member +
                   "\", \"components\": [{\"type\": \"SpriteRenderer\"}, {\"type\": "
                   "\"ColorPicker\", \"UiColors\": \"" +
                   e.member + "\"}]}";
    }
    engine::World world;
    engine::RegisterEngineComponents(world.registry());
    RegisterGameComponents(world.registry());
    engine::SceneFileProvider files(SEASONS_SOURCE_DIR "/assets");
    files.SetSceneText("Palette", R"({"objects": [{"name": "Palette", "components": [)"
                                  R"({"type": "ColorControl", )" +
                                      palette + "}]}" + pickers + "]}");
    world.SetBuildList({"Palette"});
    world.SetSceneProvider(&files);
    ASSERT_TRUE(world.LoadSceneNow("Palette"));
    world.Step(1.0f / 60);
    ASSERT_NE(ColorControl::instance, nullptr);
    const auto& palettes = *ColorControl::instance;
    // Must stay in the same order as entries, because the loop pairs the two by index.
    const engine::Color* fields[] = {
        &palettes.primaryBlack, &palettes.secondaryBlack, &palettes.grey,   &palettes.blue,
        &palettes.green,        &palettes.yellow,         &palettes.orange, &palettes.opacity};
    for (size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(entries[i].member);
        engine::Object* o = world.FindPath(std::string("/") + entries[i].member);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->color, *fields[i]);
        // Compares each pair once, e.g. i = 2 against 0 and 1. Without it, fields that all kept
        // one default colour would pass the check above.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(*fields[i], *fields[j]);
    }
}

TEST(ColorControlTest, PaletteGoneWithItsScene) {
    GameWorld g;
    g.Load("Level10",
           [](engine::World& w) { w.NewObject("Palette")->AddComponent<ColorControl>(); });
    ASSERT_NE(ColorControl::instance, nullptr);
    // This scene has no ColorControl to replace the instance, so null shows that the old palette's
    // registration was cleared.
    g.Load("Level11", [](engine::World& w) { w.NewObject("Empty"); });
    g.Frame();
    EXPECT_EQ(ColorControl::instance, nullptr);
}

}  // namespace
}  // namespace game
