#include "platform/messaging.h"

#include <unistd.h>

#include <random>

namespace platform {

const std::string& Messaging::Token() {
    if (token_.empty()) {
        static const char kHex[] = "0123456789abcdef";
        // The system's entropy in one call. std::random_device draws each byte from the
        // processor's seed instruction, which every process on the machine shares and which
        // stalls when many ask at once: fifteen replays at a time (a fresh run each, a token
        // each) spent half their time waiting on it.
        unsigned char bytes[32];
        if (::getentropy(bytes, sizeof bytes) != 0) {
            std::random_device random;
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(random() & 0xFF);
        }
        for (unsigned byte : bytes) {
            token_ += kHex[byte >> 4];
            token_ += kHex[byte & 0xF];
        }
    }
    return token_;
}

void Messaging::SubscribeTokenReceived(TokenHandler handler) {
    // The token never changes within a run, so a handler is told it once, now.
    if (handler) handler(this, TokenReceivedEventArgs{Token()});
}

void Messaging::SubscribeMessageReceived(MessageHandler handler) {
    if (handler) messageHandlers_.push_back(std::move(handler));
}

void Messaging::InjectMessage(const PushMessage& message) {
    MessageReceivedEventArgs e{message};
    // A copy: a handler may subscribe another, which is not told this message.
    std::vector<MessageHandler> handlers = messageHandlers_;
    for (const MessageHandler& h : handlers) h(this, e);
}

void Messaging::Reset() {
    messageHandlers_.clear();
    token_.clear();
}

Messaging& GetMessaging() {
    static Messaging messaging;
    return messaging;
}

}  // namespace platform
