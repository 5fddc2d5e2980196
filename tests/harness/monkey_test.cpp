// The monkey plays in data folders of its own: whatever lies beside its script file is left alone.
#include "app/harness/monkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace harness {
namespace {

namespace fs = std::filesystem;

TEST(MonkeyTest, LeavesTheFolderBesideItsScriptAlone) {
    testsupport::ScratchDir scratch{"monkey"};
    fs::create_directories(scratch / "m.data");
    std::ofstream(scratch / "m.data" / "keep.txt") << "somebody's\n";
    SessionOptions session;
    session.assets = std::string(SEASONS_SOURCE_DIR) + "/tests/harness/fixtures/assets";
    MonkeyOptions options;
    options.seconds = 0;  // one stretch a scene and order
    options.actionsPerStretch = 5;
    options.scriptFile = (scratch / "m.play").string();
    std::ostringstream out;
    EXPECT_EQ(RunMonkey(session, options, out), 0) << out.str();
    EXPECT_TRUE(fs::exists(scratch / "m.data" / "keep.txt"));
    EXPECT_FALSE(fs::exists(options.scriptFile));  // a clean run leaves no script behind
}

}  // namespace
}  // namespace harness
