// The social SDK, as a local stand-in: initialisation with its two callbacks, the app-activation
// report (a "social" analytics event) and the game-hidden notice that full-screen overlays give.
#pragma once

#include <functional>

#include "platform/analytics.h"

namespace platform {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    // isGameShown false: something full-screen now covers the game; true: it is gone.
    using HideGameCallback = std::function<void(bool isGameShown)>;

    explicit SocialSdk(SocialEvents& events) : events_(events) {}

    bool IsInitialized() const { return initialized_; }
    // Initialises (recording "sdk_init"), keeps `onHideGame` for the rest of the run and then
    // calls `onInit`. A second call only calls `onInit` again. The callbacks are kept until
    // Reset(), so they must not reach anything that ends sooner.
    void Init(InitCallback onInit, HideGameCallback onHideGame);
    // Records "app_activate"; before initialisation it is refused with a warning.
    void ActivateApp();
    // A full-screen overlay (the video interlude) covers the game (false) or has gone (true); the
    // hide-game callback hears it. Repeating the state already told is not passed on.
    void NotifyGameShown(bool isGameShown);
    bool GameShown() const { return gameShown_; }

    // For tests: initialisation fails (onInit is still called, IsInitialized stays false).
    void SetInitFails(bool fails) { initFails_ = fails; }
    // A fresh run: not initialised, no callbacks, the game shown.
    void Reset();

private:
    SocialEvents& events_;
    HideGameCallback onHideGame_;
    bool initialized_ = false;
    bool initFails_ = false;
    bool gameShown_ = true;
};

// The process's SDK, recording through GetAnalytics().social.
SocialSdk& GetSocial();

}  // namespace platform
