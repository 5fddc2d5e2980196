/*
 * Checks how AudioManager turns its table of sounds into audio sources, applies the stored mute
 * switch, and plays, stops and overlays sounds by name. The work falls into two steps: after the
 * load alone the sources exist with the table's own volumes, and after the next frame the stored
 * switch has been applied. Tests of the settled state go through StartScene; those that look
 * between the steps or need another table load the scene themselves. Results are read from the
 * sources, the mixer's record of played clips, the store and the log.
 */
#include "game/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/game/game_world.h"

namespace game {
namespace {

using testing::AddAudio;
using testing::GameWorld;

class AudioTest : public ::testing::Test {
protected:
    // A scene with one manager; `loopDot` makes "Dot" a looping sound.
    AudioManager* StartScene(bool loopDot = false) {
        g.Load("MainScene", [this, loopDot](engine::World& w) {
            audio = AddAudio(w);
            for (Sound& s : audio->sounds) {
                // The two volumes differ so that a test can tell which one was used: an unmuted
                // sound ends at defaultVolume, 0.6, not at 0.8.
                s.volume = 0.8f;
                s.defaultVolume = 0.6f;
                s.loop = loopDot && s.name == "Dot";
            }
        });
        // The stored switch takes effect in this frame, so callers get a manager whose volumes are
        // settled.
        g.Frame();
        return audio;
    }
    float Volume(const std::string& name) {
        for (Sound& s : audio->sounds)
            if (s.name == name) return s.source->volume;
        // No real volume is negative, so a name missing from the table fails the comparison
        // instead of passing for a muted sound.
        return -1;
    }
    GameWorld g;
    AudioManager* audio = nullptr;
};

TEST_F(AudioTest, FirstStepMakesOneSourcePerEntryFromTheTable) {
    g.world.store().SetInt("MutedGameSound", 0);
    g.Load("MainScene", [this](engine::World& w) { audio = AddAudio(w); });
    // Before the second step the sources carry the table's own volume and loop flag.
    ASSERT_EQ(audio->sounds.size(), testing::kSoundNames.size());
    // The sources sit on the manager's own object, and an extra one would be a source that no
    // entry points to.
    EXPECT_EQ(audio->gameObject()->GetComponents<engine::AudioSource>().size(),
              audio->sounds.size());
    for (Sound& s : audio->sounds) {
        ASSERT_NE(s.source, nullptr);
        EXPECT_EQ(s.source->clip, s.clip);
        EXPECT_EQ(s.source->volume, s.volume);
    }
    EXPECT_EQ(AudioManager::instance, audio);
}

struct SwitchCase {
    const char* name;
    int stored;  // -1: absent
    bool muted;
};
// Tests are listed by the case's name rather than its bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class StoredSwitch : public AudioTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StoredSwitch, SecondStepAppliesIt) {
    // For -1 the key is left unset, so that case runs on the default for a missing value.
    if (GetParam().stored >= 0) g.world.store().SetInt("MutedGameSound", GetParam().stored);
    StartScene();
    EXPECT_EQ(Volume("Dot"), GetParam().muted ? 0.0f : 0.6f);
    EXPECT_EQ(GameWorld::LogCount(GetParam().muted ? "Sounds Off" : "Sounds On"), 1);
}

// Only 1 mutes: a value the game never writes counts as on.
INSTANTIATE_TEST_SUITE_P(Table, StoredSwitch,
                         ::testing::Values(SwitchCase{"Absent", -1, false},
                                           SwitchCase{"On", 0, false}, SwitchCase{"Off", 1, true},
                                           SwitchCase{"Unexpected", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, MutingKeepsSoundsPlayingSilently) {
    // Muting has to act through the volume alone: if it stopped the source, or kept Play from
    // starting it, the loop could not be heard after the toggle.
    g.world.store().SetInt("MutedGameSound", 1);
    StartScene(/*loopDot=*/true);
    audio->Play("Dot");
    // Looping matters here: a sound played once could have ended within 30 frames, and IsPlaying
    // would then say nothing about muting.
    g.Frames(30);
    // Index 4 is Dot's place in the default table; the assert on the name ends the test if that
    // order changes.
    Sound& dot = audio->sounds[4];
    ASSERT_EQ(dot.name, "Dot");
    EXPECT_TRUE(dot.source->IsPlaying());
    EXPECT_EQ(dot.source->volume, 0);
    audio->ToogleSound();
    EXPECT_EQ(g.Store("MutedGameSound"), 0);
    EXPECT_TRUE(dot.source->IsPlaying());  // the loop started while muted is now heard
    EXPECT_EQ(dot.source->volume, 0.6f);
    audio->ToogleSound();
    EXPECT_EQ(g.Store("MutedGameSound"), 1);
    EXPECT_EQ(dot.source->volume, 0);
    // Off is logged at the start and by the second toggle, On by the first toggle.
    EXPECT_EQ(GameWorld::LogCount("Sounds Off"), 2);
    EXPECT_EQ(GameWorld::LogCount("Sounds On"), 1);
}

TEST_F(AudioTest, UnknownNameWarnsAndDoesNothing) {
    StartScene();
    // With the record cleared, the empty list below speaks only of the three calls that follow.
    g.world.mixer().ClearPlayed();
    audio->Play("dot");  // names are case-sensitive
    audio->PlayOneShoted("Bell");
    audio->Stop("Bell");
    EXPECT_TRUE(g.world.mixer().Played().empty());
    EXPECT_EQ(GameWorld::LogCount("Sound: dot not Found"), 1);
    // PlayOneShoted and Stop each warn about "Bell", which makes two.
    EXPECT_EQ(GameWorld::LogCount("Sound: Bell not Found"), 2);
    EXPECT_EQ(engine::GetLog().Lines().back().level, engine::LogLevel::Warning);
}

TEST_F(AudioTest, FirstEntryOfANameWins) {
    g.Load("MainScene", [this](engine::World& w) {
        // The entries share a name and differ in their clip, so the record of played clips shows
        // which one the lookup took.
        audio = AddAudio(w, nullptr, {"Dot", "Dot"});
        audio->sounds[1].clip = testing::TestClip("Wrong");
    });
    g.Frame();
    audio->Play("Dot");
    EXPECT_EQ(g.Played("Dot"), 1);
    EXPECT_EQ(g.Played("Wrong"), 0);
}

TEST_F(AudioTest, PlayRestartsAndOneShotsOverlap) {
    StartScene();
    Sound& tick = audio->sounds[1];
    ASSERT_EQ(tick.name, "ClockTick");
    audio->Play("ClockTick");
    audio->Play("ClockTick");
    EXPECT_EQ(g.Played("ClockTick"), 2);
    audio->Stop("ClockTick");
    EXPECT_FALSE(tick.source->IsPlaying());
    audio->PlayOneShoted("ClockTick");
    audio->PlayOneShoted("ClockTick");
    // The counts are running totals: two Plays and two one-shots make 4, and Stop adds nothing.
    EXPECT_EQ(g.Played("ClockTick"), 4);
    EXPECT_TRUE(tick.source->IsPlaying());
}

// What is heard: a second Play of a name starts the same source over (one voice, from the top);
// a one-shot plays at half the source's volume beside whatever the source plays already.
TEST_F(AudioTest, PlayStartsTheSourceOverAndAOneShotAddsAtHalfVolume) {
    StartScene();
    const size_t clipLength = testing::TestClip("Dot")->samples.size();       // 0.1 throughout
    // A 16-bit step is about 3e-5, coarser than the 1e-6 tolerance below, so the expected levels
    // start from the stored sample and not from 0.1.
    const float dot = engine::ToFloat(testing::TestClip("Dot")->samples[0]);  // 0.1 in 16 bits
    std::vector<float> out(clipLength);
    // Renders that many frames, which moves playback on by as much, and returns the last one. It
    // needs at least 1 and at most clipLength, the size of the buffer.
    auto Level = [&](size_t frames) {
        g.world.mixer().Render(out.data(), static_cast<int>(frames));
        return out[frames - 1];
    };
    audio->Play("Dot");
    EXPECT_NEAR(Level(clipLength / 2), dot * 0.6f, 1e-6f);
    audio->Play("Dot");  // halfway through: from the top again, not a second voice
    EXPECT_NEAR(Level(1), dot * 0.6f, 1e-6f);
    // 1 + (clipLength - 1) frames bring the restarted voice exactly to its end; without the
    // restart it would have run out halfway through this call.
    EXPECT_NEAR(Level(clipLength - 1), dot * 0.6f, 1e-6f);
    EXPECT_NEAR(Level(1), 0, 1e-6f);  // the one voice has ended
    audio->PlayOneShoted("Dot");
    EXPECT_NEAR(Level(1), dot * 0.6f * 0.5f, 1e-6f);
    audio->PlayOneShoted("Dot");
    audio->Play("Dot");
    // The source itself gives 1 and each one-shot 0.5, so the level is twice dot * 0.6: Play does
    // not cut off one-shots already running.
    EXPECT_NEAR(Level(1), dot * 0.6f * (1 + 0.5f + 0.5f), 1e-6f);
}

TEST_F(AudioTest, SecondManagerRemovesItsObjectWhileTheFirstIsAlive) {
    StartScene();
    engine::Object* extra = g.world.NewObject("MoreAudio");
    auto* second = extra->AddComponent<AudioManager>();
    second->sounds.push_back({"Dot", testing::TestClip("Dot"), nullptr, 1, 1, false});
    g.world.Awaken(extra);
    EXPECT_EQ(AudioManager::instance, audio);
    // The refused manager made no source for its entry. This is read before the next frame, after
    // which its object is gone.
    EXPECT_EQ(second->sounds[0].source, nullptr);
    g.Frame();
    EXPECT_EQ(g.world.FindPath("/MoreAudio"), nullptr);
    EXPECT_EQ(AudioManager::instance, audio);
}

TEST_F(AudioTest, NextScenesManagerRegistersOnceTheOldOneIsGone) {
    StartScene();
    AudioManager* first = audio;
    // The second load ends the first scene. Its manager has to give up the instance, or the new
    // one would count as a duplicate and get no sources.
    StartScene();
    EXPECT_NE(audio, first);
    EXPECT_EQ(AudioManager::instance, audio);
    EXPECT_NE(audio->sounds[0].source, nullptr);
}

}  // namespace
}  // namespace game
