// A block-puzzle level built in code: the level chrome, a SwipeBlock, and helpers that drag the
// pointer in screen pixels or from a world point, as a finger would.
#pragma once

#include <string>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/shapes.h"
#include "engine/world.h"
#include "game/puzzles/blocks/swipe_block.h"
#include "tests/game/game_world.h"

namespace game::testing {

enum class Dir { Left, Right, Up, Down };

inline engine::Vec2 Pixels(Dir d, float n) {
    switch (d) {
        case Dir::Left:
            return {-n, 0};
        case Dir::Right:
            return {n, 0};
        case Dir::Up:
            return {0, n};
        case Dir::Down:
            break;
    }
    return {0, -n};
}

class BlocksWorld : public GameWorld {
public:
    SwipeBlock* swipe = nullptr;

    // The chrome and a SwipeBlock; `board` adds the pieces. Runs the second step.
    void Start(const std::function<void(engine::World&)>& board, bool popup = false,
               const std::string& scene = "Level8") {
        Load(scene, [&](engine::World& w) {
            AddLevelChrome(w);
            if (popup) w.NewObject("Help")->SetTag("Popup");
            swipe = w.NewObject("Swipe")->AddComponent<SwipeBlock>();
            board(w);
        });
        Frame();
    }
    engine::Vec2 Screen(engine::Vec2 worldPoint) {
        return world.MainCamera()->WorldToScreenPoint(worldPoint);
    }
    // A press at a world point, a drag of 40 px over two frames, a release.
    void SwipeFrom(engine::Vec2 worldPoint, Dir d) {
        engine::Vec2 s = Screen(worldPoint);
        world.input().PressPointer(s);
        Frame();
        world.input().MovePointer(s + Pixels(d, 20));
        Frame();
        world.input().MovePointer(s + Pixels(d, 40));
        Frame();
        world.input().ReleasePointer(s + Pixels(d, 40));
        Frame();
    }
    // A swipe from a point off every piece.
    void Swipe(Dir d) { SwipeFrom({0, 8}, d); }
    // The same press and drag, still held at the end.
    void HoldSwipeFrom(engine::Vec2 worldPoint, Dir d) {
        engine::Vec2 s = Screen(worldPoint);
        world.input().PressPointer(s);
        Frame();
        world.input().MovePointer(s + Pixels(d, 20));
        Frame();
        world.input().MovePointer(s + Pixels(d, 40));
        Frame();
    }
    void Release() {
        world.input().ReleasePointer(world.input().PointerPosition());
        Frame();
    }
    // One stroke of the arrow keys: held a frame, let go a frame.
    void Key(float h, float v) {
        world.input().SetAxis("Horizontal", h);
        world.input().SetAxis("Vertical", v);
        Frame();
        world.input().SetAxis("Horizontal", 0);
        world.input().SetAxis("Vertical", 0);
        Frame();
    }
};

// An object at a world point with a tag; a unit box shape so a press can land on it.
inline engine::Object* Piece(engine::World& w, const std::string& name, engine::Vec2 at,
                             const std::string& tag, engine::Object* parent = nullptr) {
    engine::Object* o = w.NewObject(name, parent);
    o->SetTag(tag);
    o->SetLocalPosition(at);
    o->AddComponent<engine::BoxShape>()->size = {1, 1};
    return o;
}

}  // namespace game::testing
