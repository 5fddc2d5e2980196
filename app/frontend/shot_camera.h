// The front end's software renderer as a play script's camera (`shot` lines), so that the
// harness, which draws nothing itself, checks the pixels a player would see.
#pragma once

#include <string>

#include "app/harness/shots.h"

namespace frontend {

// Pictures `width` x `height`; written to `folder` as NAME.png when it is not empty.
harness::ShotCamera ScriptCamera(int width, int height, std::string folder);

}  // namespace frontend
