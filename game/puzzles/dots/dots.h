// Dots: tapping a dot switches its own fixed set of dots; the level is solved when all are on.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class Dots;

class Dot : public engine::Component {
public:
    // The switch set, walked in order: a dot listed twice is switched twice. It may leave out the
    // tapped dot itself.
    std::vector<engine::Object*> dots;
    engine::Object* background = nullptr;
    engine::Vec2 targetUp;    // the background's local point while off
    engine::Vec2 targetDown;  // ... and while on
    float timer = 2;          // speed of the background's glide, per second
    bool isActive = false;    // on; every dot starts off, whatever the scene says
    Dots* dotsControl = nullptr;

    void Start() override;
    void Update() override;

    void SetActiveDots();
    void BackgroundControl(engine::Vec2 target);

private:
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
};

class Dots : public engine::Component {
public:
    std::vector<Dot*> dots;  // every dot of the scene, gathered at scene start

    void Start() override;
    void Update() override;

    bool IsComplete() const;
    // Bound to the level's restart control; does nothing once the level is solved.
    void Restart();

private:
    bool completed = false;
    AudioManager* audioManager = nullptr;
};

}  // namespace game
