/*
 * When a help page starts, takes the active scene's build index as the level number, builds the
 * picture's path from it and puts that picture on the Image beside the component.
 */
#include "game/helps/display_hint.h"

#include "engine/ui.h"
#include "engine/world.h"

namespace game {

namespace {

void ShowPicture(engine::Image* image, const std::string& picture) {
    // A page whose object carries no Image shows nothing.
    if (!image) return;
    image->sprite = picture;
    image->SetNativeSize();
}

}  // namespace

std::string HelpPicture(int level, const char* suffix) {
    return "BG_S_HINT/" + std::to_string(level) + suffix;
}

void DisplayHint::Start() {
    level = world().ActiveScene().buildIndex;
    hintImage = GetComponent<engine::Image>();
    ShowPicture(hintImage, HelpPicture(level, "_HINT"));
}

void DisplaySolution::Start() {
    level = world().ActiveScene().buildIndex;
    solutionImage = GetComponent<engine::Image>();
    ShowPicture(solutionImage, HelpPicture(level, "_SOLUTION"));
}

}  // namespace game
