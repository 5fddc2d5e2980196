#include <gtest/gtest.h>

#include <string>

#include "app/harness/script.h"

namespace harness {
namespace {

struct KeyCase {
    const char* name;
    bool accepted;
};

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

// The `key` line takes the names the front ends give keys, and nothing else: a misspelt key
// would press a key nothing reads, and the script would test nothing.
TEST_P(KeyNames, AreTheFrontEndsNames) {
    const KeyCase& c = GetParam();
    ParsedScript p = ParseScript(std::string("start\nkey ") + c.name + "\n");
    EXPECT_EQ(p.Ok(), c.accepted) << c.name << ": " << p.error;
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyNames,
                         ::testing::Values(KeyCase{"back", true}, KeyCase{"R", true},
                                           KeyCase{"Tab", true}, KeyCase{"Space", true},
                                           KeyCase{"Enter", true}, KeyCase{"F1", true},
                                           KeyCase{"?", true}, KeyCase{"Left", true},
                                           KeyCase{"Down", true}, KeyCase{"Shift+U", true},
                                           KeyCase{"Ctrl+Z", true}, KeyCase{"space", false},
                                           KeyCase{"r", false}, KeyCase{"Escape", false},
                                           KeyCase{"Shift+", false}, KeyCase{"Shift+Tab", true},
                                           KeyCase{"Ctrl+Tab", false}, KeyCase{"RR", false}));

}  // namespace
}  // namespace harness
