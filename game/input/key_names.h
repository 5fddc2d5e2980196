// The names of the keys that play a level without a pointer, as the front ends hand them to the
// world's input (engine/input.h). The arrows also still drive the raw axes, which the block
// puzzles read as swipes.
#pragma once

namespace game::keys {

inline constexpr const char* kLeft = "Left";
inline constexpr const char* kRight = "Right";
inline constexpr const char* kUp = "Up";
inline constexpr const char* kDown = "Down";
inline constexpr const char* kSpace = "Space";
inline constexpr const char* kEnter = "Enter";
inline constexpr const char* kTab = "Tab";
// Tab with Shift held: the same ring the other way. The plain "Tab" comes with it.
inline constexpr const char* kTabBack = "Shift+Tab";
// A dial or hand one snap position clockwise, or back.
inline constexpr const char* kTurnOn = "E";
inline constexpr const char* kTurnBack = "Q";
// Either opens the controls card ("?" is the character, whatever the layout puts it on).
inline constexpr const char* kHelp = "F1";
inline constexpr const char* kQuestion = "?";
inline constexpr const char* kBack = "back";

}  // namespace game::keys
