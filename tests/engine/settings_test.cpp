#include "engine/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {
namespace {

enum class Op { Read, Write, Rename, SyncDir, Remove, MakeDirs };

// A file system in memory whose operations fail on request; a failed write leaves half a file.
class FakeFileOps : public FileOps {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> dirs;
    std::set<Op> failing;
    std::set<std::string> stuck;         // files that cannot be moved
    FileFault fault = FileFault::Other;  // what every failure reports

    bool ReadFile(const std::string& path, std::string& out, bool& missing) override {
        missing = !files.count(path);
        if (failing.count(Op::Read) || missing) return false;
        out = files[path];
        return true;
    }
    bool WriteSynced(const std::string& path, const std::string& data) override {
        if (!InDir(path)) return false;
        files[path] = data.substr(0, data.size() / 2);
        if (failing.count(Op::Write)) return false;
        files[path] = data;
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        if (failing.count(Op::Rename) || stuck.count(from) || !files.count(from) || !InDir(to))
            return false;
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    bool SyncDirectory(const std::string& dir) override {
        return !failing.count(Op::SyncDir) && dirs.count(dir);
    }
    bool Remove(const std::string& path) override {
        return !failing.count(Op::Remove) && files.erase(path);
    }
    bool MakeDirectories(const std::string& dir) override {
        if (failing.count(Op::MakeDirs)) return false;
        dirs.insert(dir);
        return true;
    }
    bool Exists(const std::string& path) override { return files.count(path) || dirs.count(path); }
    FileFault LastFault() const override { return fault; }

private:
    bool InDir(const std::string& path) const {
        return dirs.count(path.substr(0, path.rfind('/')));
    }
};

bool LogHas(LogLevel level) {
    for (const auto& line : GetLog().Lines())
        if (line.level == level) return true;
    return false;
}

// Files compare as parsed JSON when both parse, so the writer's layout is free.
void ExpectFile(const FakeFileOps& fs, const std::string& path,
                const std::optional<std::string>& expected, const char* when) {
    SCOPED_TRACE(when);
    auto it = fs.files.find(path);
    ASSERT_EQ(it != fs.files.end(), expected.has_value());
    if (!expected) return;
    auto actual = nlohmann::json::parse(it->second, nullptr, false);
    auto wanted = nlohmann::json::parse(*expected, nullptr, false);
    if (actual.is_discarded() || wanted.is_discarded())
        EXPECT_EQ(it->second, *expected);
    else
        EXPECT_EQ(actual, wanted);
}

const char* kGood = R"({"Level": 3, "Sound": 1})";

enum class Aside { No, Moved, Stuck };  // Stuck: damaged, but the move aside failed

struct FaultCase {
    const char* name;
    std::optional<std::string> initial;  // settings.json before the store opens
    std::set<Op> failing;                // from construction until the retry
    int startLevel;                      // GetInt("Level", -1) once loaded
    Aside aside;                         // the initial file and settings.json.damaged
    bool writeFails;                     // SetInt("Level", 7) logs an error
    std::optional<std::string> afterWrite;
    std::optional<std::string> afterRetry;  // faults cleared, the same value set again
};

// What the failing operations of a case report, and the State() they lead to; cases not named
// here report FileFault::Other.
struct FaultKind {
    FileFault fault;
    StoreState state;
};
const std::map<std::string, FaultKind> kFaultKinds = {
    {"write fails", {FileFault::Other, StoreState::Retrying}},
    {"disk full", {FileFault::Full, StoreState::Full}},
    {"write denied", {FileFault::Denied, StoreState::Blocked}},
    {"read denied", {FileFault::Denied, StoreState::Blocked}},
    {"healthy", {FileFault::Other, StoreState::Ok}},
    {"folder sync fails", {FileFault::Other, StoreState::Retrying}},
    {"damaged, cannot be moved", {FileFault::Other, StoreState::Blocked}},
};

// Every way the store can meet a broken file system or file; memory always keeps playing.
TEST(SettingsStore, FaultsKeepTheLastGoodFileAndPlayGoesOn) {
    const std::string dir = "/data/seasons", file = dir + "/settings.json";
    const std::string seven = R"({"Level": 7, "Sound": 1})", sevenAlone = R"({"Level": 7})";
    const std::string sevenMax = R"({"Level": 7, "Max": 2147483647})";
    // clang-format off
    std::vector<FaultCase> cases = {
        {"healthy",                 kGood, {},         3, Aside::No, false, seven, seven},
        {"int32 bounds", R"({"Level": -2147483648, "Max": 2147483647})", {},
                                                INT32_MIN, Aside::No, false, sevenMax, sevenMax},
        {"write fails",             kGood, {Op::Write},  3, Aside::No, true, kGood, seven},
        {"disk full",               kGood, {Op::Write},  3, Aside::No, true, kGood, seven},
        {"write denied",            kGood, {Op::Write},  3, Aside::No, true, kGood, seven},
        {"rename fails",            kGood, {Op::Rename}, 3, Aside::No, true, kGood, seven},
        {"stray temp stays",        kGood, {Op::Write, Op::Remove}, 3, Aside::No, true, kGood, seven},
        // The new file is in place, but not yet durable: the same value saves again.
        {"folder sync fails",       kGood, {Op::SyncDir}, 3, Aside::No, true, seven, seven},
        {"folder cannot be made", std::nullopt, {Op::MakeDirs}, -1, Aside::No, true,
                                                                     std::nullopt, sevenAlone},
        {"missing file",     std::nullopt, {},          -1, Aside::No, false, sevenAlone, sevenAlone},
        {"read fails",              kGood, {Op::Read},  -1, Aside::Moved, false, sevenAlone,
                                                                                   sevenAlone},
        // Permission denied is not damage: the file stays, and nothing is saved over it.
        {"read denied",             kGood, {Op::Read},  -1, Aside::No, false, kGood, kGood},
        // Saving over a file that could not be set aside would destroy the player's only copy.
        {"damaged, cannot be moved", "garbage", {Op::Rename}, -1, Aside::Stuck, false, "garbage",
                                                                                   "garbage"},
    };
    // clang-format on
    for (const char* damaged :
         {"", R"({"Level": 3, "So)", "Level=3", R"({"Level": 3} x)", "[3]", "null", R"({"A": {}})",
          R"({"Level": 1.5})", R"({"Level": "x"})", R"({"Level": true})",
          R"({"Level": 2147483648})", R"({"Level": -2147483649})", "{\"Lev\xff\": 3}"})
        cases.push_back({"damaged", damaged, {}, -1, Aside::Moved, false, sevenAlone, sevenAlone});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.initial.value_or("(no file)"));
        GetLog().Clear();
        auto owned = std::make_unique<FakeFileOps>();
        FakeFileOps& fs = *owned;
        if (c.initial) {
            fs.dirs.insert(dir);
            fs.files[file] = *c.initial;
        }
        fs.failing = c.failing;
        auto kind = kFaultKinds.find(c.name);
        if (kind != kFaultKinds.end()) fs.fault = kind->second.fault;

