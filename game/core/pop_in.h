// A panel that enters with a short fade and scale each time it is shown: from `fromScale` of its
// own scale and fully clear to its own scale and colours over `duration` seconds, easing out.
#pragma once

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PopIn : public engine::Component {
public:
    float duration = 0.25f;  // seconds
    float fromScale = 0.85f;

    void OnEnable() override;
    void Update() override;

private:
    // The authored look, read the first time the panel is shown: what the entrance ends on.
    void Gather();
    void Apply(float k);  // 0: the entrance's first frame, 1: the authored look

    bool gathered_ = false;
    engine::Vec3 scale_{1, 1, 1};
    std::vector<std::pair<engine::Image*, float>> images_;  // and their own alpha
    std::vector<std::pair<engine::Text*, float>> texts_;
    float elapsed_ = 0;
};

}  // namespace game
