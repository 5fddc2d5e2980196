/*
 * Keeps one music player alive across scene changes and drives the switches, image buttons and
 * sound triggers around it. The on and off states live in the settings store, under one key for
 * music and one for sounds. A control's toggle plays its click, has MusicControl or AudioManager
 * flip the stored value, then reads the store again to pick its knob position or picture. The
 * controls look up their partners in Start, so MusicControl must have registered in Awake by then.
 */
#include "game/audio/music.h"

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/progress.h"
#include "game/core/shapes.h"

namespace game {

namespace {

// An unset key reads as 0, so music and sounds count as on until a toggle stores 1.
bool Muted(engine::World& world, const char* key) { return world.store().GetInt(key, 0) != 0; }

}  // namespace

// ---- MusicControl ----

MusicControl* MusicControl::instance = nullptr;

void MusicControl::Awake() {
    // 1. The first player registers; 2. a later one goes.
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        refused_ = true;
        world().Destroy(gameObject());
        return;
    }
    // 3.
    world().DontDestroyOnLoad(gameObject());
}

void MusicControl::Start() {
    if (refused_) return;
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) return;
    if (Muted(world(), progress::kMutedMusic))
        audioSource->Stop();
    else
        audioSource->Play();
}

void MusicControl::OnDestroy() {
    // A refused copy passes through here too; the comparison keeps it from clearing the surviving
    // player's pointer.
    if (instance == this) instance = nullptr;
}

void MusicControl::ToogleMusic() {
    engine::SettingsStore& store = world().store();
    if (store.GetInt(progress::kMutedMusic, 0) == 1) {
        store.SetInt(progress::kMutedMusic, 0);
        if (audioSource) audioSource->Play();
    } else {
        store.SetInt(progress::kMutedMusic, 1);
        if (audioSource) audioSource->Stop();
    }
}

// ---- Slide switches ----

void SlideSwitch::Start() {
    col2D = GetComponent<engine::Shape2D>();
    audioManager = world().FindObjectOfType<AudioManager>();
    musicControl = MusicControl::instance;
}

void SlideSwitch::Update() {
    GettingPos();
    // The knob moves before the tap is tested, so a new target first takes effect on the next
    // Update.
    if (PointerHits(col2D)) ToogleMusic();
}

void SlideSwitch::GettingPos() { SlideBackground(background, targetPos, kKnobSpeed); }

void SlideSwitch::Show(bool off, bool atOnce, const char* offLine, const char* onLine) {
    targetPos = off ? downPos : upPos;
    // With off true and downPos {2, 1}, the knob lands at {2, 1, 0}; without atOnce only targetPos
    // changes and Update glides the knob there.
    if (atOnce && background) background->SetLocalPosition({targetPos.x, targetPos.y, 0});
    engine::GetLog().Info(off ? offLine : onLine);
}

void MusicButton::Start() {
    // This override replaces the base Start, which must be called here or col2D and both partners
    // stay null.
    SlideSwitch::Start();
    Show(Muted(world(), Key()), true, "Start Music Off", "Start Music On");
}

void MusicButton::ToogleMusic() {
    if (audioManager) audioManager->Play("Dot");
    if (musicControl) musicControl->ToogleMusic();
    // Reads the store after the toggle; without a musicControl nothing was flipped, so the knob
    // keeps its side.
    Show(Muted(world(), Key()), false, "Button Music Off", "Button Music On");
}

const char* MusicButton::Key() const { return progress::kMutedMusic; }

void SoundButton::Start() {
    SlideSwitch::Start();
    Show(Muted(world(), Key()), true, "Start Sounds Off", "Start Sounds On");
}

void SoundButton::ToogleMusic() {
    // The click starts before the toggle changes the volumes.
    if (audioManager) audioManager->Play("Dot");
    // When unmuting, the click has started at volume 0 and this raises it to defaultVolume; when
    // muting, it is silenced.
    if (audioManager) audioManager->ToogleSound();
    Show(Muted(world(), Key()), false, "Button Sounds Off", "Button Sounds On");
}

const char* SoundButton::Key() const { return progress::kMutedGameSound; }

// ---- MusicToogle ----

void MusicToogle::Start() {
    audioManager = world().FindObjectOfType<AudioManager>();
    musicControl = MusicControl::instance;
    ShowSounds("Start Sounds Off", "Start Sounds On");
    ShowMusic("Start Music Off", "Start Music On");
}

void MusicToogle::ToogleSounds() {
    if (audioManager) audioManager->Play("ButtonClick");
    if (audioManager) audioManager->ToogleSound();
    ShowSounds("Button Sounds Off", "Button Sounds On");
}

void MusicToogle::ToogleMusic() {
    // The click follows the sounds setting, not the music's: with sounds muted its source has
    // volume 0.
    if (audioManager) audioManager->Play("ButtonClick");
    if (musicControl) musicControl->ToogleMusic();
    ShowMusic("Button Music Off", "Button Music On");
}

void MusicToogle::ShowSounds(const char* offLine, const char* onLine) {
    bool off = Muted(world(), progress::kMutedGameSound);
    if (soundsButtonImage) soundsButtonImage->sprite = off ? soundOffSprite : soundOnSprite;
    engine::GetLog().Info(off ? offLine : onLine);
}

void MusicToogle::ShowMusic(const char* offLine, const char* onLine) {
    bool off = Muted(world(), progress::kMutedMusic);
    if (musicButtonImage) musicButtonImage->sprite = off ? musicOffSprite : musicOnSprite;
    engine::GetLog().Info(off ? offLine : onLine);
}

// ---- PlaySound ----

void PlaySound::Start() { audioManager = world().FindObjectOfType<AudioManager>(); }

void PlaySound::PlayS(const std::string& name) {
    if (audioManager) audioManager->Play(name);
}

}  // namespace game
