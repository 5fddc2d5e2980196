#include "game/register.h"
#include "engine/audio/audio.h"
#include "engine/scene/registry.h"
#include "game/audio/audio_manager.h"

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
    // `source` is made at scene start, never scene data.
    registry.RegisterRecord<Sound>("Sound")
        .Field("name", &Sound::name)
        .Field("clip", &Sound::clip)
        .Field("volume", &Sound::volume)
        .Field("defaultVolume", &Sound::defaultVolume)
        .Field("loop", &Sound::loop);
    registry.Register<AudioManager>("AudioManager")
        .Field("sounds", &AudioManager::sounds)
        .Op("Play", &AudioManager::Play)
        .Op("PlayOneShoted", &AudioManager::PlayOneShoted)
        .Op("Stop", &AudioManager::Stop)
        .Op("ToogleSound", &AudioManager::ToogleSound);
}

}  // namespace game
