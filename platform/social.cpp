/*
 * Gates the social event recorder behind an initialised flag and forwards changes of game
 * visibility, remembering the latest state even when no callback is there to hear it.
 */
#include "platform/social.h"

#include "engine/log.h"

namespace platform {

void SocialSdk::Init(InitCallback onInit, HideGameCallback onHideGame) {
    if (!initialized_ && !initFails_) {
        initialized_ = true;
        onHideGame_ = std::move(onHideGame);
        events_.Init();
    }
    if (onInit) onInit();
}

void SocialSdk::ActivateApp() {
    if (!initialized_) {
        engine::GetLog().Warning("Social: app activation before the SDK is initialised");
        return;
    }
    events_.Activate();
}

void SocialSdk::NotifyGameShown(bool isGameShown) {
    if (isGameShown == gameShown_) return;
    // Stored before the callback runs, so a nested call with the same value returns at the check
    // above.
    gameShown_ = isGameShown;
    if (onHideGame_) onHideGame_(isGameShown);
}

void SocialSdk::Reset() {
    onHideGame_ = nullptr;
    initialized_ = false;
    initFails_ = false;
    gameShown_ = true;
    events_.Reset();
}

SocialSdk& GetSocial() {
    static SocialSdk sdk(GetAnalytics().social);
    return sdk;
}

}  // namespace platform
