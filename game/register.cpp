#include "game/register.h"

// The one list of subsystems and mechanisms, a line each: X(Dots) stands for
//   void RegisterDotsComponents(engine::ComponentRegistry& registry);
// defined in the folder's own register.cpp (game/puzzles/dots/register.cpp), which registers each
// of its component types with its fields and bindable operations.
#define SEASONS_SUBSYSTEMS(X) \
    X(Core)                   \
    X(Undo)                   \
    X(Audio)                  \
    X(Menus)                  \
    X(Dots)                   \
    X(Clocks)                 \
    X(Loops)                  \
    X(Numbers)                \
    X(Columns)                \
    X(Blocks)                 \
    X(Helps)                  \
    X(Input)                  \
    X(Services)

namespace game {

#define SEASONS_DECLARE(Name) void Register##Name##Components(engine::ComponentRegistry& registry);
SEASONS_SUBSYSTEMS(SEASONS_DECLARE)
#undef SEASONS_DECLARE

void RegisterGameComponents(engine::ComponentRegistry& registry) {
#define SEASONS_CALL(Name) Register##Name##Components(registry);
    SEASONS_SUBSYSTEMS(SEASONS_CALL)
#undef SEASONS_CALL
}

}  // namespace game
