#include "platform/url_opener.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "tests/support/scratch_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The game's folder with its privacy page, and around it what a hostile address reaches for: a
// file beside the folder, a sibling folder whose name begins like it, links that lead out.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GetLog().Clear();
        fs::create_directories(dir_ / "game/assets/privacy");
        fs::create_directories(dir_ / "game/assets2");
        std::ofstream(dir_ / "game/assets/privacy/index.html") << "<p>calm</p>";
        std::ofstream(dir_ / "game/assets2/evil.html") << "x";
        std::ofstream(dir_ / "outside.html") << "x";
        fs::create_symlink(dir_ / "outside.html", dir_ / "game/assets/privacy/out.html");
        fs::create_directory_symlink(dir_.path(), dir_ / "game/assets/up");
        opener_.SetAssetsFolder((dir_ / "game/assets").string());
    }
    // What the launcher is handed for the game's own privacy page: a file address on the desktop;
    // in the browser the page serves the assets folder beside itself, so a relative one.
    std::string Page() const {
#ifdef __EMSCRIPTEN__
        return "assets/privacy/index.html";
#else
        return "file://" + fs::canonical(dir_ / "game/assets/privacy/index.html").string();
#endif
    }

    testsupport::ScratchDir dir_{"opener"};
    UrlOpener opener_;
};

TEST_F(UrlOpenerTest, HostileAddressesAreRefused) {
    const std::string outside = (dir_ / "outside.html").string();
    const std::vector<std::string> hostile = {
        "",
        "https://example.org/a b",
        "https://example.org/\n",
        "https://ex\tample.org/",
        "https://example.org/\x7f",
        std::string("https://example.org/\0x", 22),
        "https://example.org/\xc3\xa9",      // non-ASCII
        "https://example.org/\xe2\x80\xae",  // a right-to-left override
        "https://example.org/\"onclick",
        "https://example.org/<script>",
        "https://example.org\\@evil.example/",
        "https://example.org/`id`",
        "https://example.org/%zz",
        "https://example.org/%",
        "https://example.org/" + std::string(2000, 'a'),
        "--help",
        "-https://example.org/",
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "data:text/html;base64,PHNjcmlwdD4=",
        "vbscript:msgbox",
        "ftp://example.org/",
        "intent://example.org/#Intent;end",
        "https://",
        "https:example.org",
        "http:///path",
        "mailto:",
        "file:///etc/passwd",
        "file://localhost/etc/passwd",
        "file:privacy/index.html",
        "file://" + outside,
        outside,
        "/etc/passwd",
        "../outside.html",
        "privacy/../../outside.html",
        "privacy/out.html",      // a link inside that points out
        "up/outside.html",       // a folder link that leads out
        "../assets2/evil.html",  // a sibling whose name begins like the folder's
        "privacy/%2e%2e/%2e%2e/outside.html",
        "privacy/missing.html",
        "privacy",  // a folder
        "$(touch pwned)",
    };
    int called = 0;
    opener_.SetLauncher([&](const std::string&) { return ++called, true; });
    for (const std::string& url : hostile) {
        std::string address;
        EXPECT_NE(opener_.Check(url, address), "") << url;
        EXPECT_FALSE(opener_.Open(url)) << url;
    }
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(opener_.Opened().empty());
    // Each refusal is one warning, with nothing unprintable copied into it.
    ASSERT_EQ(engine::GetLog().Lines().size(), hostile.size());
    for (const auto& line : engine::GetLog().Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
        for (char c : line.text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line.text;
    }
}

TEST_F(UrlOpenerTest, WebMailAndTheGamesOwnFilesPassAsOneAddress) {
    const std::string page = Page();
    const struct {
        std::string url, address;
    } cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"https://example.org/a?x=1&y=2#top", "https://example.org/a?x=1&y=2#top"},
        {"https://example.org/a%20b", "https://example.org/a%20b"},
        {"mailto:privacy@example.org", "mailto:privacy@example.org"},
        {"privacy/index.html", page},
        {"privacy/./index.html", page},
        {(dir_ / "game/assets/privacy/index.html").string(), page},
        {"file://" + (dir_ / "game/assets/privacy/index.html").string(), page},
    };
    std::vector<std::string> launched;
    opener_.SetLauncher([&](const std::string& a) { return launched.push_back(a), true; });
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_TRUE(opener_.Open(c.url)) << c.url;
        expected.push_back(c.address);
    }
    EXPECT_EQ(launched, expected);
    EXPECT_EQ(opener_.Opened(), expected);
    EXPECT_TRUE(engine::GetLog().Lines().empty());
}

// Without a launcher (tests, tools, headless scripts) an address is only recorded.
TEST_F(UrlOpenerTest, WithoutALauncherAddressesAreOnlyRecorded) {
    EXPECT_TRUE(opener_.Open("privacy/index.html"));
    EXPECT_EQ(opener_.Opened(), std::vector<std::string>{Page()});
}

TEST_F(UrlOpenerTest, AFailedLauncherIsReported) {
    opener_.SetLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(opener_.Open("https://example.org/"));
    ASSERT_EQ(engine::GetLog().Lines().size(), 1u);
    EXPECT_EQ(engine::GetLog().Lines()[0].level, engine::LogLevel::Warning);
}

TEST_F(UrlOpenerTest, NoFileOpensWithoutTheGamesFolder) {
    UrlOpener bare;
    std::string address;
    EXPECT_NE(bare.Check((dir_ / "game/assets/privacy/index.html").string(), address), "");
    EXPECT_EQ(bare.Check("https://example.org/", address), "");
}

#ifndef __EMSCRIPTEN__
// The system launcher starts the program with the address as its one argument: nothing in it is
// read by a shell. A stand-in program writes down what it was given.
TEST_F(UrlOpenerTest, TheSystemLauncherPassesOneArgumentWithoutAShell) {
    const fs::path program = dir_ / "fake-opener", said = dir_ / "said";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << said.string()
                           << ".tmp\" && mv \"" << said.string() << ".tmp\" \"" << said.string()
                           << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    const std::string a = (dir_ / "a").string(), b = (dir_ / "b").string(),
                      c = (dir_ / "c").string();
    const std::string address =
        "https://example.org/?q=$(touch " + a + ")&r=`touch " + b + "`;touch " + c;
    ASSERT_TRUE(SystemLauncher(program.string())(address));
    // Bounded: the stand-in is a two-line shell program.
    for (int i = 0; i < 500 && !fs::exists(said); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(said);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, address);
    for (const std::string& made : {a, b, c}) EXPECT_FALSE(fs::exists(made));
    EXPECT_FALSE(SystemLauncher((dir_ / "no-such-opener").string())("https://example.org/"));
}
#endif

}  // namespace
}  // namespace platform
