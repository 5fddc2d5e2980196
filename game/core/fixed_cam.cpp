#include "game/core/fixed_cam.h"

#include "engine/object.h"

namespace game {

void FixedCam::Awake() {
    FixedCamera = GetComponent<engine::Camera>();
    if (!FixedCamera) return;
    // 1 / aspect, taken straight from the pixels so that a screen of exactly 1.58 reads as 1.58.
    engine::Rect view = FixedCamera->PixelRect();
    aspectRatio = view.width > 0 ? view.height / view.width : 0;
    // Chosen once per scene: a later turn of the screen rescales the height only.
    width = aspectRatio > kTallRatio ? kTallWidth : kSquatWidth;
    // Also now: a tap in the scene's first frame is converted at this scale.
    FitHeight();
}

void FixedCam::Update() { FitHeight(); }

void FixedCam::FitHeight() {
    if (!FixedCamera) return;
    float aspect = FixedCamera->Aspect();
    if (aspect > 0) FixedCamera->orthographicSize = width / aspect;
}

}  // namespace game
