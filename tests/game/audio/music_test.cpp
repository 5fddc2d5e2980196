/*
 * Checks the background tune and the switches that turn music and sounds on and off. The store
 * keys MutedMusic and MutedGameSound hold the two states, with 1 for off, and MusicControl is
 * reached through a static instance that stays the same across a scene change. The tests build a
 * menu scene with a music player, step a frame so that the components start from the store, then
 * toggle by a call or a tap. They compare the store, the log, the pictures or knob, the record of
 * played clips and what is still playing.
 */
#include "game/audio/music.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/menus/menu_world.h"

namespace game {
namespace {

using testing::AddWidget;
using testing::GameWorld;

const engine::AudioClip* Tune() {
    // Built at the first call and shared by later ones; being static, it outlives the worlds whose
    // sources point to it.
    static engine::AudioClip clip{
        "Music", engine::ToSamples(std::vector<float>(engine::kSampleRate * 20, 0.1f))};
    return &clip;
}

// The source gets its clip and loop flag before MusicControl joins the object, so the control
// finds it complete whenever it looks it up.
MusicControl* AddMusic(engine::World& w) {
    engine::Object* o = w.NewObject("Music");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = Tune();
    source->loop = true;
    return o->AddComponent<MusicControl>();
}

class Music : public ::testing::Test {
protected:
    void SetUp() override { testing::AddMenuScenes(g); }
    // Loads a scene with a player and the menu base, then steps the frame after which the music
    // follows the store. A stored switch has to be set before this call to count at the start.
    void Open(const std::string& scene) {
        g.Load(scene, [this](engine::World& w) {
            music = AddMusic(w);
            ui = testing::AddMenuBase(w);
        });
        g.Frame();
    }
    // Goes through the static instance and not `music`, because the player that survives a scene
    // change need not be the one built last. An instance must exist.
    engine::AudioSource* Source() { return MusicControl::instance->audioSource; }
    GameWorld g;
    MusicControl* music = nullptr;
    engine::Object* ui = nullptr;
};

TEST_F(Music, TwoPlayersMeetingAcrossAChangeLeaveTheFirstPlayingOn) {
    Open("MainScene");
    MusicControl* first = MusicControl::instance;
    ASSERT_EQ(first, music);
    EXPECT_TRUE(Source()->IsPlaying());
    // This scene brings a player of its own, which has to give way together with its source, so
    // that one of each remains.
    g.scenes.scenes["Levels"] = [](engine::World& w) { AddMusic(w); };
    g.world.LoadScene("Levels");
    g.Frames(3);
    EXPECT_EQ(g.world.ActiveScene().name, "Levels");
    EXPECT_EQ(MusicControl::instance, first);
    EXPECT_EQ(g.world.FindObjectsOfType<MusicControl>().size(), 1u);
    EXPECT_EQ(g.world.FindObjectsOfType<engine::AudioSource>().size(), 1u);
    EXPECT_TRUE(Source()->IsPlaying());
    EXPECT_EQ(g.Played("Music"), 1);  // started once, never restarted
}

TEST_F(Music, AStoredSwitchKeepsTheMusicSilentFromTheFirstFrame) {
    g.world.store().SetInt("MutedMusic", 1);
    Open("MainScene");
    EXPECT_FALSE(Source()->IsPlaying());
    // Zero shows that the tune was never started, not that it was started and then stopped.
    EXPECT_EQ(g.Played("Music"), 0);
}

TEST_F(Music, TogglingOffAndOnStartsTheTuneAgain) {
    Open("MainScene");
    music->ToogleMusic();
    EXPECT_EQ(g.Store("MutedMusic"), 1);
    EXPECT_FALSE(Source()->IsPlaying());
    music->ToogleMusic();
    EXPECT_EQ(g.Store("MutedMusic"), 0);
    EXPECT_TRUE(Source()->IsPlaying());
    // One start comes from Open and one from the second toggle.
    EXPECT_EQ(g.Played("Music"), 2);
}

// A reset while the music is stopped: the store reads absent, so the next toggle stops it again.
TEST_F(Music, AfterAResetTheFirstToggleStopsAgain) {
    g.world.store().SetInt("MutedMusic", 1);
    Open("MainScene");
    g.world.store().DeleteAll();
    music->ToogleMusic();
    EXPECT_EQ(g.Store("MutedMusic"), 1);
    EXPECT_FALSE(Source()->IsPlaying());
}

// ---- Slide switches ----

struct SwitchCase {
    const char* name;
    // Has to be the key of the switch that `music` selects, since the test writes and reads it
    // directly.
    const char* key;
    bool music;
    // False leaves the key unset instead of writing 0, so the On cases start from a missing value.
    bool storedOff;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class Switches : public Music, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Fills the store first, then builds the switch and returns it after a frame in which it has
    // taken up its state. Capturing `sw` by reference works because Load runs the builder before
    // it returns.
    SlideSwitch* OpenSwitch(const SwitchCase& c) {
        if (c.storedOff) g.world.store().SetInt(c.key, 1);
        SlideSwitch* sw = nullptr;
        g.Load("MainScene", [&](engine::World& w) {
            music = AddMusic(w);
            ui = testing::AddMenuBase(w);
            engine::Object* o = AddWidget(w, "Switch", ui, {0, 0}, {240, 120}, true);
            knob = AddWidget(w, "Knob", o, {0, 0}, {100, 100});
            if (c.music)
                sw = o->AddComponent<MusicButton>();
            else
                sw = o->AddComponent<SoundButton>();
            sw->background = knob;
            // The knob rests at x 60 for on and at -60 for off.
            sw->upPos = {60, 0};
            sw->downPos = {-60, 0};
        });
        g.Frame();
        return sw;
    }
    engine::Object* knob = nullptr;
};

TEST_P(Switches, StartAtTheStoredStateAndFlipOnATap) {
    const SwitchCase& c = GetParam();
    SlideSwitch* sw = OpenSwitch(c);
    std::string what = c.music ? "Music" : "Sounds";
    auto off = [&](bool o) { return o ? " Off" : " On"; };
    EXPECT_EQ(GameWorld::LogCount("Start " + what + off(c.storedOff)), 1);
    // The tight tolerance after a single frame shows that the knob starts in its place and does
    // not slide there.
    EXPECT_NEAR(knob->LocalPosition().x, c.storedOff ? -60 : 60, 1e-3);

    testing::TapWidget(g, sw->gameObject());
    // For MusicOff the tap turns the music on: the store goes from 1 to 0, the log gains "Button
    // Music On" and the knob heads for x 60.
    bool nowOff = !c.storedOff;
    EXPECT_EQ(g.Store(c.key), nowOff ? 1 : 0);
    EXPECT_EQ(GameWorld::LogCount("Button " + what + off(nowOff)), 1);
    EXPECT_EQ(sw->targetPos, nowOff ? testing::V(-60, 0) : testing::V(60, 0));
    // Counted in all four cases, even with the sounds off, because the record lists what was
    // started and not what can be heard.
    EXPECT_EQ(g.Played("Dot"), 1);
    g.Seconds(2);
    // The knob slides after a tap, so the check waits two seconds and allows half a unit of
    // remaining distance.
    EXPECT_NEAR(knob->LocalPosition().x, nowOff ? -60 : 60, 0.5f);
    if (c.music && !nowOff) {  // the click starts before the toggle starts the tune
        const auto& played = g.world.mixer().Played();
        auto dot = std::find(played.begin(), played.end(), "Dot");
        // Searching from Dot onwards proves the order. If Dot were missing, the search would begin
        // at the end and fail as well.
        EXPECT_NE(std::find(dot, played.end(), "Music"), played.end());
    }
    if (c.music) {
        EXPECT_EQ(Source()->IsPlaying(), !nowOff);
    } else {
        auto* audio = g.world.FindObjectOfType<AudioManager>();
        // The whole table has to follow the switch, not only the sound of the tap; the name tells
        // which entry failed.
        for (const Sound& s : audio->sounds) EXPECT_EQ(s.source->volume, nowOff ? 0 : 1) << s.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Switches,
                         ::testing::Values(SwitchCase{"SoundsOn", "MutedGameSound", false, false},
                                           SwitchCase{"SoundsOff", "MutedGameSound", false, true},
                                           SwitchCase{"MusicOn", "MutedMusic", true, false},
                                           SwitchCase{"MusicOff", "MutedMusic", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The interface gives a press to the topmost button: a shown question's screen over a switch
// takes the tap, and the switch stays.
TEST_F(Music, ASwitchUnderAShownDialogTakesNoTap) {
    g.Load("MainScene", [this](engine::World& w) {
        music = AddMusic(w);
        ui = testing::AddMenuBase(w);
        engine::Object* o = AddWidget(w, "Switch", ui, {0, 0}, {240, 120}, true);
        o->AddComponent<SoundButton>()->background = AddWidget(w, "Knob", o, {0, 0}, {100, 100});
    });
    g.Frame();
    auto* sw = g.world.FindObjectOfType<SoundButton>();
    // Created after the switch under the same parent, the dialog lies above it, and its
    // full-screen button catches the press.
    engine::Object* dialog = g.world.CreateObject("Dialog", ui);
    dialog->AddComponent<engine::UIRect>()->size = {1080, 1920};
    dialog->AddComponent<engine::Button>();
    testing::TapWidget(g, sw->gameObject());
    // -1 stands for a missing key, so the covered switch has written nothing.
    EXPECT_EQ(g.Store("MutedGameSound"), -1);
    dialog->SetActive(false);
    testing::TapWidget(g, sw->gameObject());
    EXPECT_EQ(g.Store("MutedGameSound"), 1);
}

// Sounds start off and music, with nothing stored, starts on. The two flips therefore run in
// opposite directions, and a mix-up of keys or pictures would show.
TEST_F(Music, ThePictureSwitchesShowAndFlipBothStates) {
    g.world.store().SetInt("MutedGameSound", 1);
    MusicToogle* panel = nullptr;
    g.Load("MainScene", [&](engine::World& w) {
        music = AddMusic(w);
        ui = testing::AddMenuBase(w);
        panel = ui->AddComponent<MusicToogle>();
        panel->soundsButtonImage =
            AddWidget(w, "Sounds", ui, {0, 0}, {100, 100})->GetComponent<engine::Image>();
        panel->musicButtonImage =
            AddWidget(w, "Music", ui, {0, 0}, {100, 100})->GetComponent<engine::Image>();
        panel->soundOnSprite = "UI/sound_on";
        panel->soundOffSprite = "UI/sound_off";
        panel->musicOnSprite = "UI/music_on";
        panel->musicOffSprite = "UI/music_off";
    });
    g.Frame();
    EXPECT_EQ(panel->soundsButtonImage->sprite, "UI/sound_off");
    EXPECT_EQ(panel->musicButtonImage->sprite, "UI/music_on");
    EXPECT_EQ(GameWorld::LogCount("Start Sounds Off"), 1);
    EXPECT_EQ(GameWorld::LogCount("Start Music On"), 1);
    panel->ToogleSounds();
    panel->ToogleMusic();
    EXPECT_EQ(panel->soundsButtonImage->sprite, "UI/sound_on");
    EXPECT_EQ(panel->musicButtonImage->sprite, "UI/music_off");
    EXPECT_EQ(GameWorld::LogCount("Button Sounds On"), 1);
    EXPECT_EQ(GameWorld::LogCount("Button Music Off"), 1);
    // Both toggles click, including the first, which is pressed while the sounds are still muted.
    EXPECT_EQ(g.Played("ButtonClick"), 2);
    EXPECT_FALSE(Source()->IsPlaying());
}

TEST_F(Music, PlaySoundPlaysTheBoundName) {
    Open("MainScene");
    auto* play = ui->AddComponent<PlaySound>();
    // The component joins a scene that is already running, so it gets a frame to start before it
    // is used.
    g.Frame();
    play->PlayS("Complete");
    EXPECT_EQ(g.Played("Complete"), 1);
}

}  // namespace
}  // namespace game
