// The scene's named sounds: one audio source per table entry, played by name.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

struct Sound {
    std::string name;  // compared exactly, case included
    const engine::AudioClip* clip = nullptr;
    engine::AudioSource* source = nullptr;  // made by the manager in its first step
    float volume = 0;                       // the source's volume when it is made
    float defaultVolume = 1;                // restored whenever the sounds are on
    bool loop = false;
};

class AudioManager : public engine::Component {
public:
    std::vector<Sound> sounds;
    // The registered manager; only used to refuse a second one while it is alive.
    static AudioManager* instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Play(const std::string& name);
    // Once, at half the source's volume, over whatever the source already plays.
    void PlayOneShoted(const std::string& name);
    void Stop(const std::string& name);
    void ToogleSound();

private:
    // The first entry by that name; none writes the not-found warning.
    Sound* Find(const std::string& name);
    // Muting sets volumes, never stops: playing and looping sounds go on silently.
    void ApplyMuted(bool muted);
    bool refused_ = false;
};

}  // namespace game
