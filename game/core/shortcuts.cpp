#include "game/core/shortcuts.h"

#include "engine/object.h"
#include "engine/world.h"

namespace game {

void KeyShortcut::Update() {
    engine::World& w = world();
    if (!w.input().KeyDown(key) || BlockedByPopup()) return;
    if (w.input().TakeKeyDown(key)) onKey.Invoke(w);
}

bool KeyShortcut::BlockedByPopup() const {
    for (engine::Object* popup : world().FindGameObjectsWithTag("Popup")) {
        bool inside = false;
        for (engine::Object* o = gameObject(); o && !inside; o = o->Parent()) inside = o == popup;
        if (!inside) return true;
    }
    return false;
}

void QuitConfirm::Show() { gameObject()->SetActive(true); }

void QuitConfirm::Hide() { gameObject()->SetActive(false); }

void QuitConfirm::Quit() { world().Quit(); }

}  // namespace game