        SettingsStore store(dir, std::move(owned));
        EXPECT_EQ(store.GetInt("Level", -1), c.startLevel);
        if (c.startLevel == -1) {
            EXPECT_TRUE(store.Values().empty());
        }
        const bool moved = c.aside == Aside::Moved;
        ExpectFile(fs, file + ".damaged", moved ? c.initial : std::nullopt, "set aside");
        EXPECT_EQ(LogHas(LogLevel::Warning), c.aside != Aside::No);

        GetLog().Clear();
        store.SetInt("Level", 7);
        EXPECT_EQ(store.GetInt("Level"), 7);
        EXPECT_EQ(LogHas(LogLevel::Error), c.writeFails);
        if (kind != kFaultKinds.end()) {
            EXPECT_EQ(store.State(), kind->second.state);
        }
        ExpectFile(fs, file, c.afterWrite, "after the write");
        if (!c.failing.count(Op::Remove)) {
            EXPECT_FALSE(fs.files.count(file + ".tmp"));
        }

        fs.failing.clear();
        store.SetInt("Level", 7);
        ExpectFile(fs, file, c.afterRetry, "after the retry");
        EXPECT_FALSE(fs.files.count(file + ".tmp"));
        // Only a store that stopped saving still holds what no file has.
        EXPECT_EQ(store.Unsaved(), c.afterRetry == c.initial);
    }
}

