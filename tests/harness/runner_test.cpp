// The play-script runner against a tiny game built for the purpose (fixtures/assets): a start-up
// scene that routes to Level1, whose buttons beep and fade to a second scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/harness/runner.h"
#include "app/harness/script.h"
#include "tests/support/scratch_dir.h"

using namespace harness;

namespace {

namespace fs = std::filesystem;

// Checks the play-script layers from the outside in: ParseScript alone, then whole scripts through
// a ScriptRunner, then the command table against its README list and its own usage lines. Scripts
// run through Run share one data folder for the length of a test, so what one run stores is there
// for the next, and a test that needs a first launch again removes the folder. The exit code tells
// the outcomes apart: 0 for a script that held, 1 for a line that failed while playing, 2 for a
// script refused at parsing.
struct RunnerTest : ::testing::Test {
    testsupport::ScratchDir scratch{"runner"};
    fs::path data = scratch / "data";

    // Builds a new runner for each call, so a second call acts as a later launch of the game on
    // the same store. The report is filled in whatever the exit code, so a failing run can be read
    // too.
    int Run(const std::string& script, std::string* report = nullptr, bool reverse = false) {
        SessionOptions options;
        options.assets = std::string(SEASONS_SOURCE_DIR) + "/tests/harness/fixtures/assets";
        options.dataDir = data.string();
        options.reverseOrder = reverse;
        ScriptRunner runner(options);
        std::ostringstream out;
        int rc = runner.Run(script, out);
        if (report) *report = out.str();
        return rc;
    }
};

TEST(ScriptParse, MalformedLinesStopTheRunBeforeItStarts) {
    struct Case {
        const char* script;
        int line;
    };
    for (auto [script, line] : {
             Case{"start\nfly /Board\n", 2},
             Case{"# comment\n\nstart\nwait soon\n", 4},
             Case{"tap /A\n", 1},  // before start
             Case{"start\nexpect log \"unterminated\n", 2},
             Case{"start\nexpect store Key\n", 2},
             Case{"start\nexpect event nowhere Start1\n", 2},
             Case{"start\nswipe sideways\n", 2},
             Case{"start\nstart\n", 2},
             Case{"set store LevelReached high\n", 1},
             Case{"start\nexpect active /A maybe\n", 2},
             // Numbers a line could not hold are refused before anything runs.
             Case{"set store K 99999999999\nstart\n", 1},
             Case{"start\nframes 99999999999\n", 2},
             Case{"start\ntap-at 1e40 0\n", 2},
             Case{"start\naxis 1e-40x 0\n", 2},
             Case{"start\nwait 1e9\n", 2},
             Case{"start\nwait inf\n", 2},
             Case{"start\nwait -1\n", 2},
             Case{"# nothing but a comment\n", 2},
             Case{"start\nturn /Dial\n", 2},
             Case{"start\nturn Dial 90\n", 2},
             Case{"start\nturn /Dial ninety\n", 2},
             // Numbers are plain decimals: one reading each.
             Case{"start\nwait 0x10\n", 2},
             Case{"start\nframes +5\n", 2},
             Case{"start\nwait 1e2\n", 2},
             Case{"start\nwait .5\n", 2},
             Case{"start\nwait 5.\n", 2},
             Case{"start\ntap-at 1 -0x1\n", 2},
             Case{"start\naxis -1 --1\n", 2},
             Case{"set store K +3\nstart\n", 1},
             Case{"start\nframes 1.0\n", 2},
         }) {
        ParsedScript p = ParseScript(script);
        EXPECT_EQ(p.errorLine, line) << script;
    }
    ParsedScript ok = ParseScript(
        "set store LevelReached 3 # prepared\nstart\ntap-at 1.5 -2\npress /A\nmove 0 0\nrelease\n"
        "swipe up from /B\naxis -1 0\nexpect no event engine Start1\nexpect log \"a # b\"\n");
    ASSERT_TRUE(ok.Ok()) << ok.errorLine << ": " << ok.error;
    EXPECT_EQ(ok.lines.size(), 10u);
    EXPECT_EQ(ok.lines.back().args.back(), "a # b");
    EXPECT_EQ(ok.lines[2].number, 3);
    EXPECT_TRUE(ParseScript("start\nturn /Board/Dial -720\nturn /Board/Dial 45.5\n").Ok());
    // A leading zero and a negative zero still count as plain decimals; a point needs digits on
    // both sides, which is why .5 and 5. are refused above.
    EXPECT_TRUE(ParseScript("start\nwait 0.25\nframes 05\ntap-at -0 12.5\n").Ok());
}

// A script is bounded before it is parsed: one at the bound parses, one byte more is refused whole.
TEST(ScriptParse, AScriptOverTheBoundIsRefusedWhole) {
    std::string atBound = "start\nframes 1\n#";
    // The text already ends in #, so the padding only lengthens that comment: the size reaches the
    // bound exactly while the commands stay at two.
    atBound += std::string(kMaxScriptBytes - atBound.size(), '#');
    ParsedScript ok = ParseScript(atBound);
    EXPECT_TRUE(ok.Ok()) << ok.error;
    EXPECT_EQ(ok.lines.size(), 2u);
    ParsedScript over = ParseScript(atBound + "#");
    EXPECT_EQ(over.errorLine, 1);
    EXPECT_NE(over.error.find("MiB a play script may be"), std::string::npos) << over.error;
}

TEST_F(RunnerTest, MalformedScriptExitsTwoNamingTheLine) {
    std::string report;
    EXPECT_EQ(Run("start\nexpect sceen Level1\n", &report), 2);
    EXPECT_NE(report.find("line 2"), std::string::npos) << report;
}

TEST_F(RunnerTest, PlaysTapsClicksWaitsAndChecksEveryKindOfExpectation) {
    // A sound heard earlier does not count for good: after the first Beep was seen, clicking the
    // locked button must still give "no sound Beep". The two waits after Onward bracket the fade,
    // with Level1 still shown at 0.4 seconds and Second shown by 0.6.
    const char* script = R"(set store Coins 5
start
expect scene Level1
expect event engine FirstOpen
expect store FirstOpen 1
expect store Coins 5
expect store Missing absent
expect active /Ui/Hidden false
wait 0.6
tap /Ui/Beeper
expect sound Beep
click /Ui/Locked
expect no sound Beep
click /Ui/Beeper
expect sound Beep
tap /Ui/Onward
wait 0.4
expect scene Level1
wait 0.2
expect scene Second
expect active /Here true
)";
    std::string report;
    EXPECT_EQ(Run(script, &report), 0) << report;
    EXPECT_EQ(Run(script, &report, true), 1) << "a second run is not a first open";
}

