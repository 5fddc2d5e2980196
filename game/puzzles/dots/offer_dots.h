// Offer dots: every dot carries two contents, and the dots are switched on in a chain like
// dominoes: each tapped dot must share a content with the pair of the dot switched on before it.
// Any other tap switches every dot off.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/core/restored.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class OfferDots;

class OfferDot : public engine::Component {
public:
    std::string firstContent;
    std::string secondContent;
    bool isActive = false;
    engine::Object* background = nullptr;
    engine::Vec2 upPos;    // the background's local point while off
    engine::Vec2 downPos;  // ... and while on
    engine::Vec2 targetPos;

    void Start() override;
    void Update() override;

    // The active content holds one of this dot's contents. A substring test on the joined pair,
    // so an empty content matches anything and "BC" matches the pair "AB" + "CD".
    bool IsContain() const;
    // A tap while a chain is under way: the dot joins it, or the board resets with "Wrong".
    void ChechDot();
    void GettingPos();
    // An undo put the board back: the glide aims at the end the background stands at.
    void OnStateRestored() override { targetPos = NearerEnd(background, upPos, downPos); }
    void GetPos(engine::Vec2 target) { targetPos = target; }

private:
    static constexpr float kSlideSpeed = 4;  // per second

    std::string Pair() const { return firstContent + secondContent; }

    OfferDots* offerDots = nullptr;
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
};

class OfferDots : public engine::Component {
public:
    std::vector<OfferDot*> dots;  // every offer dot of the scene
    // The joined contents of the dot switched on last; empty while no chain is under way.
    std::string activeContent;
    bool complete = false;

    void Start() override;
    void Update() override;

    bool IsComplete() const;
    void DisActiveDots();
    // Bound to the level's restart control; does nothing once the level is solved.
    void Restart();

private:
    AudioManager* audioManager = nullptr;
};

}  // namespace game
