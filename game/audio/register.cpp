/*
 * Registers the audio components with the engine's registry under string names, listing the
 * members offered as fields and the methods offered as operations. Partners such as the managers,
 * the tap shape and the music source are left out, because the components' Start methods find
 * them.
 */
#include "game/register.h"
#include "engine/audio/audio.h"
#include "engine/scene/registry.h"
#include "engine/ui.h"
#include "game/audio/audio_manager.h"
#include "game/audio/music.h"

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
    // `source` is made at scene start, never scene data.
    registry.RegisterRecord<Sound>("Sound")
        .Field("name", &Sound::name)
        .Field("clip", &Sound::clip)
        .Field("volume", &Sound::volume)
        .Field("defaultVolume", &Sound::defaultVolume)
        .Field("loop", &Sound::loop);
    // The sounds field holds the Sound records described above; instance and refused_ are not
    // listed because Awake sets them.
    registry.Register<AudioManager>("AudioManager")
        .Field("sounds", &AudioManager::sounds)
        .Op("Play", &AudioManager::Play)
        .Op("PlayOneShoted", &AudioManager::PlayOneShoted)
        .Op("Stop", &AudioManager::Stop)
        .Op("ToogleSound", &AudioManager::ToogleSound);
    // The clip, its volume and looping are the audio source's own scene data.
    registry.Register<MusicControl>("MusicControl").Op("ToogleMusic", &MusicControl::ToogleMusic);
    // The two slide switches share their fields (SlideSwitch); each is registered as itself.
    registry.Register<MusicButton>("MusicButton")
        .Field<engine::Object*>("background", &MusicButton::background)
        .Field<engine::Vec2>("upPos", &MusicButton::upPos)
        .Field<engine::Vec2>("downPos", &MusicButton::downPos)
        .Op("ToogleMusic", &MusicButton::ToogleMusic)
        .Op("GettingPos", &MusicButton::GettingPos);
    // The field types are spelled out because background, upPos and downPos are inherited: in C++
    // &SoundButton::upPos has the type of a SlideSwitch member pointer, not a SoundButton one.
    registry.Register<SoundButton>("SoundButton")
        .Field<engine::Object*>("background", &SoundButton::background)
        .Field<engine::Vec2>("upPos", &SoundButton::upPos)
        .Field<engine::Vec2>("downPos", &SoundButton::downPos)
        .Op("ToogleMusic", &SoundButton::ToogleMusic)
        .Op("GettingPos", &SoundButton::GettingPos);
    // An image left unset is skipped when the state is shown, while toggling and logging go on.
    registry.Register<MusicToogle>("MusicToogle")
        .Field("soundsButtonImage", &MusicToogle::soundsButtonImage)
        .Field("musicButtonImage", &MusicToogle::musicButtonImage)
        .Field("soundOnSprite", &MusicToogle::soundOnSprite)
        .Field("soundOffSprite", &MusicToogle::soundOffSprite)
        .Field("musicOnSprite", &MusicToogle::musicOnSprite)
        .Field("musicOffSprite", &MusicToogle::musicOffSprite)
        .Op("ToogleSounds", &MusicToogle::ToogleSounds)
        .Op("ToogleMusic", &MusicToogle::ToogleMusic);
    // PlayS takes a sound entry's name; one that matches no entry plays nothing and logs a
    // warning.
    registry.Register<PlaySound>("PlaySound").Op("PlayS", &PlaySound::PlayS);
}

}  // namespace game
