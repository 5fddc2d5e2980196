/*
 * Checks how SocialSdk turns start-up, activation and overlay notices into callbacks and recorded
 * events. The fixture's callbacks write into one list, so the tests see their order, while the
 * recorder shows what was counted. Activation needs a successful Init first, and Reset brings the
 * SDK back to its state before it.
 */
#include "platform/social.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace platform {
namespace {

std::vector<std::string> Seen(const EventRecorder& recorder) {
    std::vector<std::string> out;
    for (const auto& e : recorder.Events()) out.push_back(e.service + " " + e.name);
    return out;
}

class SocialTest : public ::testing::Test {
protected:
    void SetUp() override { engine::GetLog().Clear(); }
    Analytics analytics_;
    // Built from analytics_, so it must stay declared after it: members are made in declaration
    // order and destroyed in reverse.
    SocialSdk sdk_{analytics_.social};
    std::vector<std::string> heard_;
    SocialSdk::InitCallback OnInit() {
        // The callback asks for the state when it is called, so the state must be settled before
        // Init calls back.
        return [this] { heard_.push_back(sdk_.IsInitialized() ? "init" : "init failed"); };
    }
    SocialSdk::HideGameCallback OnHide() {
        return [this](bool shown) { heard_.push_back(shown ? "shown" : "hidden"); };
    }
};

TEST_F(SocialTest, InitThenActivationAreRecorded) {
    sdk_.ActivateApp();  // before initialisation: refused
    EXPECT_EQ(engine::GetLog().Lines().size(), 1u);
    sdk_.Init(OnInit(), OnHide());
    sdk_.ActivateApp();
    sdk_.Init(OnInit(), nullptr);  // a second call keeps the first hide-game callback
    sdk_.NotifyGameShown(false);
    EXPECT_EQ(Seen(analytics_.recorder),
              (std::vector<std::string>{"social sdk_init", "social app_activate"}));
    EXPECT_EQ(heard_, (std::vector<std::string>{"init", "init", "hidden"}));
}

TEST_F(SocialTest, AFailedInitCallsBackAndRecordsNothing) {
    sdk_.SetInitFails(true);
    sdk_.Init(OnInit(), OnHide());
    // After a failed Init the hide-game callback stays silent, so heard_ keeps its one entry.
    sdk_.NotifyGameShown(false);
    EXPECT_FALSE(sdk_.IsInitialized());
    EXPECT_EQ(heard_, std::vector<std::string>{"init failed"});
    EXPECT_TRUE(analytics_.recorder.Events().empty());
}

// The overlay's notices reach the callback once per change; Reset lets go of the callback.
TEST_F(SocialTest, GameShownNoticesReachTheCallbackUntilReset) {
    sdk_.Init(OnInit(), OnHide());
    // The game counts as shown after Init, so the first true is no change. Then false gives
    // "hidden", the second false nothing, true gives "shown" and the last true nothing.
    for (bool shown : {true, false, false, true, true}) sdk_.NotifyGameShown(shown);
    EXPECT_EQ(heard_, (std::vector<std::string>{"init", "hidden", "shown"}));
    sdk_.Reset();
    sdk_.NotifyGameShown(false);
    EXPECT_EQ(heard_.size(), 3u);
    EXPECT_FALSE(sdk_.IsInitialized());
    // Null callbacks are accepted. The second sdk_init shows that Reset also lifts the rule that
    // start-up is recorded once.
    sdk_.Init(nullptr, nullptr);  // a new run records its start again
    EXPECT_EQ(Seen(analytics_.recorder),
              (std::vector<std::string>{"social sdk_init", "social sdk_init"}));
}

}  // namespace
}  // namespace platform
