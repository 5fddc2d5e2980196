#include "game/core/game_event.h"

#include <gtest/gtest.h>

#include "game/core/scene_event.h"
#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

TEST(GameEvent, RaisedToShownListenersFromTheLastRegisteredToTheFirst) {
    GameWorld g;
    GameEvent* event = GameEvent::Named("TestRaiseOrder");
    std::vector<std::string> order;
    std::vector<engine::Object*> objects;
    g.Load("MainScene", [&](engine::World& w) {
        for (const char* name : {"A", "B", "C", "D"}) {
            engine::Object* o = w.NewObject(name);
            auto* l = o->AddComponent<GameEventListener>();
            l->Event = event;
            l->Response.Add([&order, name] { order.push_back(name); });
            objects.push_back(o);
        }
    });
    ASSERT_EQ(event->eventListeners.size(), 4u);
    objects[1]->SetActive(false);  // B leaves the list
    event->Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"D", "C", "A"}));

    objects[1]->SetActive(true);  // back at the end of the list
    order.clear();
    event->Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "C", "A"}));

    // Registering twice keeps one entry; the scene's end empties the list.
    event->RegisterListener(event->eventListeners.front());
    EXPECT_EQ(event->eventListeners.size(), 4u);
    g.scenes.scenes["Level1"] = [](engine::World&) {};
    g.world.LoadScene("Level1");
    g.Frame();
    EXPECT_TRUE(event->eventListeners.empty());
}

// Listeners A, B and C of `event` in a loaded scene, each answering with its name into `order`.
std::vector<GameEventListener*> ThreeListeners(GameWorld& g, GameEvent* event,
                                               std::vector<std::string>& order) {
    std::vector<GameEventListener*> ls;
    g.Load("MainScene", [&](engine::World& w) {
        for (const char* name : {"A", "B", "C"}) {
            auto* l = w.NewObject(name)->AddComponent<GameEventListener>();
            l->Event = event;
            ls.push_back(l);
        }
    });
    for (GameEventListener* l : ls)
        l->Response.Add([&order, name = l->gameObject()->Name()] { order.push_back(name); });
    return ls;
}

TEST(GameEvent, AResponseThatUnregistersListenersSkipsNoneStillRegistered) {
    GameWorld g;
    GameEvent* event = GameEvent::Named("TestUnregisterDuringRaise");
    std::vector<std::string> order;
    std::vector<GameEventListener*> ls = ThreeListeners(g, event, order);
    ls[2]->Response.Add([&] {
        ls[2]->gameObject()->SetActive(false);
        ls[1]->gameObject()->SetActive(false);
    });
    event->Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A"}));
}

// A response that hides a listener raised later (one earlier in the list) shifts the list under
// the raise: each listener still runs once, and the hidden one not at all.
TEST(GameEvent, AResponseThatUnregistersAnEarlierListenerRunsNoneTwice) {
    GameWorld g;
    GameEvent* event = GameEvent::Named("TestUnregisterEarlierDuringRaise");
    std::vector<std::string> order;
    std::vector<GameEventListener*> ls = ThreeListeners(g, event, order);
    ls[2]->Response.Add([&] { ls[0]->gameObject()->SetActive(false); });
    event->Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B"}));
}

TEST(SceneEvent, SendsItsEventWhenTheSceneStarts) {
    GameWorld g;
    g.Load("MainScene", [](engine::World& w) {
        w.NewObject("Event")->AddComponent<SceneEvent>()->eventName = "MenuOpened";
    });
    EXPECT_TRUE(GameWorld::Events().empty());
    g.Frame();
    EXPECT_EQ(GameWorld::Events(), (std::vector<std::string>{"engine MenuOpened"}));
}

}  // namespace
}  // namespace game
