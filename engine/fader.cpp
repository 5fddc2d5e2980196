#include "engine/fader.h"

#include "engine/world.h"

namespace engine {

// Dark from the first step: the frame that loads a scene is drawn before any second step runs,
// and would otherwise show the scene as authored for a frame before the fade in.
void SceneFader::Awake() { alpha_ = 1; }

void SceneFader::Start() {
    alpha_ = 1;
    fadeIn_ = StartRoutine(FadeIn());
}

void SceneFader::FadeTo(const std::string& scene) {
    if (fadingOut_) return;  // a second request while fading out would load twice
    StopRoutine(fadeIn_);
    fadingOut_ = true;
    StartRoutine(FadeOut(scene));
}

Routine SceneFader::FadeIn() {
    fading_ = true;
    for (float t = 0; t < 1;) {
        alpha_ = curve.Evaluate(1 - t);
        co_await NextFrame();
        t += speed > 0 ? world().time().unscaledDeltaTime * speed : 1;
    }
    alpha_ = 0;
    fading_ = false;
}

Routine SceneFader::FadeOut(std::string scene) {
    fading_ = true;
    float t = 0;
    if (alpha_ > 0) {
        // Pick up from the current opacity when interrupting a fade in.
        for (float probe = 0; probe < 1 && curve.Evaluate(probe) < alpha_; probe += 0.01f)
            t = probe;
    }
    while (t < 1) {
        alpha_ = curve.Evaluate(t);
        co_await NextFrame();
        t += speed > 0 ? world().time().unscaledDeltaTime * speed : 1;
    }
    alpha_ = curve.Evaluate(1);
    world().LoadScene(scene);  // an unknown scene is logged there
    // A load replaces this scene at the end of the frame, and this routine ends with it. Still
    // here a frame later: the scene was refused or failed to build, so lift the overlay again.
    co_await NextFrame();
    fadingOut_ = false;
    fadeIn_ = StartRoutine(FadeIn());
}

}  // namespace engine
