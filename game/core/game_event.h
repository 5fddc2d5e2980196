// A scene-independent event channel: an asset that raises the event, and listeners in scenes that
// run their bound response while they are shown.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/component.h"
#include "engine/scene/fields.h"

namespace game {

class GameEventListener;

// An event asset. Assets live for the whole run, named in scene files by their name.
class GameEvent {
public:
    // The registered listeners, in registration order.
    std::vector<GameEventListener*> eventListeners;

    // Runs the listeners' responses from the last registered to the first, each once; a listener
    // that a response hides before its turn is not run.
    void Raise();
    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);

    // The asset of that name, made on first use.
    static GameEvent* Named(const std::string& name);
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    static std::map<std::string, std::unique_ptr<GameEvent>>& Assets();
};

class GameEventListener : public engine::Component {
public:
    GameEvent* Event = nullptr;
    engine::ActionList Response;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnEventRaised();
};

}  // namespace game

namespace engine {

// A GameEvent field names the asset.
template <>
struct FieldCodec<game::GameEvent*> {
    static bool Read(const nlohmann::json& v, game::GameEvent*& out, LoadContext& ctx) {
        std::string name;
        if (!FieldCodec<std::string>::Read(v, name, ctx)) return false;
        if (name.empty()) return ctx.Fail("an event asset needs a name");
        out = game::GameEvent::Named(name);
        return true;
    }
};

}  // namespace engine
