/*
 * Gives each table entry its own audio source, then plays, stops or mutes those sources by entry
 * name. Awake must come first, because it makes the sources the other methods work on. Start
 * applies the stored mute setting, and ToogleSound flips that setting and the live volumes
 * together.
 */
#include "game/audio/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "game/core/progress.h"

namespace game {

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
    if (instance && instance != this) {
        refused_ = true;
        engine::GetLog().Warning("AudioManager: another manager is registered; removing " +
                                 gameObject()->Path());
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    for (Sound& s : sounds) {
        engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
        source->clip = s.clip;
        source->volume = s.volume;
        source->loop = s.loop;
        s.source = source;
    }
}

void AudioManager::Start() {
    if (refused_) return;
    // A missing key reads as 0, so sounds begin on. Either way this replaces the volume set in
    // Awake: with defaultVolume 0.8 the source gets 0.8, or 0 when muted.
    ApplyMuted(world().store().GetInt(progress::kMutedGameSound, 0) == 1);
}

void AudioManager::OnDestroy() {
    // A refused manager is destroyed too, and must not clear the registered one's pointer.
    if (instance == this) instance = nullptr;
}

Sound* AudioManager::Find(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    engine::GetLog().Warning("Sound: " + name + " not Found");
    return nullptr;
}

void AudioManager::Play(const std::string& name) {
    Sound* s = Find(name);
    if (s && s->source) s->source->Play();
}

void AudioManager::PlayOneShoted(const std::string& name) {
    Sound* s = Find(name);
    if (s && s->source) s->source->PlayOneShot(s->clip, 0.5f);
}

void AudioManager::Stop(const std::string& name) {
    Sound* s = Find(name);
    if (s && s->source) s->source->Stop();
}

void AudioManager::ToogleSound() {
    engine::SettingsStore& store = world().store();
    bool muted = store.GetInt(progress::kMutedGameSound, 0) == 1;
    // With 0 stored, muted is false: 1 is written and ApplyMuted(true) zeroes the volumes.
    store.SetInt(progress::kMutedGameSound, muted ? 0 : 1);
    ApplyMuted(!muted);
}

void AudioManager::ApplyMuted(bool muted) {
    for (Sound& s : sounds)
        if (s.source) s.source->volume = muted ? 0.0f : s.defaultVolume;
    engine::GetLog().Info(muted ? "Sounds Off" : "Sounds On");
}

}  // namespace game