// Hands every operation to a fake that outlives the store (to see what its close does).
class Forward : public FileOps {
public:
    explicit Forward(FakeFileOps& to) : to_(to) {}
    bool ReadFile(const std::string& p, std::string& out, bool& missing) override {
        return to_.ReadFile(p, out, missing);
    }
    bool WriteSynced(const std::string& p, const std::string& d) override {
        return to_.WriteSynced(p, d);
    }
    bool Rename(const std::string& f, const std::string& t) override { return to_.Rename(f, t); }
    bool SyncDirectory(const std::string& d) override { return to_.SyncDirectory(d); }
    bool Remove(const std::string& p) override { return to_.Remove(p); }
    bool MakeDirectories(const std::string& d) override { return to_.MakeDirectories(d); }
    bool Exists(const std::string& p) override { return to_.Exists(p); }
    FileFault LastFault() const override { return to_.LastFault(); }

private:
    FakeFileOps& to_;
};

// A save that fails (a full disk) and succeeds once space returns, by each route that tries it
// again: the next change, the timer, the close. Until then the store says progress is not kept.
TEST(SettingsStore, AFailedSaveIsTriedAgainUntilItHolds) {
    const std::string dir = "/data/seasons", file = dir + "/settings.json";
    enum class Route { NextChange, Timer, Close };
    for (Route route : {Route::NextChange, Route::Timer, Route::Close}) {
        SCOPED_TRACE(static_cast<int>(route));
        FakeFileOps fs;
        fs.dirs.insert(dir);
        fs.files[file] = kGood;
        fs.fault = FileFault::Full;
        auto store = std::make_unique<SettingsStore>(dir, std::make_unique<Forward>(fs));
        fs.failing = {Op::Write};
        store->SetInt("Level", 7);
        EXPECT_EQ(store->State(), StoreState::Full);
        EXPECT_TRUE(store->Unsaved());
        const double k = SettingsStore::kRetrySeconds;
        store->RetryIfDue(100);  // the first call plans a try; a full disk fails it again
        store->RetryIfDue(100 + k);
        EXPECT_EQ(store->State(), StoreState::Full);
        ExpectFile(fs, file, kGood, "while the disk is full");

        fs.failing.clear();  // space returns
        switch (route) {
            case Route::NextChange:
                store->SetInt("Sound", 0);
                ExpectFile(fs, file, R"({"Level": 7, "Sound": 0})", "at the next change");
                break;
            case Route::Timer:
                store->RetryIfDue(100 + 2 * k - 0.1);
                ExpectFile(fs, file, kGood, "before the timer");
                store->RetryIfDue(100 + 2 * k);
                ExpectFile(fs, file, R"({"Level": 7, "Sound": 1})", "on the timer");
                break;
            case Route::Close:
                store.reset();
                ExpectFile(fs, file, R"({"Level": 7, "Sound": 1})", "at close");
                continue;
        }
        EXPECT_EQ(store->State(), StoreState::Ok);
        EXPECT_FALSE(store->Unsaved());
        int writes = store->FileWrites();
        store->RetryIfDue(1000);  // nothing left to save: no file is touched
        EXPECT_EQ(store->FileWrites(), writes);
    }
}

