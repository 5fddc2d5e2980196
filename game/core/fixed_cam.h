// Keeps the camera's visible world width fixed: 56 units across a tall screen, 76 across a squat
// one, so every level shares one world scale whatever the phone.
#pragma once

#include "engine/camera.h"
#include "engine/component.h"

namespace game {

class FixedCam : public engine::Component {
public:
    engine::Camera* FixedCamera = nullptr;  // the camera on the same object, taken at scene start
    float width = 28;                       // half the visible world width, in world units
    float aspectRatio = 0;                  // screen height / width at scene start

    // Screens taller than this (height / width) show 2 * kTallWidth units across.
    static constexpr float kTallRatio = 1.58f;
    static constexpr float kTallWidth = 28;
    static constexpr float kSquatWidth = 38;

    void Awake() override;
    void Update() override;

private:
    void FitHeight();
};

}  // namespace game
