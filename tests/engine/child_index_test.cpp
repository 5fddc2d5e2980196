// A parent with many children finds them by name through its index; these names are the ones
// the index's hash and compare could get wrong: every length up to past two words, names alike
// but for one byte at any place, names that are the start of others, zero bytes, and names given
// twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/world.h"

using namespace engine;

namespace {

// Names of every length from 1 to 20, each also with its last, middle and first byte changed (a
// path cannot name the empty name, nor one with a slash).
std::vector<std::string> AwkwardNames() {
    std::vector<std::string> names;
    auto add = [&](const std::string& s) {
        if (std::find(names.begin(), names.end(), s) == names.end()) names.push_back(s);
    };
    for (size_t n = 1; n <= 20; ++n) {
        std::string s;
        for (size_t k = 0; k < n; ++k) s += static_cast<char>('a' + k % 26);
        add(s);
        for (size_t at : {n - 1, n / 2, size_t{0}}) {
            std::string t = s;
            t[at] = 'Z';
            add(t);
        }
    }
    add(std::string("a\0b", 3));
    add(std::string("a\0c", 3));
    add(std::string(4, '\0'));
    add(std::string(5, '\0'));
    add(std::string(300, 'x'));
    return names;
}

TEST(ChildIndexTest, EveryAwkwardNameFindsItsOwnChildAndNoOther) {
    World world;
    Object* parent = world.CreateObject("Parent");
    std::vector<Object*> made;
    for (const std::string& name : AwkwardNames()) made.push_back(world.CreateObject(name, parent));
    ASSERT_GE(parent->ChildCount(), 16);  // enough that the index is used
    for (Object* o : made) EXPECT_EQ(parent->FindRelative(o->Name()), o) << o->Name().size();
    for (const char* missing : {"Y", "abcdY", "abcdefghijklmnopqrstu", "xx"})
        EXPECT_EQ(parent->FindRelative(missing), nullptr) << missing;
    EXPECT_EQ(parent->FindRelative(std::string_view("a\0d", 3)), nullptr);
}

TEST(ChildIndexTest, TheFirstChildOfANameWinsAndTheIndexFollowsRenamesAndMoves) {
    World world;
    Object* parent = world.CreateObject("Parent");
    Object* other = world.CreateObject("Other");
    std::vector<Object*> kids;
    for (int i = 0; i < 40; ++i)
        kids.push_back(world.CreateObject("c" + std::to_string(i % 20), parent));
    EXPECT_EQ(parent->FindRelative("c3"), kids[3]);
    kids[3]->SetName("renamed");
    EXPECT_EQ(parent->FindRelative("c3"), kids[23]);
    EXPECT_EQ(parent->FindRelative("renamed"), kids[3]);
    kids[23]->SetParent(other);
    EXPECT_EQ(parent->FindRelative("c3"), nullptr);
    EXPECT_EQ(other->FindRelative("c3"), kids[23]);
}

// Many children, so that the table is large and probes run on past taken slots, found and not.
TEST(ChildIndexTest, ThousandsOfChildrenAreAllFoundAndNoOthers) {
    World world;
    Object* parent = world.CreateObject("Parent");
    std::vector<Object*> kids;
    for (int i = 0; i < 5000; ++i)
        kids.push_back(world.CreateObject("o" + std::to_string(i), parent));
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(world.FindPath("/Parent/o" + std::to_string(i)), kids[i]);
        ASSERT_EQ(world.FindPath("/Parent/p" + std::to_string(i)), nullptr);
        ASSERT_EQ(world.FindPath("/Parent/o" + std::to_string(i + 5000)), nullptr);
    }
}

}  // namespace
