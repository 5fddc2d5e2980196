#include "game/core/shortcuts.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace game {

void KeyShortcut::Update() {
    engine::World& w = world();
    if (!w.input().KeyDown(key) || BlockedByPopup()) return;
    for (const std::string& other : unless)
        if (w.input().KeyDown(other)) return;
    if (w.input().TakeKeyDown(key)) onKey.Invoke(w);
}

bool KeyShortcut::BlockedByPopup() const {
    // The popup on top takes the keys: the one on the highest canvas, then the last drawn (a
    // popup inside another comes after it).
    engine::Object* top = nullptr;
    int topOrder = 0;
    for (engine::Object* popup : world().FindGameObjectsWithTag("Popup")) {
        auto* canvas = popup->GetComponentInParent<engine::Canvas>();
        int order = canvas ? canvas->sortingOrder : 0;
        if (!top || order >= topOrder) {
            top = popup;
            topOrder = order;
        }
    }
    if (!top) return false;
    for (engine::Object* o = gameObject(); o; o = o->Parent())
        if (o == top) return false;
    return true;
}

void QuitConfirm::Show() { gameObject()->SetActive(true); }

void QuitConfirm::Hide() { gameObject()->SetActive(false); }

void QuitConfirm::Quit() { world().Quit(); }

}  // namespace game
