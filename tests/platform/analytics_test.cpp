/*
 * Checks that the social, app and engine services of one Analytics feed a single recorder, which
 * keeps events in memory and appends them to analytics.jsonl once it has a folder. Most tests play
 * the same fixed sequence and compare the result with one expected list, either through the
 * recorder or by parsing the file's lines. The others make the file hard to write, by size, space
 * or kind, and check that the events in memory stay complete. Warnings are counted in the shared
 * engine log, which the fixture clears before each test.
 */
#include "platform/analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// What a play script sees: service, name and data of each event, in order.
std::vector<Json> Seen(const EventRecorder& recorder) {
    std::vector<Json> out;
    // An ordered_json object compares its keys in order too, so they are built here in the same
    // order as in kExpected.
    for (const auto& e : recorder.Events())
        out.push_back({{"service", e.service}, {"event", e.name}, {"params", e.params}});
    return out;
}

// Ten calls that must leave seven events: the second Init, the switching off and the app event
// after it add none. The engine event at the end shows that the switch silences the app service
// alone.
void PlayALevel(Analytics& a) {
    a.social.Init();
    a.social.Init();  // a second start-up call must not count twice
    a.social.Activate();
    a.app.LevelStart("Level3");
    a.engine.LevelComplete("Level3");
    // The value 2.5 comes out as the parameter _valueToSum, placed after the caller's own.
    a.social.LogAppEvent("hint_bought", 2.5, {{"level", 3}});
    a.app.LevelUp("Level4");
    a.app.SetEnabled(false);
    a.app.LogEvent("ignored");
    a.engine.CustomEvent("settings_opened");
}

const std::vector<Json> kExpected = {
    {{"service", "social"}, {"event", "sdk_init"}, {"params", Json::object()}},
    {{"service", "social"}, {"event", "app_activate"}, {"params", Json::object()}},
    {{"service", "app"}, {"event", "level_start"}, {"params", {{"level", "Level3"}}}},
    {{"service", "engine"}, {"event", "level_complete"}, {"params", {{"level_name", "Level3"}}}},
    {{"service", "social"},
     {"event", "hint_bought"},
     {"params", {{"level", 3}, {"_valueToSum", 2.5}}}},
    {{"service", "app"}, {"event", "level_up"}, {"params", {{"level", "Level4"}}}},
    {{"service", "engine"}, {"event", "settings_opened"}, {"params", Json::object()}},
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char base[] = "/tmp/seasons-analytics-XXXXXX";
        ASSERT_NE(::mkdtemp(base), nullptr);
        base_ = base;
        // The log outlives a single test, and lines left from an earlier one would upset the
        // counts.
        engine::GetLog().Clear();
    }
    void TearDown() override { std::filesystem::remove_all(base_); }
    std::string base_;
};

TEST_F(AnalyticsTest, EventsOfAllServicesAreRecordedInOrder) {
    Analytics a;
    PlayALevel(a);
    EXPECT_EQ(Seen(a.recorder), kExpected);
    EXPECT_TRUE(a.social.Initialized());
    // The shared instance is one object on each call. The tests use local ones, so no events carry
    // over between them.
    EXPECT_EQ(&GetAnalytics(), &GetAnalytics());
}

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataFolder) {
    Analytics a;
    a.recorder.SetFolder(base_ + "/seasons");  // made on first use
    PlayALevel(a);
    // The recorder is still alive here, so each line must have reached the file without waiting
    // for its destructor.
    std::ifstream in(base_ + "/seasons/analytics.jsonl");
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    EXPECT_EQ(lines, kExpected);
    EXPECT_TRUE(engine::GetLog().Lines().empty());
}

TEST_F(AnalyticsTest, AnUnwritableFolderWarnsOnceAndKeepsRecording) {
    // A regular file where the folder should be fails even for a privileged user.
    std::ofstream(base_ + "/blocker") << "x";
    Analytics a;
    // The folder's parent is a regular file, so none of the seven events can be written, yet only
    // the first failure may warn.
    a.recorder.SetFolder(base_ + "/blocker/seasons");
    PlayALevel(a);
    EXPECT_EQ(Seen(a.recorder), kExpected);
    int warnings = 0;
    for (const auto& line : engine::GetLog().Lines())
        warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

int Warnings() {
    int warnings = 0;
    for (const auto& line : engine::GetLog().Lines())
        warnings += line.level == engine::LogLevel::Warning;
    return warnings;
}

// The file never grows past its cap: the older lines move to analytics.jsonl.1, once.
TEST_F(AnalyticsTest, TheFileIsCappedAndRotated) {
    Analytics a;
    a.recorder.SetFolder(base_);
    const std::string big(100 * 1024, 'x');
    // Each line is a little over 100 KiB, so at most ten fit under the 1 MiB cap. The 25 events
    // therefore need at least two rotations, and the two files together hold at most 20 of them;
    // the oldest are dropped.
    for (int i = 0; i < 25; ++i) a.engine.CustomEvent("big", {{"i", i}, {"pad", big}});
    namespace fs = std::filesystem;
    const std::string file = base_ + "/analytics.jsonl";
    EXPECT_LE(fs::file_size(file), 1024u * 1024u);
    EXPECT_LE(fs::file_size(file + ".1"), 1024u * 1024u);
    EXPECT_FALSE(fs::exists(file + ".2"));
    std::ifstream in(file);
    std::string last;
    for (std::string line; std::getline(in, line);) last = line;
    // The newest event is in the current file, not in the rotated one.
    EXPECT_EQ(Json::parse(last)["params"]["i"], 24);
    EXPECT_EQ(a.recorder.Events().size(), 25u);
}

// With the folder nearly full, the space is left to progress saves; appends resume with space.
TEST_F(AnalyticsTest, ANearlyFullFolderIsLeftToProgress) {
    Analytics a;
    uint64_t free = 8 * 1024;
    // The probe captures the variable by reference, so raising it further down is seen at the next
    // event without setting the probe again.
    a.recorder.SetFreeSpaceProbe([&](const std::string&) { return free; });
    a.recorder.SetFolder(base_);
    PlayALevel(a);
    EXPECT_FALSE(std::filesystem::exists(base_ + "/analytics.jsonl"));
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(Seen(a.recorder), kExpected);
    free = 1024u * 1024u * 1024u;
    a.engine.CustomEvent("later");
    EXPECT_TRUE(std::filesystem::exists(base_ + "/analytics.jsonl"));
}

// A pipe where the file goes is refused at once, named in the log, instead of hanging.
TEST_F(AnalyticsTest, APipeInTheFilesPlaceIsRefused) {
    const std::string file = base_ + "/analytics.jsonl";
    // Opening a pipe for writing blocks until someone reads it, and nobody does here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    Analytics a;
    a.recorder.SetFolder(base_);
    PlayALevel(a);
    EXPECT_EQ(Seen(a.recorder), kExpected);
    ASSERT_EQ(Warnings(), 1);
    // Path and reason must stand in the same line, so that the one warning tells which file was
    // refused and why.
    bool named = false;
    for (const auto& line : engine::GetLog().Lines())
        named |= line.text.find(file) != std::string::npos &&
                 line.text.find("not a regular file") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace platform