TEST_F(RunnerTest, FailedExpectationExitsOneWithTheLineAndWhatWasSeen) {
    struct Case {
        const char* script;
        const char* seen;
    };
    for (auto [script, seen] : {
             Case{"start\nexpect scene Second\n", "saw Level1"},
             Case{"start\nexpect store FirstOpen 0\n", "saw 1"},
             Case{"start\nexpect sound Beep\n", "saw nothing"},
             Case{"start\nexpect log \"no such line\"\n", "expected log"},
             Case{"start\nexpect no event engine FirstOpen\n", "saw one"},
             Case{"start\ntap /Ui/Nowhere\n", "no object at /Ui/Nowhere"},
             Case{"start\nclick /Ui/Hidden\n", "has no Button"},
         }) {
        std::string report;
        // Without this, only the first case would be a first open, and the case that must see a
        // FirstOpen event would find none.
        fs::remove_all(data);
        EXPECT_EQ(Run(script, &report), 1) << script;
        EXPECT_NE(report.find("line 2: "), std::string::npos) << report;
        EXPECT_NE(report.find(seen), std::string::npos) << report;
    }
}

// `load` takes the scene fader's way, as a menu button would, and runs until the scene started.
TEST_F(RunnerTest, LoadFadesToTheSceneOrNamesWhatIsMissing) {
    std::string report;
    EXPECT_EQ(Run("start\nload Second\nexpect scene Second\n", &report), 0) << report;
    fs::remove_all(data);
    // An unknown but well-formed name is found out only when the line plays, so it exits 1; the
    // path below is refused by its form alone and exits 2.
    EXPECT_EQ(Run("start\nload Nowhere\n", &report), 1);
    EXPECT_NE(report.find("no scene Nowhere in the build list"), std::string::npos) << report;
    EXPECT_EQ(Run("start\nload /Ui\n", &report), 2) << "a path is no scene name";
}

