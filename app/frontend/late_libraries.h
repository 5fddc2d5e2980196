// The libraries of pictures and texts (SDL_image, SDL_ttf, fontconfig) are opened on first use
// rather than at launch (late_libraries.cpp). A front-end file that calls a function of theirs
// not yet listed there fails to link, naming it: add its line there.
#pragma once

namespace frontend {

// Opens the three now, once a process, from any thread: the window does it on a worker while SDL
// starts, so that the first frame's pictures and texts do not wait for the loader.
void OpenLateLibraries();

}  // namespace frontend
