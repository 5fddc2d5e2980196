// The scene fader: FadeTo(scene) raises a full-screen dark grey overlay (33/255 grey) from
// transparent to opaque over 1 / `speed` seconds, its opacity following `curve`, then loads the
// scene; when its own scene starts it runs the same fade backwards. Fades run on unscaled time, so
// a paused game still changes scenes.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class SceneFader : public Component {
public:
    float speed = 1;  // fades per second
    Curve curve = Curve::EaseInOut();
    Color overlay{33 / 255.0f, 33 / 255.0f, 33 / 255.0f, 1};

    void Awake() override;
    void Start() override;
    void FadeTo(const std::string& scene);
    bool IsFading() const { return fading_; }
    // The overlay's current opacity, 0 to 1 (the renderer draws it over everything).
    float Alpha() const { return alpha_; }

private:
    Routine FadeIn();
    Routine FadeOut(std::string scene);
    float alpha_ = 0;
    bool fading_ = false;
    bool fadingOut_ = false;
    RoutineHandle fadeIn_;
};

}  // namespace engine
