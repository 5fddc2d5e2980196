#include "game/core/save_notice.h"

#include "engine/object.h"
#include "engine/world.h"

namespace game {

namespace {

// A strip across the top of the view, in the view's pixels, clear of the level's heading.
constexpr float kLeft = 0.04f, kTop = 0.005f, kWidth = 0.92f, kHeight = 0.03f;

}  // namespace

const char* SaveNotice::Text(engine::StoreState state) {
    switch (state) {
        case engine::StoreState::Ok:
            return "";
        case engine::StoreState::Retrying:
            return "Progress cannot be kept yet: saving failed. Trying again.";
        case engine::StoreState::Full:
            return "Progress cannot be kept: the storage is full. Trying again.";
        case engine::StoreState::Blocked:
            return "Progress cannot be kept: saving is not allowed here.";
        case engine::StoreState::OtherWriter:
            return "Progress is not kept: the game is open in another window.";
    }
    return "";
}

void SaveNotice::Update() {
    engine::World& w = world();
    engine::SettingsStore& store = w.store();
    // 1. A failed save is tried again on the store's timer (unscaled: a paused game still saves).
    store.RetryIfDue(w.time().unscaledTime);
    // 2. The notice, while progress is not kept and the player is looking.
    if (store.State() == engine::StoreState::Ok) return;
    if (panel && !panel->ActiveInHierarchy()) return;
    engine::Vec2 screen = w.ScreenSize();
    w.DrawLabel({screen.x * kLeft, screen.y * kTop, screen.x * kWidth, screen.y * kHeight,
                 Text(store.State())});
}

}  // namespace game
