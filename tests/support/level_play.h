// A play-script runner on one level of the real game, opened from a store that reached it and
// left to come to rest, for tests that drive the level a few lines at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/harness/runner.h"
#include "tests/support/scratch_dir.h"

namespace testsupport {

class LevelPlay {
public:
    explicit LevelPlay(const std::string& what) : scratch_(what) {}
    ~LevelPlay() { runner_.reset(); }  // the session ends before its folder goes

    ::testing::AssertionResult Open(int level, bool reverseOrder) {
        harness::SessionOptions options;
        options.assets = std::string(SEASONS_SOURCE_DIR) + "/assets";
        options.dataDir = (scratch_ / "data").string();
        options.reverseOrder = reverseOrder;
        runner_ = std::make_unique<harness::ScriptRunner>(options);
        const std::string name = "Level" + std::to_string(level);
        std::ostringstream out;
        if (runner_->Run("set store LevelReached " + std::to_string(level) +
                             "\nstart\nexpect scene " + name + "\nwait 1\n",
                         out) != 0)
            return ::testing::AssertionFailure() << out.str();
        return ::testing::AssertionSuccess();
    }
    // More lines in the same session.
    ::testing::AssertionResult Play(const std::string& lines) {
        std::ostringstream out;
        if (runner_->Continue(lines, out) != 0) return ::testing::AssertionFailure() << out.str();
        return ::testing::AssertionSuccess();
    }
    engine::World& World() { return runner_->session()->world(); }

private:
    ScratchDir scratch_;
    std::unique_ptr<harness::ScriptRunner> runner_;
};

}  // namespace testsupport