// A damaged file that cannot be moved aside costs none of the copies kept from earlier damage;
// one that can joins them, newest first.
TEST(SettingsStore, ADamagedFileThatCannotMoveKeepsEveryEarlierCopy) {
    const std::string dir = "/data/seasons", file = dir + "/settings.json";
    auto owned = std::make_unique<FakeFileOps>();
    FakeFileOps& fs = *owned;
    fs.dirs.insert(dir);
    std::map<std::string, std::string> earlier;
    for (int i = 0; i < 5; ++i)
        earlier[file + ".damaged" + (i ? "." + std::to_string(i) : "")] =
            "old " + std::to_string(i);
    fs.files = earlier;
    fs.files[file] = "garbage";
    fs.stuck.insert(file);
    GetLog().Clear();
    {
        SettingsStore store(dir, std::move(owned));
        EXPECT_TRUE(store.Values().empty());
        for (const auto& [name, text] : earlier) ExpectFile(fs, name, text, "kept");
        ExpectFile(fs, file, "garbage", "left where it was");
        EXPECT_TRUE(LogHas(LogLevel::Error));
    }

    auto again = std::make_unique<FakeFileOps>();
    FakeFileOps& moved = *again;
    moved.dirs.insert(dir);
    moved.files = earlier;
    moved.files[file] = "garbage";
    SettingsStore store(dir, std::move(again));
    ExpectFile(moved, file + ".damaged", "garbage", "newest");
    ExpectFile(moved, file + ".damaged.1", "old 0", "moved up");
    ExpectFile(moved, file + ".damaged.4", "old 3", "moved up");
    EXPECT_FALSE(moved.files.count(file + ".damaged.new"));
    EXPECT_EQ(moved.files.size(), 5u);  // the oldest dropped
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsStore, RoundTripThroughARealFolder) {
    char base[] = "/tmp/seasons-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    const std::string folder = std::string(base) + "/nested/seasons";  // made on first use
    const std::string oddKey = "a/../b \"q\"\n\xc3\xa9";
    GetLog().Clear();
    {
        SettingsStore store(folder);
        store.SetInt("LevelReached", 12);
        store.SetInt(oddKey, -5);
        EXPECT_EQ(store.FileWrites(), 2);
        store.SetInt("LevelReached", 12);
        EXPECT_EQ(store.FileWrites(), 2);
    }
    {
        SettingsStore store(folder);
        EXPECT_EQ(store.GetInt("LevelReached"), 12);
        EXPECT_EQ(store.GetInt(oddKey), -5);
        EXPECT_FALSE(store.HasKey("Missing"));
        EXPECT_EQ(store.GetInt("Missing", 4), 4);
        store.DeleteAll();
        EXPECT_TRUE(store.Values().empty());
        int writes = store.FileWrites();
        store.DeleteAll();  // already empty: like an unchanged value, no file is touched
        EXPECT_EQ(store.FileWrites(), writes);
    }
    EXPECT_EQ(nlohmann::json::parse(ReadAll(folder + "/settings.json")), nlohmann::json::object());
    // A store with no folder (no home at all) keeps to memory by design: nothing is unsaved.
    SettingsStore nowhere("");
    nowhere.SetInt("LevelReached", 3);
    EXPECT_FALSE(nowhere.Unsaved());
    EXPECT_EQ(nowhere.State(), StoreState::Ok);
    EXPECT_TRUE(SettingsStore(folder).Values().empty());
    EXPECT_FALSE(std::filesystem::exists(folder + "/settings.json.tmp"));
    EXPECT_TRUE(GetLog().Lines().empty());

    std::ofstream(folder + "/settings.json") << R"({"LevelReached": 1.5})";
    EXPECT_TRUE(SettingsStore(folder).Values().empty());
    EXPECT_EQ(ReadAll(folder + "/settings.json.damaged"), R"({"LevelReached": 1.5})");
    EXPECT_TRUE(LogHas(LogLevel::Warning));
    std::filesystem::remove_all(base);
}

