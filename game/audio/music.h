// The background music player of the whole run and the controls that switch sounds and music.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class AudioSource;
class Image;
class Object;
class Shape2D;
}  // namespace engine

namespace game {

class AudioManager;

// The one music player of the run: the first scene's copy survives every scene change, so the
// music goes on; later scenes' copies remove themselves.
class MusicControl : public engine::Component {
public:
    static MusicControl* instance;
    engine::AudioSource* audioSource = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Stopping and starting again begins the tune from its start.
    void ToogleMusic();

private:
    bool refused_ = false;
};

// A slide switch: a knob that glides between on (upPos) and off (downPos), toggled by a tap.
class SlideSwitch : public engine::Component {
public:
    engine::Shape2D* col2D = nullptr;
    MusicControl* musicControl = nullptr;
    AudioManager* audioManager = nullptr;
    engine::Object* background = nullptr;  // the knob
    engine::Vec2 upPos, downPos;
    engine::Vec2 targetPos;

    static constexpr float kKnobSpeed = 5;

    void Start() override;
    void Update() override;
    virtual void ToogleMusic() = 0;
    void GetPos(engine::Vec2 target) { targetPos = target; }
    void GettingPos();

protected:
    // Moves the knob to the stored state: at once at scene start, gliding after a tap.
    void Show(bool off, bool atOnce, const char* offLine, const char* onLine);
    virtual const char* Key() const = 0;
};

class MusicButton : public SlideSwitch {
public:
    void Start() override;
    void ToogleMusic() override;

protected:
    const char* Key() const override;
};

// The sound switch (it toggles the sounds, whatever its operation is called).
class SoundButton : public SlideSwitch {
public:
    void Start() override;
    void ToogleMusic() override;

protected:
    const char* Key() const override;
};

// Two image buttons whose pictures swap between on and off.
class MusicToogle : public engine::Component {
public:
    MusicControl* musicControl = nullptr;
    AudioManager* audioManager = nullptr;
    engine::Image* soundsButtonImage = nullptr;
    engine::Image* musicButtonImage = nullptr;
    std::string soundOnSprite, soundOffSprite, musicOnSprite, musicOffSprite;

    void Start() override;
    void ToogleSounds();
    void ToogleMusic();

private:
    void ShowSounds(const char* offLine, const char* onLine);
    void ShowMusic(const char* offLine, const char* onLine);
};

class PlaySound : public engine::Component {
public:
    AudioManager* audioManager = nullptr;

    void Start() override;
    void PlayS(const std::string& name);
};

}  // namespace game
