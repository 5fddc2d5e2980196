// Water columns: columns of stacked water units; a tap selects a source, a tap on another column
// pours into it as much as fits. Solved when a target column holds its target volume.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace engine {
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;
class WaterColumns;

// A column's volume is its number of units, its children: the column's object has no others.
class WaterColumn : public engine::Component {
public:
    engine::Template blockTemplate;        // one water unit
    int startVolume = 0;                   // units made at scene start and by a restart
    int maxVolume = 0;                     // capacity
    int currentVolume = 0;                 // units at the last count
    int emptyVolume = 0;                   // maxVolume - currentVolume at the last count
    bool isTargetObject = false;           // takes part in the completion test
    int targetValue = 0;                   // the volume that solves the level
    float startPos = 0;                    // world y of the bottom unit
    float blockStep = 1;                   // world units from one unit to the next above
    float blockStartPos = 0;               // world y of the next unit made; startPos when rebuilt
    bool isActive = false;                 // selected: the source of the next pour
    engine::Object* background = nullptr;  // not a child: the children are the units
    engine::Vec2 upPos;                    // the background's local point while not selected
    engine::Vec2 downPos;                  // ... while selected, and on every column once solved

    void Start() override;
    void Update() override;

    void CreateBlock(int volume);
    // Removes the units at indices value - 1 down to 0 (as many as there are).
    void DeleteBlock(int value);
    void DeleteAllBlock();
    void CalculateVolumes();
    void SetActiveColon();
    void GettingPos();
    void GetPos(engine::Vec2 target) { targetPos = target; }
    void ResetColumn();
    void DisactiveButton();
    // An undo put the counts back: the units are made again to `currentVolume`, and the
    // background aims at the end the selection shows.
    void OnStateRestored() override;

private:
    friend class WaterColumns;
    // The units that make the volume: children not being removed at the end of this frame.
    std::vector<engine::Object*> Units() const;
    engine::Routine LevelComplete();

    engine::Vec2 targetPos;
    WaterColumns* waterColumns = nullptr;
    std::vector<WaterColumn*> waterColumn;  // every column of the scene
    engine::Shape2D* col2D = nullptr;
    AudioManager* audioManager = nullptr;
};

class WaterColumns : public engine::Component {
public:
    std::vector<WaterColumn*> waterButtons;  // this object and below, in hierarchy order
    WaterColumn* activeButton = nullptr;     // the source of a pour
    WaterColumn* targetButton = nullptr;     // the column poured into
    int activeBlockValue = 0;                // the source's volume when selected; 0 with none
    int emptyValue = 0;                      // the target's free room when the pour was asked
    bool isAnyActiveColon = false;
    bool isComplete = false;

    void Start() override;
    void Update() override { IsAllColumnActive(); }

    void Calculate();
    void DisactiveColons();
    void IsAllColumnActive();
    // Bound to the level's restart control; does nothing once the level is solved.
    void RestartGame();
    void ResetColumns();
    void DeleteBlocks(int value);

private:
    engine::Routine IResetColumns();
};

}  // namespace game
