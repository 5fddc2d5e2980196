// The list of an object's children: order kept through every change, the front taken and put back
// in place, the gap closed once it passes half the array.
#include "engine/object_list.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {

struct ObjectListTest : ::testing::Test {
    World world;
    ObjectList list;

    void Add(const std::string& name) { list.push_back(std::make_unique<Object>(&world, name)); }
    std::string Names() const {
        std::string out;
        for (const auto& o : list) out += o ? o->Name() : "?";
        return out;
    }
    std::string Reversed() const {
        std::string out;
        for (auto it = list.rbegin(); it != list.rend(); ++it) out += (*it)->Name();
        return out;
    }
};

TEST_F(ObjectListTest, KeepsOrderThroughEveryKindOfChange) {
    for (const char* n : {"a", "b", "c", "d", "e"}) Add(n);
    auto front = std::move(list.front());
    list.erase(list.begin());
    EXPECT_EQ(Names(), "bcde");
    list.insert(list.begin(), std::move(front));  // back where it was, in the gap
    EXPECT_EQ(Names(), "abcde");
    list.erase(list.begin() + 2);
    EXPECT_EQ(Names(), "abde");
    list.insert(list.begin() + 1, std::make_unique<Object>(&world, "x"));
    EXPECT_EQ(Names(), "axbde");
    EXPECT_EQ(list.erase_if([](auto& o) { return o->Name() == "x" || o->Name() == "d"; }), 2u);
    EXPECT_EQ(Names(), "abe");
    EXPECT_EQ(Reversed(), "eba");
    EXPECT_EQ(list.back()->Name(), "e");
    EXPECT_EQ(list[1]->Name(), "b");
    while (!list.empty()) list.erase(list.begin());
    Add("z");
    EXPECT_EQ(Names(), "z");
}

// Every child moved to the back, one by one, as a re-parenting from first to last does: the list
// goes round in order, through the gap's closing at every half turn.
TEST_F(ObjectListTest, TakingTheFrontAgainAndAgainStaysInOrder) {
    std::string want;
    for (int i = 0; i < 100; ++i) {
        Add(std::string(1, static_cast<char>(' ' + i % 90)));
        want += static_cast<char>(' ' + i % 90);
    }
    for (int round = 0; round < 250; ++round) {
        auto first = std::move(list.front());
        list.erase(list.begin());
        list.push_back(std::move(first));
        const size_t turned = static_cast<size_t>(round + 1) % 100;
        EXPECT_EQ(Names(), want.substr(turned) + want.substr(0, turned)) << round;
        ASSERT_EQ(list.size(), 100u);
    }
}

}  // namespace
}  // namespace engine