// A scene that fails to build fails the run with the loader's message, on the line that asked for
// it, instead of leaving the player where they were with a line in the log.
TEST_F(RunnerTest, ASceneThatFailsToLoadFailsTheRun) {
    struct Case {
        const char* broken;  // the scene file made unloadable
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"Level1", "start\nexpect scene Level1\n", "line 1: start"},  // start-up routes to it
        {"Second", "start\nload Second\nexpect scene Second\n", "line 2: load Second"},
    };
    const fs::path fixture = fs::path(SEASONS_SOURCE_DIR) / "tests/harness/fixtures/assets";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken);
        fs::path assets = scratch / "assets";
        // Clearing first undoes the damage of the case before, and the copy needs it: without an
        // overwrite option, fs::copy reports an error on files that already exist.
        fs::remove_all(assets);
        fs::copy(fixture, assets, fs::copy_options::recursive);
        // Replaces the copied scene with well-formed JSON whose one fault is the component type,
        // so the failure comes from building the scene and the message can point to
        // components[0].type on /A.
        std::ofstream(assets / "scenes" / (std::string(c.broken) + ".json"))
            << R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";
        SessionOptions options;
        options.assets = assets.string();
        options.dataDir = (scratch / "broken-data").string();
        ScriptRunner runner(options);
        std::ostringstream out;
        EXPECT_EQ(runner.Run(c.script, out), 1);
        std::string report = out.str();
        EXPECT_NE(report.find(c.line), std::string::npos) << report;
        EXPECT_NE(report.find("Scene '" + std::string(c.broken) + "' failed to load: "),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find(std::string(c.broken) + ".json: /A: components[0].type"),
                  std::string::npos)
            << report;
    }
}

TEST_F(RunnerTest, RelaunchKeepsTheDataFolder) {
    std::string report;
    // Both launches happen inside one script. The FirstOpen event seen before relaunch must not be
    // seen after it, while the stored value 1 must still be there.
    EXPECT_EQ(Run("start\nexpect event engine FirstOpen\nrelaunch\nexpect scene Level1\n"
                  "expect no event engine FirstOpen\nexpect store FirstOpen 1\n",
                  &report),
              0)
        << report;
}

}  // namespace

namespace {

// The README's list of commands is the table's own --help text.
TEST(ScriptCommands, TheReadmeListsEveryCommandAsHelpDoes) {
    std::ifstream in(std::string(SEASONS_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    const std::string intro = "`seasons --help` lists the commands";
    size_t at = readme.find(intro);
    ASSERT_NE(at, std::string::npos);
    // Takes the first bare fence after the intro. A language tag on the opening fence would make
    // this search land on the closing one instead. The 4 added below is the length of the fence
    // with its newline.
    size_t open = readme.find("```\n", at);
    ASSERT_NE(open, std::string::npos);
    size_t close = readme.find("```\n", open + 4);
    ASSERT_NE(close, std::string::npos);
    // The comparison is exact, so a change in order, spacing or wording of the help needs the same
    // change in the README.
    EXPECT_EQ(readme.substr(open + 4, close - open - 4), CommandHelp());
}

// Every command's usage line parses as its own example once its words are filled in.
TEST(ScriptCommands, EachUsageFilledInParses) {
    // Words are looked up whole, so a choice such as PATH|X needs an entry of its own. A word
    // without an entry, such as the command's name, goes into the line as it stands.
    const std::map<std::string, std::string> fill = {
        {"KEY", "K"},
        {"VALUE", "1"},
        {"PATH", "/A"},
        {"X", "1"},
        {"Y", "2"},
        {"H", "0"},
        {"V", "1"},
        {"SECONDS", "0.5"},
        {"RATE", "0.5"},
        {"N", "3"},
        {"DEGREES", "-90"},
        {"NAME", "Level1"},
        {"\"TEXT\"", "\"a b\""},
        {"PATH|X", "/A"},
        {"VALUE|absent", "1"},
        {"true|false", "true"},
        {"app|engine|social", "app"},
        {"left|right|up|down", "up"},
    };
    for (const Command& c : Commands()) {
        std::istringstream words(c.usage);
        std::string w, line;
        while (words >> w) {
            // After "PATH|X Y" the first word has become /A, which takes the place of both
            // coordinates, so the Y is dropped.
            if (w == "Y" && line.size() >= 3 && line.substr(line.size() - 3) == " /A") continue;
            if (w.front() == '[') break;  // optional parts are left out
            auto f = fill.find(w);
            line += (line.empty() ? "" : " ") + (f == fill.end() ? w : f->second);
        }
        // A second start is refused, so start is tried alone and the other commands follow one.
        std::string script = c.name == std::string("start") ? "start\n" : "start\n" + line + "\n";
        if (std::string(c.name) == "relaunch") script = "start\nrelaunch\n";
        ParsedScript p = ParseScript(script);
        EXPECT_TRUE(p.Ok()) << c.usage << " as '" << line << "': " << p.error;
    }
}

}  // namespace
