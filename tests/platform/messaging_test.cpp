/*
 * Checks the token and the message delivery of Messaging. Handlers are called directly from the
 * subscribe or inject call, so the tests can compare what was heard straight afterwards. Reset
 * starts a new run with another token and no message handlers.
 */
#include "platform/messaging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(MessagingTest, TheTokenIsRandomHexKeptForTheRun) {
    Messaging m;
    const std::string token = m.Token();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    std::vector<std::string> told;
    m.SubscribeTokenReceived([&](const void* sender, const TokenReceivedEventArgs& e) {
        EXPECT_EQ(sender, &m);
        told.push_back(e.Token);
    });
    // The token already existed at subscription, so the handler is told of it at once, and only
    // once.
    EXPECT_EQ(told, std::vector<std::string>{token});
    m.Reset();
    EXPECT_NE(m.Token(), token);
}

// In subscription order; one subscribed while a message is delivered hears only the next.
TEST(MessagingTest, InjectedMessagesReachEveryHandlerInOrder) {
    Messaging m;
    std::vector<std::string> heard;
    m.SubscribeMessageReceived([&](const void*, const MessageReceivedEventArgs& e) {
        heard.push_back("first " + e.Message.From);
        // Only the first call subscribes the late handler; without the condition each message
        // would add another. Delivery has to cope with the list growing under it.
        if (heard.size() == 1)
            m.SubscribeMessageReceived([&](const void*, const MessageReceivedEventArgs& late) {
                heard.push_back("late " + late.Message.From);
            });
    });
    m.SubscribeMessageReceived([&](const void*, const MessageReceivedEventArgs& e) {
        heard.push_back("second " + e.Message.Data.at("season"));
    });
    m.InjectMessage({"news", "1", {{"season", "Winter"}}});
    m.InjectMessage({"tips", "2", {{"season", "Spring"}}});
    EXPECT_EQ(heard, (std::vector<std::string>{"first news", "second Winter", "first tips",
                                               "second Spring", "late tips"}));
    m.Reset();
    // The data is empty, so the second handler's at("season") would throw if Reset had kept it.
    m.InjectMessage({"news", "3", {}});
    EXPECT_EQ(heard.size(), 5u);
}

}  // namespace
}  // namespace platform
