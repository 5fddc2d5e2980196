// Where the game looks for its assets: the folder asked for, else the first place that holds a
// build list; none found says where it looked and what to pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/harness/session.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

struct FindAssetsTest : ::testing::Test {
    testsupport::ScratchDir scratch{"assets"};
    fs::path root = scratch.path();
    std::string with = (root / "with").string(), without = (root / "without").string();
    void SetUp() override {
        fs::create_directories(with);
        fs::create_directories(without);
        std::ofstream(fs::path(with) / "build.json") << R"({"scenes": ["Start"]})";
    }
};

TEST_F(FindAssetsTest, TakesTheFirstPlaceWithABuildList) {
    std::string error;
    EXPECT_EQ(harness::FindAssets("", {"", without, with}, error), with);
    EXPECT_EQ(harness::FindAssets(with, {without}, error), with);
}

TEST_F(FindAssetsTest, AFolderAskedForMustHoldTheBuildList) {
    std::string error;
    EXPECT_EQ(harness::FindAssets(without, {with}, error), "");
    EXPECT_NE(error.find(without + " is not an assets folder"), std::string::npos) << error;
}

TEST_F(FindAssetsTest, NoneFoundNamesThePlacesAndTheOption) {
    std::string error;
    EXPECT_EQ(harness::FindAssets("", {without, (root / "gone").string()}, error), "");
    EXPECT_NE(error.find(without), std::string::npos) << error;
    EXPECT_NE(error.find("pass --assets DIR"), std::string::npos) << error;
}

}  // namespace
