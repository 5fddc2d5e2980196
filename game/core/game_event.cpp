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
    // A response may hide listeners, which shifts the list under an index: go through the list as
    // the raise found it, and skip any listener that has left it since.
    const std::vector<GameEventListener*> raised = eventListeners;
    for (size_t i = raised.size(); i-- > 0;) {
        if (std::find(eventListeners.begin(), eventListeners.end(), raised[i]) ==
            eventListeners.end())
            continue;
        raised[i]->OnEventRaised();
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
