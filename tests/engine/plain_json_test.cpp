// The quick reader gives the full parser's very document, value types included, or leaves the
// text to it.
#include "engine/scene/plain_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Equal values of equal types all the way down (json's own == takes 1 and 1u and 1.0 alike).
bool Same(const json& a, const json& b) {
    // Signed, unsigned and floating numbers are separate types here, so "7" must come back
    // unsigned, while "-0" must come back a signed integer.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // Walking both in step works because json keeps object keys sorted, whatever their order
        // in the text. The size check above keeps ib from running past its end.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

TEST(PlainJsonTest, ReadsWhatTheFullParserReadsTheSame) {
    // Two entries sit at the edge of what is taken: 1e-400 underflows to 0.0 and is still read,
    // and 18 digits is the longest integer here, with 19 refused in the next test.
    const std::vector<std::string> texts = {
        "{}",
        "[]",
        " \t\r\n[ ] ",
        "0",
        "-0",
        "7",
        "-12",
        "123456789012345678",
        "-123456789012345678",
        "1.5",
        "-0.0",
        "-1.5e-3",
        "2E5",
        "1e+2",
        "1e-400",
        "true",
        "false",
        "null",
        R"("")",
        R"("a\"b\\c\/d\b\f\n\r\t")",
        R"({"a": [1, 2.5, true, false, null, "x"],
         "b": {"c": {}}, "d": []})",
        R"([{"name": "Dot1", "position": [-10, 4.25], "components": [{"type": "Dot"}]}])"};
    for (const std::string& text : texts) {
        json quick;
        ASSERT_TRUE(engine::ReadPlainJson(text, 64, quick)) << text;
        EXPECT_TRUE(Same(quick, json::parse(text))) << text << " read as " << quick.dump();
    }
}

TEST(PlainJsonTest, LeavesTheRestToTheFullParser) {
    const std::vector<std::string> texts = {
        "",
        " ",
        "{",
        "[1,]",
        "[1 2]",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{\"a\": 1, \"a\": 2}",
        "\xEF\xBB\xBF{}",
        "\"\\u0041\"",
        "\"caf\xC3\xA9\"",
        "\"a\nb\"",
        "\"\\x\"",
        "\"open",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e400",
        "-1e400",
        "tru",
        "nulls",
        "[1] x",
        "1234567890123456789",
        "NaN",
        "[0.00000000000000000000000000000000000000000000000000000000000001]"};  // a long token
    for (const std::string& text : texts) {
        json quick;
        EXPECT_FALSE(engine::ReadPlainJson(text, 64, quick)) << text;
    }
}

TEST(PlainJsonTest, GivesUpPastTheDepthItIsGiven) {
    json quick;
    // The limit counts open containers, not values: three arrays fit in 3, and the 1 inside adds
    // nothing.
    EXPECT_TRUE(engine::ReadPlainJson("[[[1]]]", 3, quick));
    EXPECT_FALSE(engine::ReadPlainJson("[[[1]]]", 2, quick));
    // Objects and arrays share one count, so array, object, array makes 3 and passes the limit of
    // 2.
    EXPECT_FALSE(engine::ReadPlainJson("[{\"a\": [1]}]", 2, quick));
}

// Every shipped scene and template is of the plain kind, and reads as the full parser reads it.
TEST(PlainJsonTest, ReadsEveryShippedFileAsTheFullParserDoes) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(SEASONS_SOURCE_DIR) / "assets";
    int files = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : fs::directory_iterator(assets / folder)) {
            // Subfolders are not descended into, and whatever lies directly in either folder must
            // parse.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            json quick;
            ASSERT_TRUE(engine::ReadPlainJson(text.str(), 64, quick)) << entry.path();
            EXPECT_TRUE(Same(quick, json::parse(text.str()))) << entry.path();
            ++files;
        }
    // Without this floor, empty folders would let the loop pass having compared nothing. The count
    // covers both folders together.
    EXPECT_GT(files, 100);
}

}  // namespace
