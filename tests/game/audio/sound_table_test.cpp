// The shipped scenes can play every sound the game plays: every scene's AudioManager holds the
// whole table (assets/templates/Sounds.json, which the level chrome and the menus include).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/register.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

TEST(SoundTableTest, EveryShippedSceneWithSoundsHoldsTheWholeTable) {
    const std::string assets = std::string(SEASONS_SOURCE_DIR) + "/assets";
    engine::World world;
    world.resources().SetRoot(assets);
    engine::RegisterEngineComponents(world.registry());
    RegisterGameComponents(world.registry());
    engine::SceneFileProvider files(assets);
    std::vector<std::string> scenes;
    std::string error;
    ASSERT_TRUE(files.BuildList(scenes, error)) << error;
    world.SetBuildList(scenes);
    world.SetSceneProvider(&files);
    int scenesWithSounds = 0;
    for (const std::string& name : scenes) {
        if (name.empty()) continue;  // a level not built yet
        ASSERT_TRUE(world.LoadSceneNow(name)) << name;
        auto managers = world.FindObjectsOfType<AudioManager>();
        if (managers.empty()) continue;  // the start-up scene plays nothing
        ASSERT_EQ(managers.size(), 1u) << name;
        std::vector<std::string> names;
        for (const Sound& s : managers[0]->sounds) {
            names.push_back(s.name);
            EXPECT_NE(s.clip, nullptr) << name << ": " << s.name;
        }
        EXPECT_EQ(names, testing::kSoundNames) << name;
        ++scenesWithSounds;
    }
    EXPECT_GE(scenesWithSounds, 2);  // the menu and at least one level
}

}  // namespace
}  // namespace game
