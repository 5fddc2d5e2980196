// The push-messaging service, as a local stand-in: a registration token made on this machine and
// message events that tests and play scripts inject. Nothing is sent or received over a network.
//
// The token identifies the install to a sender, so it is kept out of every log line: nothing here
// writes it, and handlers are told it only as a value to keep or drop.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct TokenReceivedEventArgs {
    std::string Token;
};

struct PushMessage {
    std::string From;  // the sender
    std::string MessageId;
    std::map<std::string, std::string> Data;
};

struct MessageReceivedEventArgs {
    PushMessage Message;
};

class Messaging {
public:
    // `sender` is the service that raised the event.
    using TokenHandler = std::function<void(const void* sender, const TokenReceivedEventArgs&)>;
    using MessageHandler = std::function<void(const void* sender, const MessageReceivedEventArgs&)>;

    // A token handler is told the token as soon as it subscribes (the token is made on first
    // need), as the service tells a subscriber once registration has finished.
    void SubscribeTokenReceived(TokenHandler handler);
    void SubscribeMessageReceived(MessageHandler handler);
    // Delivers `message` to every message handler, in the order they subscribed.
    void InjectMessage(const PushMessage& message);
    // The install's token: 32 random bytes as hex, made once per run.
    const std::string& Token();
    // A fresh run: no handlers, a new token on next need.
    void Reset();

private:
    std::vector<MessageHandler> messageHandlers_;
    std::string token_;
};

// The process's service.
Messaging& GetMessaging();

}  // namespace platform
