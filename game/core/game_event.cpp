#include "game/core/game_event.h"

#include <algorithm>

namespace game {

std::map<std::string, std::unique_ptr<GameEvent>>& GameEvent::Assets() {
    static std::map<std::string, std::unique_ptr<GameEvent>> assets;
    return assets;
}

GameEvent* GameEvent::Named(const std::string& name) {
    auto& slot = Assets()[name];
    if (!slot) {
        slot = std::make_unique<GameEvent>();
        slot->name_ = name;
    }
    return slot.get();
}

void GameEvent::Raise() {
    for (size_t i = eventListeners.size(); i-- > 0;) {
        // A response may unregister listeners; the index is checked against the list each time.
        if (i >= eventListeners.size()) continue;
        eventListeners[i]->OnEventRaised();
    }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (std::find(eventListeners.begin(), eventListeners.end(), listener) == eventListeners.end())
        eventListeners.push_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    auto it = std::find(eventListeners.begin(), eventListeners.end(), listener);
    if (it != eventListeners.end()) eventListeners.erase(it);
}

void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(this);
}

// The asset outlives the scene: a listener that ends while shown must not stay in its list.
void GameEventListener::OnDestroy() {
    if (Event) Event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised() { Response.Invoke(world()); }

}  // namespace game
