#include "game/helps/hint_controller.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"

namespace game {

void HintController::Start() { audioManager = world().FindObjectOfType<AudioManager>(); }

void HintController::OpenHintPanel() {
    if (selectHintPanel) selectHintPanel->SetActive(true);
    // The button may be pressed before this component's second step has run.
    if (!audioManager) audioManager = world().FindObjectOfType<AudioManager>();
    if (audioManager) audioManager->Play("ButtonClick");
}

}  // namespace game
