// The command line: every value read whole and range-checked.
#include "app/harness/args.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace harness {
namespace {

using ::testing::HasSubstr;

// Puts a program name in front, because ParseArguments gets its words in the form of argc and
// argv, where the first entry is not an option. The list is taken by value, so the insertion
// leaves the caller's table as it was.
bool Parse(std::vector<const char*> words, Arguments& out, std::string& error) {
    words.insert(words.begin(), "seasons");
    return ParseArguments(static_cast<int>(words.size()), words.data(), out, error);
}

TEST(Arguments, ValuesAreReadWholeAndInRange) {
    struct Case {
        std::vector<const char*> words;
        const char* error;  // nullptr: accepted
    };
    // Several values are picked to slip past a careless number reader. 4294967360 is 2^32 + 64, so
    // cut to 32 bits it would look like a valid 64; 1e999 overflows a double; a leading space, a
    // plus sign or 0x10 would pass the C library's conversions. 63, 8193 and 16385 lie one step
    // outside their ranges. A bad value is reported before a bad combination: "--size 63x64" alone
    // also lacks its --screenshot, yet the message is about the size.
    const Case cases[] = {
        {{"--headless", "--script", "a.play", "--size", "540x960", "--screenshot", "o.png"},
         nullptr},
        {{"--size", "4294967360x64", "--script", "a"},
         "--size takes WxH, each side 64 to 8192 pixels, not \"4294967360x64\""},
        {{"--size", "64x64junk"}, "not \"64x64junk\""},
        {{"--size", "99999999999x64"}, "not \"99999999999x64\""},
        {{"--size", "63x64"}, "not \"63x64\""},
        {{"--size", "x64"}, "not \"x64\""},
        {{"--size", "+64x64"}, "not \"+64x64\""},
        {{"--size", " 64x64"}, "not \" 64x64\""},
        {{"--width", "64junk"}, "--width takes a size from 64 to 16384 pixels, not \"64junk\""},
        {{"--height", "16385"}, "not \"16385\""},
        {{"--width", "16384", "--height", "64"}, nullptr},
        {{"--screenshot", "", "--script", "a"}, "--screenshot needs a value, not an empty one"},
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {{"--script"}, "--script needs a value"},
        {{"--screenshot", "o.png"}, "--screenshot needs --script FILE"},
        {{"--seed", "12x"}, "--seed takes a whole number"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seconds", "1e999"}, "--seconds takes seconds from 0 to 86400"},
        {{"--seconds", " 5"}, "not \" 5\""},
        {{"--seconds", "0x10"}, "not \"0x10\""},
        {{"--monkey", "--seconds", "2.5"}, nullptr},
        {{"--monkey", "--seed", "42", "--seconds", "0.5"}, nullptr},
        {{"--renderer", "software"}, nullptr},
        {{"--renderer", "opengl"}, "--renderer takes auto, gl or software, not \"opengl\""},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        // Each option once, one mode at a time, and no option that the run would ignore.
        {{"--check", "--check"}, "--check is given twice"},
        {{"--script", "a", "--script", "b"}, "--script is given twice"},
        {{"--data-dir", "/a", "--data-dir", "/b"}, "--data-dir is given twice"},
        {{"--check", "--monkey"}, "--check and --monkey are two modes; give one"},
        {{"--script", "a", "--verify-solutions"}, "--verify-solutions and --script are two modes"},
        {{"--headless", "--script", "a", "--size", "64x64"},
         "--size is the pictures' size: it needs --screenshot OUT.png or --shots DIR"},
        {{"--script", "a", "--screenshot", "o.png", "--size", "8193x64"},
         "--size takes WxH, each side 64 to 8192 pixels, not \"8193x64\""},
        {{"--script", "a", "--screenshot", "o.png", "--size", "8192x8192"}, nullptr},
        {{"--script", "a", "--shots", "out", "--size", "540x960"}, nullptr},
        {{"--headless", "--shots", "out"}, "--shots needs --script FILE"},
        {{"--check", "--width", "600"},
         "--width is for the game window; it does nothing with --check"},
        {{"--headless", "--script", "a", "--fullscreen"}, "--fullscreen is for the game window"},
        {{"--width", "600", "--fullscreen", "--renderer", "gl"}, nullptr},
        // A script played in the window takes the window's size and renderer, nothing else.
        {{"--script", "a", "--window", "--width", "1080", "--height", "1920", "--renderer",
          "software"},
         nullptr},
        {{"--script", "a", "--width", "1080"}, "--width is for the game window"},
        {{"--window"}, "--window plays a script: it needs --script FILE"},
        {{"--headless", "--script", "a", "--window"}, "--window plays a script"},
        {{"--script", "a", "--window", "--first-frame"}, "--window plays a script"},
        {{"--check", "--window", "--width", "600"}, "--window plays a script"},
        {{"--seed", "5"}, "--seed is for --monkey"},
        {{"--check", "--seconds", "3"}, "--seconds is for --monkey"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an option accepted in one row cannot count as given twice in the
        // next.
        Arguments args;
        std::string error;
        bool ok = Parse(c.words, args, error);
        // Labels a failure with the row's first two words. Every row has at least one word, so
        // words[0] exists; rows that begin alike share a label, and the error text tells them
        // apart.
        SCOPED_TRACE(c.words.size() > 1 ? std::string(c.words[0]) + " " + c.words[1]
                                        : std::string(c.words[0]));
        // Acceptance is checked for each row, and the parser's message is printed if a row
        // expected to pass was refused.
        EXPECT_EQ(ok, c.error == nullptr) << error;
        if (c.error) {
            // Matches part of the message, so a row can give just the piece that sets it apart,
            // such as the quoted value.
            EXPECT_THAT(error, HasSubstr(c.error));
        }
    }
    Arguments args;
    std::string error;
    // The table checks only acceptance and messages; from here on the parsed values are read back.
    // ASSERT stops the test on a refusal, since the fields below would then mean nothing.
    // "720x1600" has to split into width first, then height.
    ASSERT_TRUE(Parse(
        {"--script", "a", "--screenshot", "o.png", "--size", "720x1600", "--data-dir", "/tmp/x"},
        args, error));
    EXPECT_EQ(args.shotWidth, 720);
    EXPECT_EQ(args.shotHeight, 1600);
    EXPECT_EQ(args.session.dataDir, "/tmp/x");
    // A separate object, because --monkey and the --script parsed above are two modes and cannot
    // share one command line.
    Arguments monkey;
    ASSERT_TRUE(Parse({"--monkey", "--seed", "42"}, monkey, error));
    EXPECT_EQ(monkey.monkeyOptions.seed, 42u);
}

}  // namespace
}  // namespace harness
