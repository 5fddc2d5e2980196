// The solutions' replay says the same, in level order, however many worker processes play it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <unistd.h>

#include "app/harness/level_workers.h"
#include "app/harness/tools.h"
#include "tests/support/scratch_dir.h"

namespace harness {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that is absent or cut short makes the parse throw, so a broken fixture fails its test
// instead of yielding an empty value.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The game's own assets with four levels built, the second with a solution that does not solve
// it and the third with none; the other levels' places are gaps, the menus keep theirs.
void MakeAssets(const fs::path& to) {
    const fs::path from = fs::path(SEASONS_SOURCE_DIR) / "assets";
    fs::create_directories(to / "scenes");
    // The top-level entries are linked rather than copied. The two left out are written afresh
    // below, and writing them through a link would change the source tree.
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != "scenes" && entry.path().filename() != "build.json")
            fs::create_directory_symlink(entry.path(), to / entry.path().filename());
    json build = ReadJson(from / "build.json");
    // Null keeps a scene's index taken, so the entries above 100 do not shift down. Places 0 to 4
    // stay as they are.
    for (size_t i = 5; i <= 100; ++i) build["scenes"][i] = nullptr;
    std::ofstream(to / "build.json") << build.dump();
    for (const auto& entry : fs::directory_iterator(from / "scenes")) {
        std::string name = entry.path().stem().string();
        // These two are written as real files further down. If they were links, opening them for
        // output would overwrite the game's own scenes.
        if (name == "Level2" || name == "Level3") continue;
        fs::create_symlink(entry.path(), to / "scenes" / entry.path().filename());
    }
    json second = ReadJson(from / "scenes/Level2.json");
    // The braces make a JSON array of one line: the script waits a tenth of a second and ends with
    // the level unsolved.
    second["solution"] = {"wait 0.1"};
    std::ofstream(to / "scenes/Level2.json") << second.dump();
    json third = ReadJson(from / "scenes/Level3.json");
    third.erase("solution");
    std::ofstream(to / "scenes/Level3.json") << third.dump();
}

TEST(VerifySolutions, ReportsTheSameInLevelOrderForAnyNumberOfWorkers) {
    testsupport::ScratchDir scratch{"verify"};
    MakeAssets(scratch / "assets");
    SessionOptions options;
    options.assets = (scratch / "assets").string();
    options.dataDir = (scratch / "data").string();
    std::ostringstream one;
    // One worker's report is the reference for the others. The result is a status, not a count: it
    // is 1 although the summary below tells of 2 failures.
    EXPECT_EQ(VerifySolutions(options, one, 1), 1);
    const std::string expected = one.str();
    size_t second = expected.find("Level2: its solution does not solve it\n");
    size_t third = expected.find("Level3: no solution\n");
    // Position 0 also shows that nothing is printed ahead of Level2, so a solved Level1 leaves no
    // line.
    EXPECT_EQ(second, 0u) << expected;
    EXPECT_NE(third, std::string::npos) << expected;
    // On its own this would pass with Level3 missing, since npos is larger than any position; the
    // check for npos above rules that out.
    EXPECT_LT(second, third);
    EXPECT_THAT(expected, ::testing::EndsWith(" s of play), 2 failed\n"));
    EXPECT_NE(expected.find("4 solutions played ("), std::string::npos) << expected;
    // Eight is more workers than there are levels built. The whole text is compared, so the
    // seconds of play in the last line must not depend on how the work was shared out.
    for (int workers : {2, 3, 8}) {
        std::ostringstream shared;
        EXPECT_EQ(VerifySolutions(options, shared, workers), 1);
        EXPECT_EQ(shared.str(), expected) << workers << " workers";
    }
}

TEST(RunItems, GivesEveryItemBackInItsPlace) {
    // However many workers take them, in whatever order (a list that is not each item once is
    // ignored).
    const std::vector<std::vector<size_t>> orders = {
        {}, {6, 5, 4, 3, 2, 1, 0}, {3, 0, 6, 1, 5, 2, 4}, {0, 0, 1, 2, 3, 4, 5}, {0, 1, 2}};
    for (int workers : {3, 7})
        for (const std::vector<size_t>& order : orders) {
            // The fourth order has seven entries but names item 0 twice and item 6 not at all, and
            // the fifth is too short; both must still give seven full outcomes. Seven workers is
            // one for each item, three makes them take several.
            std::vector<ItemOutcome> outcomes = RunItems(
                7, workers,
                [](size_t item) {
                    ItemOutcome o;
                    // Length and letter both depend on the item, so an outcome in the wrong place
                    // shows. Item 0 reports an empty string, item 2 sends 60000 times 'c' and item
                    // 6 sends 180000 times 'g'.
                    o.report = std::string(item * 30000,
                                           'a' + static_cast<char>(item));  // past a pipe's buffer
                    o.counts = {static_cast<int64_t>(item) * 10, -1};
                    o.failed = item % 2 == 1;
                    return o;
                },
                order);
            ASSERT_EQ(outcomes.size(), 7u);
            for (size_t i = 0; i < outcomes.size(); ++i) {
                EXPECT_EQ(outcomes[i].report, std::string(i * 30000, 'a' + static_cast<char>(i)));
                EXPECT_EQ(outcomes[i].counts,
                          (std::vector<int64_t>{static_cast<int64_t>(i) * 10, -1}));
                EXPECT_EQ(outcomes[i].failed, i % 2 == 1);
                EXPECT_FALSE(outcomes[i].lost);
            }
        }
}

TEST(RunItems, AnItemWhoseWorkerDiesIsLostAndTheRestArePlayed) {
#ifdef __EMSCRIPTEN__
    // The skip returns from the test here; going on would let _exit end the test program itself.
    GTEST_SKIP() << "no worker processes here: the items run in this one";
#endif
    std::vector<ItemOutcome> outcomes = RunItems(5, 2, [](size_t item) {
        // _exit runs no destructors or exit handlers, so the worker ends without handing back an
        // outcome for item 2.
        if (item == 2) ::_exit(3);  // as a crash would end that worker
        return ItemOutcome{std::to_string(item), {}, false, false};
    });
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_TRUE(outcomes[2].lost);
    for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_EQ(outcomes[i].report, std::to_string(i)) << i;
}

}  // namespace
}  // namespace harness
