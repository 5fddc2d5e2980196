// Every game field that names a picture is checked like a sprite: `seasons --check` reports a
// picture that does not exist, and a name that leaves the assets folder stops the load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/world.h"
#include "game/register.h"

namespace game {
namespace {

using ::testing::HasSubstr;

struct Case {
    const char* component;  // a component with its picture field set to PICTURE
    const char* field;      // as the error names it
};

// The picture fields of game components, each with the fields that it needs besides.
const Case kCases[] = {
    {R"({"type": "Sudoku", "nums": ["numbers/d1", PICTURE]})", "Sudoku.nums"},
};

std::string With(std::string text, const std::string& picture) {
    text.replace(text.find("PICTURE"), 7, "\"" + picture + "\"");
    return text;
}

TEST(PictureFieldsTest, CheckFindsMissingAndRefusesEscapingPictures) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.component);
        engine::World world;
        engine::RegisterEngineComponents(world.registry());
        RegisterGameComponents(world.registry());
        world.resources().SetRoot(SEASONS_SOURCE_DIR "/assets");
        engine::SceneFileProvider files(SEASONS_SOURCE_DIR "/assets");
        files.SetBuildListText(R"({"scenes": ["Known", "Missing", "Escapes"]})");
        auto scene = [&](const std::string& picture) {
            return R"({"objects": [{"name": "A", "components": [)" + With(c.component, picture) +
                   "]}]}";
        };
        files.SetSceneText("Known", scene("numbers/d2"));
        files.SetSceneText("Missing", scene("numbers/not_drawn_anywhere"));
        files.SetSceneText("Escapes", scene("../../../etc/passwd"));
        auto errors = files.CheckAll(world);
        // Templates of the shipped assets are checked too: only this test's scenes may fail.
        std::vector<std::string> ours;
        for (auto& e : errors)
            if (e.find("scenes/Missing") != std::string::npos ||
                e.find("scenes/Escapes") != std::string::npos ||
                e.find("scenes/Known") != std::string::npos)
                ours.push_back(e);
        ASSERT_EQ(ours.size(), 2u) << ::testing::PrintToString(errors);
        EXPECT_THAT(ours[0], HasSubstr(std::string("scenes/Missing.json: /A: ") + c.field +
                                       "[1]: no picture \"numbers/not_drawn_anywhere\""));
        EXPECT_THAT(ours[1], HasSubstr(std::string("scenes/Escapes.json: /A: ") + c.field +
                                       "[1]: bad picture name \"../../../etc/passwd\""));
        world.Step(1 / 60.0f);
    }
}

}  // namespace
}  // namespace game
