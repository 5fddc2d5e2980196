// Rank dots: every dot must be pressed exactly its own number of times. A dot with a rank counts
// only while the dots ahead of it in the board's order are full; out of order, every count on the
// board is cleared. A press also clears the unfinished counts of the dots linked to the pressed
// one. Counts are not shown: a dot only shows that it is held (its background hidden). No sound.
#pragma once

#include <vector>

#include "engine/component.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class RankDots;

class RankDot : public engine::Component {
public:
    int maxNumber = 0;      // presses that make the dot full
    int currentNumber = 0;  // presses counted so far; one past full wraps to 0
    // 0: counted at any time; r > 0: counted only while the first r dots of the board's order are
    // full. At most the length of that order.
    int rank = 0;
    std::vector<RankDot*> otherDots;  // whose unfinished counts a press on this dot clears
    engine::Object* background = nullptr;

    void Start() override;
    void Update() override;

    void PlusNum();
    bool IsOk() const { return currentNumber == maxNumber; }
    void CheckOthers();

private:
    RankDots* rankDots = nullptr;
    engine::Shape2D* col2D = nullptr;
};

class RankDots : public engine::Component {
public:
    std::vector<RankDot*> dots;  // the board's order, set in the scene
    bool isComplete = false;

    // No scene-start step: the order is scene data.
    void Update() override;

    // The first `rank` dots of the order are full. Clears isComplete when they are not.
    bool Rank(int rank);
    // Every dot of the order is full. Clears isComplete when one is not, so a board emptied
    // after its solve can be reported again (the level controller acts only once).
    bool Completed();
    // Every count back to 0: the out-of-order press. No sound, no test of the flag.
    void Restart();
};

// A decorative point that shows a press like a dot does, counting nothing.
class RankPoint : public engine::Component {
public:
    engine::Object* background = nullptr;

    void Start() override;
    void Update() override;

private:
    RankDots* rankDots = nullptr;
    engine::Shape2D* col2D = nullptr;
};

}  // namespace game
