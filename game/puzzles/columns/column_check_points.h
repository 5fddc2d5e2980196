// Column blocks: the slots that read the block standing on them, and the list of slots whose block
// names, read in order, spell the level's target string.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Object;
}

namespace game {

class AudioManager;
class ColumnBlock;

// The solved look of a column or a jar: its selection tab becomes the green solved flag before it
// rises, so a solved board does not read as every column selected. Looks only.
void ShowSolved(engine::Object* tab);

class ColumnControl;
class ColumnController;

class ColumnCheckPoint : public engine::Component {
public:
    engine::Object* block = nullptr;  // the block on this point, refreshed every frame
    int blockValue = 10;              // 10: no block, the largest value, so any block fits
    std::string blockName = "X";      // "X": no block

    void Start() override;
    void Update() override;

    // The nearest object tagged "Block" whose centre lies within √0.5 world units; at equal
    // distance the earlier in hierarchy order. Sets block, blockValue and blockName.
    engine::Object* FindClosestEnemy();
};

class ColumnCheckPoints : public engine::Component {
public:
    std::vector<ColumnCheckPoint*> blockCheckPoints;  // this object and below: the reading order
    std::vector<ColumnBlock*> columnBlocks;           // every block of the scene
    std::string completeString;                       // the string last read
    std::string targetString;                         // the string of the solved board
    bool isCompleted = false;

    void Start() override;

    // Reads the string 0.1 s from now, once every check point has seen where the blocks went.
    void CheckNames();
    // Bound to the level's restart control; does nothing once the level is solved.
    void Restart();

private:
    engine::Routine CheckBlockNames();

    std::vector<ColumnControl*> columns;
    std::vector<ColumnController*> controllers;
    AudioManager* audioManager = nullptr;
};

}  // namespace game
