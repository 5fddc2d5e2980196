// The play scripts' pictures of a move's answer, drawn by the front end: an answer on screen
// passes, and each way it can be missing fails with the reason (no answer made, one drawn
// invisibly small, one looked for too late, the shot named wrong).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/frontend/shot_camera.h"
#include "app/harness/runner.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Level 14: the pusher stands under a wall, so a swipe up is refused and shakes it; a swipe down
// walks it.
constexpr const char* kOpen = "set store LevelReached 14\nstart\nwait 1\nshot before\n";

struct ShotCase {
    const char* name;
    const char* lines;
    const char* failure;  // words the failure holds; null: the script passes
};

const ShotCase kCases[] = {
    {"TheRefusedMoveShows",
     "swipe up\nshot after without /Feedback\nexpect shot after differs from before\n", nullptr},
    {"AMoveThatIsNotRefusedShowsNoAnswer",
     "swipe down\nshot after without /Feedback\nexpect shot after differs from before\n",
     "no answer to a move shows in after"},
    {"AnAnswerLookedForTooLateFails",
     "swipe up\nframes 7\nshot after without /Feedback\nexpect shot after differs from before\n",
     "7 frames after the last line of input"},
    {"WholePicturesThatAreTheSameFail", "shot again\nexpect shot again differs from before\n",
     "again differs from before in 0 pixels"},
    {"AShotNeverTakenFails", "expect shot after differs from before\n",
     "no shot named after was taken"},
};

class ShotsTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShotsTest, FindsTheAnswerOnScreenOrSaysWhyNot) {
    testsupport::ScratchDir scratch{"front-shots"};
    harness::SessionOptions options;
    options.assets = SEASONS_SOURCE_DIR "/assets";
    options.dataDir = (scratch / "data").string();
    options.screenSize = {540, 960};
    auto runner = std::make_unique<harness::ScriptRunner>(options);
    runner->SetCamera(frontend::ScriptCamera(540, 960, (scratch / "shots").string()));
    fs::create_directories(scratch / "shots");
    std::ostringstream out;
    int rc = runner->Run(std::string(kOpen) + GetParam().lines, out);
    if (!GetParam().failure) {
        EXPECT_EQ(rc, 0) << out.str();
        EXPECT_TRUE(fs::is_regular_file(scratch / "shots" / "after.png"));
    } else {
        EXPECT_EQ(rc, 1) << out.str();
        EXPECT_NE(out.str().find(GetParam().failure), std::string::npos) << out.str();
    }
    runner.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