bool LogMentions(const std::string& text) {
    for (const auto& line : GetLog().Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

#ifdef __EMSCRIPTEN__
constexpr bool kPipes = false;  // node's file layer makes a plain file of mkfifo
#else
constexpr bool kPipes = true;
#endif

// Hostile data folders: what stands in the file's place is refused or worked around, and no
// earlier damaged copy is lost.
TEST(SettingsStore, HostileDataFolders) {
    char base[] = "/tmp/seasons-hostile-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    const std::string folder = base, file = folder + "/settings.json";
    namespace fs = std::filesystem;

    // A pipe in the file's place would block a reading open forever.
    if (kPipes) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        GetLog().Clear();
        {
            SettingsStore store(folder);
            EXPECT_TRUE(store.Values().empty());
            EXPECT_TRUE(LogMentions("not a regular file"));
            EXPECT_TRUE(LogMentions(file));
            store.SetInt("LevelReached", 4);
        }
        EXPECT_TRUE(fs::is_fifo(file + ".damaged"));
        EXPECT_EQ(SettingsStore(folder).GetInt("LevelReached"), 4);
    }

    // A folder (with something in it) and a pipe where the temporary goes do not block saves.
    fs::create_directories(file + ".tmp/inner");
    {
        SettingsStore store(folder);
        store.SetInt("LevelReached", 5);
        EXPECT_EQ(store.FileWrites(), 1);
    }
    EXPECT_EQ(SettingsStore(folder).GetInt("LevelReached"), 5);
    fs::remove_all(file + ".tmp");
    if (kPipes) {
        ASSERT_EQ(::mkfifo((file + ".tmp").c_str(), 0644), 0);
        {
            SettingsStore store(folder);
            store.SetInt("LevelReached", 6);
            EXPECT_EQ(store.FileWrites(), 1);
        }
        EXPECT_EQ(SettingsStore(folder).GetInt("LevelReached"), 6);
    }

    // Damaged files are kept side by side, newest first, the oldest dropped past five.
    for (int i = 1; i <= 7; ++i) {
        std::ofstream(file) << "{\"LevelReached\": " << i << ",}";
        SettingsStore store(folder);
        EXPECT_TRUE(store.Values().empty());
    }
    EXPECT_EQ(ReadAll(file + ".damaged"), "{\"LevelReached\": 7,}");
    EXPECT_EQ(ReadAll(file + ".damaged.1"), "{\"LevelReached\": 6,}");
    EXPECT_EQ(ReadAll(file + ".damaged.4"), "{\"LevelReached\": 3,}");
    EXPECT_FALSE(fs::exists(file + ".damaged.5"));
    fs::remove_all(base);
}

// Damaged copies survive what a kill or a stranger leaves in the folder: a copy left half-way
// (".damaged.new"), a folder in the oldest place, a folder in the old holding place.
TEST(SettingsStore, EveryDamagedCopyIsKept) {
    namespace fs = std::filesystem;
    const char* kFolder = "(folder)";
    struct Case {
        const char* name;
        std::map<std::string, std::string> before;  // beside settings.json ("damaged"); kFolder
        std::map<std::string, std::string> after;   // every name beside it afterwards
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a copy left half-way", {{".damaged.new", "left"}, {".damaged", "older"}},
         {{".damaged", "now"}, {".damaged.1", "left"}, {".damaged.2", "older"}}},
        {"a folder in the oldest place",
         {{".damaged", "0"}, {".damaged.1", "1"}, {".damaged.2", "2"}, {".damaged.3", "3"},
          {".damaged.4", kFolder}},
         {{".damaged", "0"}, {".damaged.1", "1"}, {".damaged.2", "2"}, {".damaged.3", "3"},
          {".damaged.4", kFolder}, {".damaged.5", "now"}}},
        {"a folder in the old holding place", {{".damaged.new", kFolder}},
         {{".damaged", "now"}, {".damaged.new", kFolder}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char base[] = "/tmp/seasons-copies-XXXXXX";
        ASSERT_NE(::mkdtemp(base), nullptr);
        const std::string file = std::string(base) + "/settings.json";
        for (const auto& [suffix, text] : c.before) {
            if (text == std::string(kFolder))
                fs::create_directories(file + suffix + "/inner");
            else
                std::ofstream(file + suffix) << text;
        }
        std::ofstream(file) << "now";
        {
            SettingsStore store(base);
            EXPECT_TRUE(store.Values().empty());
            store.SetInt("LevelReached", 3);
            EXPECT_EQ(store.FileWrites(), 1);  // nothing in the way blocks the saves
        }
        std::map<std::string, std::string> after;
        for (const auto& entry : fs::directory_iterator(base)) {
            std::string name = entry.path().filename().string();
            if (name == "settings.json" || name == "settings.lock") continue;
            after[name.substr(std::string("settings.json").size())] =
                entry.is_directory() ? kFolder : ReadAll(entry.path());
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(SettingsStore(base).GetInt("LevelReached"), 3);
        fs::remove_all(base);
    }
}

// One writer per data folder: a second store on it (a second window) reads the progress, plays
// on from memory, and never writes over the first one's saves, not even when it closes.
TEST(SettingsStore, ASecondStoreOnTheFolderSavesNothing) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer takes every lock; the browser keeps one writer its own way";
#endif
    char base[] = "/tmp/seasons-two-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    GetLog().Clear();
    {
        SettingsStore first(base);
        first.SetInt("LevelReached", 5);
        {
            SettingsStore second(base);
            EXPECT_EQ(second.State(), StoreState::OtherWriter);
            EXPECT_EQ(second.GetInt("LevelReached"), 5);
            EXPECT_TRUE(LogMentions("another window"));
            second.SetInt("LevelReached", 2);
            EXPECT_EQ(second.GetInt("LevelReached"), 2);
            EXPECT_TRUE(second.Unsaved());
            EXPECT_FALSE(second.Flush());
            EXPECT_EQ(second.FileWrites(), 0);
            first.SetInt("LevelReached", 6);
        }
        EXPECT_EQ(SettingsStore(std::string(base) + "/").State(), StoreState::OtherWriter);
        EXPECT_EQ(first.State(), StoreState::Ok);
    }
    // The first one closed: the folder is free again.
    SettingsStore third(base);
    EXPECT_EQ(third.State(), StoreState::Ok);
    EXPECT_EQ(third.GetInt("LevelReached"), 6);
    std::filesystem::remove_all(base);
}

// The file is the folder's own: a link in its place (here to a file outside) is never read
// through nor written through; it is kept aside as it is, and saves make a plain file.
TEST(SettingsStore, ALinkInTheFilesPlaceIsNotFollowed) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer does not refuse links at open";
#endif
    namespace fs = std::filesystem;
    char base[] = "/tmp/seasons-link-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    const std::string folder = std::string(base) + "/data", file = folder + "/settings.json";
    const std::string outside = std::string(base) + "/elsewhere.json";
    fs::create_directories(folder);
    std::ofstream(outside) << R"({"LevelReached": 40})";
    fs::create_symlink(outside, file);
    GetLog().Clear();
    {
        SettingsStore store(folder);
        EXPECT_FALSE(store.HasKey("LevelReached"));
        EXPECT_TRUE(LogMentions("a link, not a file"));
        store.SetInt("LevelReached", 2);
    }
    EXPECT_TRUE(fs::is_symlink(file + ".damaged"));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadAll(outside), R"({"LevelReached": 40})");
    EXPECT_EQ(SettingsStore(folder).GetInt("LevelReached"), 2);
    fs::remove_all(base);
}

TEST(SettingsStore, DefaultDataFolderFollowsTheEnvironment) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/data", "/home/p", "/x/data/seasons"},
        {"", "/home/p", "/home/p/.local/share/seasons"},
        {nullptr, "/home/p", "/home/p/.local/share/seasons"},
        {"relative/data", "/home/p", "/home/p/.local/share/seasons"},
    };
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    std::optional<std::string> xdg0 =
        savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    std::optional<std::string> home0 =
        savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(DefaultDataFolder(), c.expected);
    }
    xdg0 ? ::setenv("XDG_DATA_HOME", xdg0->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    home0 ? ::setenv("HOME", home0->c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine
