/*
 * Exercises the sound code from the mixer down to the files it plays, plus the bounded records of
 * the mixer and the log. The playback tests build clips whose sample values are known, start them
 * through an AudioSource and read the mix back. Rendering and advancing both move the cursors, so
 * an expected number depends on the calls made earlier in the same test. Recipe and WAV tests
 * compare decoded samples, or check the error text while the caller's clip stays as it was.
 * Resource tests first write real files into a scratch folder.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recipe.h"
#include "engine/audio/wav.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Clips hold 16-bit samples: a level read back is within half a step of what was asked for, and a
// mix of a few such is within a step.
constexpr float kStep = 1 / kFullScale;

// A flat level adds the same amount wherever the cursor stands, so one rendered frame shows which
// voices sound and at what volume.
AudioClip ConstantClip(const std::string& name, size_t length, float value) {
    return AudioClip{name, ToSamples(std::vector<float>(length, value))};
}

// sample i is i / 10000, so a rendered value tells where the cursor stands.
AudioClip RampClip(const std::string& name, size_t length) {
    AudioClip clip{name, {}};
    // Neighbouring samples differ by 0.0001, about three 16-bit steps, so a tolerance of kStep
    // still tells one cursor position from the next. The clips here have at most 1000 samples and
    // so stay below 0.1.
    for (size_t i = 0; i < length; ++i)
        clip.samples.push_back(ToSample(static_cast<float>(i) / 10000));
    return clip;
}

std::vector<float> Render(Mixer& mixer, int frames) {
    // Prefilled with a level far outside the mix, so a frame the mixer leaves unwritten fails a
    // comparison with silence instead of passing as zero.
    std::vector<float> out(static_cast<size_t>(frames), -7.0f);
    mixer.Render(out.data(), frames);
    return out;
}

// Level and text must match on the same line. The log is shared by the whole process, so a test
// clears it first when it needs to know that the message is new.
bool LogHas(LogLevel level, const std::string& part) {
    for (const LogLine& line : GetLog().Lines())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The fields are set before the source is attached, because a playOnAwake source is expected
    // to be playing as soon as this returns. The speaker takes ownership; the returned pointer is
    // only for access.
    AudioSource* AddSource(const AudioClip* clip, bool loop = false, bool playOnAwake = false) {
        auto source = std::make_unique<AudioSource>();
        source->clip = clip;
        source->loop = loop;
        source->playOnAwake = playOnAwake;
        return static_cast<AudioSource*>(speaker->AddComponent(std::move(source)));
    }

    // Must stay above `speaker`, whose initialiser uses it: members are initialised in the order
    // they are declared.
    World world;
    Object* speaker = world.CreateObject("Speaker");
};

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayRestartsOnlyTheMainVoice) {
    AudioClip ramp = RampClip("Ramp", 1000);
    AudioClip ding = ConstantClip("Ding", 500, 0.2f);
    AudioSource* source = AddSource(&ramp);
    source->Play();
    // Plays samples 0 to 299, so the single frame rendered next is sample 300, or 300 / 10000 =
    // 0.03, and leaves the cursor at 301.
    Render(world.mixer(), 300);
    EXPECT_NEAR(Render(world.mixer(), 1)[0], 0.0300f, kStep);

    source->PlayOneShot(&ding, 0.5f);
    source->PlayOneShot(&ding, 0.5f);
    // Main voice at sample 301, plus two one-shots at 0.2 × 0.5 each.
    EXPECT_NEAR(Render(world.mixer(), 1)[0], 0.0301f + 0.2f, kStep);

    source->Play();  // back to sample 0; the one-shots carry on
    EXPECT_NEAR(Render(world.mixer(), 1)[0], 0.0f + 0.2f, kStep);
    EXPECT_TRUE(source->IsPlaying());

    // The record lists starts in order, so the restart adds a second "Ramp" and the two
    // overlapping one-shots have an entry each.
    EXPECT_EQ(world.mixer().Played(), (std::vector<std::string>{"Ramp", "Ding", "Ding", "Ramp"}));

    // The one-shots are only two samples into their 500, so the silence below shows that Stop ends
    // them along with the main voice.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Render(world.mixer(), 4), std::vector<float>(4, 0.0f));
}

TEST_F(AudioSourceTest, SilentLoopKeepsPlayingAndHearsLaterVolumeChanges) {
    AudioClip ramp = RampClip("Loop", 100);
    AudioClip ding = ConstantClip("Ding", 10000, 0.4f);
    AudioSource* source = AddSource(&ramp, /*loop=*/true);
    source->volume = 0;
    source->Play();
    source->PlayOneShot(&ding, 0.5f);

    std::vector<float> silent = Render(world.mixer(), 250);
    // Compared with exactly 0: a volume of 0 must leave no residue, so no tolerance is given.
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0; }));
    EXPECT_TRUE(source->IsPlaying());
    world.mixer().Advance(1000);  // no device: the cursor still moves
    EXPECT_TRUE(source->IsPlaying());

    // 1250 samples in, the 100-sample loop stands at sample 50; the one-shot hears the change too.
    source->volume = 0.5f;
    EXPECT_NEAR(Render(world.mixer(), 1)[0], 0.5f * (0.0050f + 0.4f * 0.5f), kStep);
    source->volume = 1;
    // The loop is now at sample 51, hence 0.0051. The one-shot is at sample 1251 of 10000 and
    // still adds its 0.4 × 0.5 = 0.2.
    EXPECT_NEAR(Render(world.mixer(), 1)[0], 0.0051f + 0.4f * 0.5f, kStep);
}

// A clip still being made on a worker: a device hears nothing of it and its cursor waits; without a
// device it lasts its known length and never waits for its samples.
TEST_F(AudioSourceTest, APendingClipIsHeardWhenMadeAndAdvancesUnheardByItsLength) {
    std::promise<void> made;
    AudioClip clip{"Slow", {}};
    // No samples, a frame count and an unfulfilled future together stand for a clip in the making.
    // Its length has to come from pendingFrames, since the sample list is still empty.
    clip.pendingFrames = 100;
    clip.pending = made.get_future().share();
    EXPECT_FLOAT_EQ(clip.Length(), 100.0f / kSampleRate);
    AudioSource* heard = AddSource(&clip);
    heard->Play();
    // These 60 frames must not move the cursor. Had they done so, the first frame after completion
    // would be sample 60, or 0.0060, instead of 0.
    EXPECT_EQ(Render(world.mixer(), 60), std::vector<float>(60, 0.0f));
    EXPECT_TRUE(heard->IsPlaying());

    // The samples go in before the promise is fulfilled, since the future is what tells a reader
    // that they may be used.
    clip.samples = RampClip("Slow", 100).samples;  // what the worker makes
    made.set_value();
    EXPECT_NEAR(Render(world.mixer(), 1)[0], 0.0f, kStep);  // from its first sample
    EXPECT_NEAR(Render(world.mixer(), 1)[0], 0.0001f, kStep);

    std::promise<void> never;
    AudioClip unmade{"Unmade", {}};
    unmade.pendingFrames = 100;
    unmade.pending = never.get_future().share();
    heard->Stop();
    heard->clip = &unmade;
    heard->Play();
    // Advancing counts against pendingFrames: 99 of the 100 leave the voice alive and one more
    // ends it, though the future is still open.
    world.mixer().Advance(99);
    EXPECT_TRUE(heard->IsPlaying());
    world.mixer().Advance(1);
    EXPECT_FALSE(heard->IsPlaying());
    // A promise destroyed unfulfilled leaves a broken_promise error in its future, so it is
    // completed before the locals go.
    never.set_value();
}

// Where nothing listens, a recipe is checked and timed at once but made only when first heard:
// advancing without a device never makes it; a device's first mix of it (or a reader) does, and
// the samples are those an eager load makes.
TEST_F(AudioSourceTest, ARecipeMadeWhenHeardIsMadeByItsFirstMixOnly) {
    testsupport::ScratchDir scratch{"when-heard"};
    const std::string file = (scratch.path() / "Beep.json").string();
    std::ofstream(file, std::ios::binary) << R"({"pitch": 440, "duration": 0.05})";
    AudioClip eager, lazy, read;
    std::string error;
    // Loaded with the switch still off, this clip is the reference that the two deferred ones are
    // compared with.
    ASSERT_TRUE(LoadRecipeFile(file, eager, error)) << error;
    // The switch is on only around the two loads. Both clips still wait for their first use after
    // it is off again, so the choice is fixed when the file is loaded.
    SetSynthesisWhenHeard(true);
    ASSERT_TRUE(LoadRecipeFile(file, lazy, error, /*onWorker=*/true)) << error;
    ASSERT_TRUE(LoadRecipeFile(file, read, error, /*onWorker=*/true)) << error;
    SetSynthesisWhenHeard(false);

    // The length follows from the recipe alone: 0.05 s at 44100 frames a second is 2205, known
    // before a sample exists.
    EXPECT_EQ(lazy.Frames(), eager.samples.size());
    AudioSource* source = AddSource(&lazy);
    source->Play();
    world.mixer().Advance(100);
    EXPECT_TRUE(lazy.samples.empty());
    EXPECT_TRUE(source->IsPlaying());
    const float heard = Render(world.mixer(), 1)[0];
    ASSERT_EQ(lazy.samples, eager.samples);
    EXPECT_NE(heard, 0.0f);  // from where the cursor stood
    // No mixer has touched this clip; asking for it through Ready() is enough to have it made.
    EXPECT_EQ(read.Ready().samples, eager.samples);
}

TEST_F(AudioSourceTest, FinishedClipStopsPlayingAndLoopWraps) {
    AudioClip once = ConstantClip("Once", 100, 0.5f);
    AudioSource* single = AddSource(&once);
    single->Play();
    world.mixer().Advance(99);
    EXPECT_TRUE(single->IsPlaying());
    // One sample is left, so a single buffer holds the clip's last frame and then silence, and the
    // voice ends inside it. The level 0.5 survives the 16-bit conversion exactly and needs no
    // tolerance.
    std::vector<float> tail = Render(world.mixer(), 3);
    EXPECT_EQ(tail, (std::vector<float>{0.5f, 0, 0}));
    EXPECT_FALSE(single->IsPlaying());

    AudioClip ramp = RampClip("Ramp", 10);
    AudioSource* looping = AddSource(&ramp, /*loop=*/true);
    looping->Play();
    // 23 frames over 10 samples are two full passes and three samples more: frame 10 is sample 0
    // again, frame 22 is sample 2, and the cursor is left at 3.
    std::vector<float> out = Render(world.mixer(), 23);
    EXPECT_NEAR(out[9], 0.0009f, kStep);
    EXPECT_NEAR(out[10], 0.0f, kStep);
    EXPECT_NEAR(out[22], 0.0002f, kStep);
    // Turning the loop off lets the current pass finish.
    looping->loop = false;
    // From sample 3 of 10 there are seven left to play: six keep the voice alive and the seventh
    // ends it.
    world.mixer().Advance(6);
    EXPECT_TRUE(looping->IsPlaying());
    world.mixer().Advance(1);
    EXPECT_FALSE(looping->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndNullClips) {
    AudioClip hum = ConstantClip("Hum", 10, 0.1f);
    AudioSource* awake = AddSource(&hum, false, /*playOnAwake=*/true);
    EXPECT_TRUE(awake->IsPlaying());

    AudioSource* empty = AddSource(nullptr);
    empty->Play();
    empty->PlayOneShot(nullptr, 1);
    EXPECT_FALSE(empty->IsPlaying());
    // Neither the Play without a clip nor the null one-shot leaves an entry; only the source
    // started on awake does.
    EXPECT_EQ(world.mixer().Played(), std::vector<std::string>{"Hum"});

    // Play with the clip taken away silences the main voice.
    awake->clip = nullptr;
    awake->Play();
    EXPECT_FALSE(awake->IsPlaying());

    // Unlike the null clip above, this one exists but has no samples. Looping is switched on below
    // because wrapping by a length of 0 never brings a cursor nearer to the end.
    AudioClip nothing{"Nothing", {}};
    empty->PlayOneShot(&nothing);
    empty->clip = &nothing;
    empty->loop = true;
    empty->Play();
    world.mixer().Advance(10);  // an empty looping clip must not spin
    EXPECT_FALSE(empty->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
    AudioClip hum = ConstantClip("Hum", 100, 0.1f);
    AddSource(&hum)->Play();
    EXPECT_EQ(world.mixer().SourceCount(), 1u);
    world.Destroy(speaker);
    // The count is read only after a step, so the test also holds if the world puts off the
    // removal until the frame runs.
    world.Step(1.0f / 60);
    EXPECT_EQ(world.mixer().SourceCount(), 0u);
    EXPECT_EQ(Render(world.mixer(), 2), std::vector<float>(2, 0.0f));
}

// The mixer is handed a raw pointer and owns no source, so whichever of the two is destroyed first
// has to break the link. Both orders are run here.
TEST(MixerTest, EitherMayGoFirst) {
    AudioClip hum = ConstantClip("Hum", 100, 0.1f);
    {
        auto mixer = std::make_unique<Mixer>();
        auto source = std::make_unique<AudioSource>();
        mixer->Add(source.get());
        source->Play();
        mixer.reset();
        source->Play();  // no mixer now: nothing to record into, and no crash
        source->Stop();
    }
    {
        auto mixer = std::make_unique<Mixer>();
        auto source = std::make_unique<AudioSource>();
        mixer->Add(source.get());
        source->clip = &hum;
        // The source is destroyed while its clip is still sounding, so a voice left behind in the
        // mixer would show as 0.1 in the render below.
        source->Play();
        source.reset();
        EXPECT_EQ(mixer->SourceCount(), 0u);
        EXPECT_EQ(Render(*mixer, 2), std::vector<float>(2, 0.0f));
    }
}

TEST(MixerTest, MasterVolumeAndSoftClip) {
    Mixer mixer;
    AudioSource source;
    mixer.Add(&source);
    AudioClip clip = ConstantClip("Loud", 100, 0.2f);
    for (int i = 0; i < 15; ++i) source.PlayOneShot(&clip);  // 3.0 before the clip

    mixer.masterVolume = 0.1f;
    // Shows that the master volume is applied before the clipping: 3.0 × 0.1 = 0.3, whereas
    // scaling an already clipped mix could give 0.1 at most. The 15 voices' rounding errors of up
    // to half a step shrink by the same factor to 0.75 of a step, within the tolerance.
    EXPECT_NEAR(Render(mixer, 1)[0], 0.3f, kStep);  // quiet mixes pass untouched
    mixer.masterVolume = 1;
    float loud = Render(mixer, 1)[0];
    // At full volume the sum of 3.0 is far over the limit, so the result must come close to 1
    // without passing it.
    EXPECT_GT(loud, 0.95f);
    EXPECT_LE(loud, 1.0f);
    mixer.masterVolume = 0;
    EXPECT_EQ(Render(mixer, 1)[0], 0.0f);
}

// --- Recipes ---------------------------------------------------------------------------------

int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    // Counts sign changes between neighbours, with 0 taken as positive, so a steady tone gives two
    // per cycle and silence gives none. `to` is not clamped and must not exceed the size.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

// `to` is clamped to the clip, so the default reads to the end. An empty range gives 0 and would
// pass for silence, which is why the callers that look for silence assert the clip's size first.
float Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(ToFloat(s[i])));
    return peak;
}

TEST(RecipeTest, ToneHasItsPitchLengthAndVolume) {
    AudioClip clip;
    std::string error;
    // A bound written in the file is inside it, though 0.001 as a double is below 0.001f.
    for (const char* edge :
         {R"({"pitch": 440, "duration": 0.001})", R"({"pitch": 440, "duration": 60, "volume": 1})"})
        EXPECT_TRUE(ParseRecipe(edge, clip, error)) << edge << ": " << error;
    ASSERT_TRUE(ParseRecipe(R"({"pitch": 440, "duration": 1, "volume": 0.5})", clip, error))
        << error;
    ASSERT_EQ(clip.samples.size(), 44100u);
    // 440 cycles in one second cross zero twice each, hence 880; the margin of 2 covers the two
    // ends.
    EXPECT_NEAR(ZeroCrossings(clip.samples, 0, clip.samples.size()), 880, 2);
    EXPECT_NEAR(Peak(clip.samples), 0.5f, 0.01f);
    // The envelope opens from and closes to silence, so the clip never clicks.
    EXPECT_LT(std::fabs(ToFloat(clip.samples.front())), 1e-3f);
    EXPECT_LT(std::fabs(ToFloat(clip.samples.back())), 1e-3f);
}

TEST(RecipeTest, SweepRisesAndNotesFollowEachOther) {
    AudioClip sweep;
    std::string error;
    ASSERT_TRUE(ParseRecipe(
        R"({"waveform": "triangle", "startPitch": 200, "endPitch": 800, "duration": 1})", sweep,
        error))
        << error;
    // Both windows are 4410 samples, a tenth of a second, at the two ends of the clip.
    int early = ZeroCrossings(sweep.samples, 0, 4410),
        late = ZeroCrossings(sweep.samples, 39690, 44100);
    // Comes to 42.8 crossings. A sweep that rises by a constant ratio from 200 to 800 Hz passes
    // 200 × 4^0.05, about 214 Hz, in the middle of the first tenth, which is where the factor 1.07
    // comes from.
    EXPECT_NEAR(early, 2 * 200 * 0.1 * 1.07, 6);  // ~214 Hz over the first tenth
    EXPECT_NEAR(late, 2 * 800 * 0.1 * 0.93, 10);  // ~745 Hz over the last

    AudioClip tune;
    ASSERT_TRUE(ParseRecipe(R"({"waveform": "square", "volume": 0.5, "notes": [
        {"pitch": "A4", "duration": 0.5}, {"pitch": "rest", "duration": 0.25},
        {"pitch": 880, "duration": 0.25, "volume": 0.5}]})",
                            tune, error))
        << error;
    ASSERT_EQ(tune.samples.size(), 44100u);
    // A4 for half a second is 220 cycles, so 440 crossings.
    EXPECT_NEAR(ZeroCrossings(tune.samples, 0, 22050), 440, 4);
    // The rest lasts from sample 22050 to 33075; the check starts 50 samples late to keep clear of
    // the edge between the notes.
    EXPECT_EQ(Peak(tune.samples, 22100, 33075), 0.0f);
    // 880 Hz for a quarter of a second gives the same 440 crossings as the first note: twice the
    // pitch for half the time.
    EXPECT_NEAR(ZeroCrossings(tune.samples, 33075, 44100), 440, 4);
    // The note's volume multiplies the recipe's: 0.5 × 0.5 = 0.25.
    EXPECT_NEAR(Peak(tune.samples, 33075), 0.25f, 0.03f);
}

TEST(RecipeTest, NoiseIsTheSameEveryTimeAndLayersAddUp) {
    const char* recipe = R"({"waveform": "noise", "duration": 0.2, "lowpass": [500, 3000],
        "layers": [{"pitch": 300, "duration": 0.1, "delay": 0.3, "volume": 0.2}]})";
    AudioClip a, b;
    std::string error;
    ASSERT_TRUE(ParseRecipe(recipe, a, error)) << error;
    ASSERT_TRUE(ParseRecipe(recipe, b, error)) << error;
    // Exact equality is needed: the noise must come from a repeatable sequence, or a clip made
    // again would differ from its earlier copy.
    EXPECT_EQ(a.samples, b.samples);
    // The clip ends with its last layer: the noise stops at 0.2 s, while the delayed layer runs
    // from 0.3 s to 0.4 s, which gives 17640 samples.
    ASSERT_EQ(a.samples.size(), static_cast<size_t>(0.4 * kSampleRate));
    EXPECT_GT(Peak(a.samples, 0, 8820), 0.05f);
    // The noise ends at sample 8820 and the layer enters at 0.3 × 44100 = 13230, so only silence
    // lies between; 180 samples are skipped after the noise.
    EXPECT_EQ(Peak(a.samples, 9000, 13230), 0.0f);  // the gap before the delayed layer
    EXPECT_NEAR(Peak(a.samples, 13230), 0.2f, 0.01f);
}

TEST(RecipeTest, MistakesAreRefusedByName) {
    struct Case {
        const char* recipe;
        const char* message;
    };
    // The expected texts are fragments, so a message may say more around them. For nested values
    // the fragment includes the path, such as layers[0].pitch, by which the mistake is found in
    // the file.
    const Case cases[] = {
        {R"({"pich": 440, "duration": 1})", R"(unknown field "pich")"},
        {R"({"pitch": 440, "duration": "1"})", "duration: expected a number, got a string"},
        {R"({"pitch": 440})", R"(missing "duration")"},
        {R"({"duration": 1})", R"(missing "pitch")"},
        {R"({"waveform": "sinus", "pitch": 1, "duration": 1})", R"(unknown waveform "sinus")"},
        {R"({"waveform": 1, "pitch": 1, "duration": 1})", "waveform: expected a string"},
        {R"({"pitch": 440, "startPitch": 1, "endPitch": 2, "duration": 1})", "exclusive"},
        {R"({"startPitch": 440, "duration": 1})", "needs both"},
        {R"({"pitch": 440, "duration": 1, "volume": 2})", "volume: 2 is out of range [0, 1]"},
        {R"({"pitch": 440, "duration": 61})", "duration: 61 is out of range"},
        {R"({"pitch": 440, "duration": 0.0009})", "duration: 0.0009 is out of range [0.001, 60]"},
        {R"({"pitch": 440, "duration": 1, "envelope": {"attak": 0.1}})",
         R"(envelope: unknown field "attak")"},
        {R"({"pitch": 440, "duration": 1, "envelope": 0.1})", "envelope: expected an object"},
        {R"({"pitch": 440, "duration": 1, "lowpass": [1, 2, 3]})",
         "lowpass: expected [start, end]"},
        {R"({"pitch": 440, "duration": 1, "layers": {}})", "layers: expected an array"},
        {R"({"pitch": 440, "duration": 1, "layers": [{"pitch": 1, "duration": 1, "layers": []}]})",
         R"(layers[0]: unknown field "layers")"},
        {R"({"pitch": 440, "duration": 1, "layers": [{"pitch": true, "duration": 1}]})",
         "layers[0].pitch: expected a number, got a boolean"},
        {R"({"notes": []})", "notes: expected a non-empty array"},
        {R"({"notes": [{"pitch": "H4", "duration": 1}]})", R"(notes[0].pitch: "H4" is not a note)"},
        {R"({"notes": [{"pitch": "A4"}]})", R"(notes[0]: missing "duration")"},
        {R"({"notes": [{"pitch": "A4", "duration": 1}], "duration": 1})", "drop"},
        {R"({"pitch": 440, "duration": 1, "comment": 3})", "comment: expected a string"},
        {R"({"pitch": 440, "duration": 1,)", "malformed JSON"},
        {R"([1, 2])", "a recipe is a JSON object"},
        {"", "malformed JSON"},
    };
    for (const Case& c : cases) {
        // The clip starts with a sample of its own, so a parser that writes any output before it
        // has accepted the whole recipe is caught below.
        AudioClip clip{"Kept", {16384}};
        std::string error;
        EXPECT_FALSE(ParseRecipe(c.recipe, clip, error)) << c.recipe;
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.recipe << "\n  said: " << error << "\n  expected: " << c.message;
        EXPECT_EQ(clip.samples, std::vector<int16_t>{16384}) << c.recipe;
    }
}

TEST(RecipeTest, NoteNames) {
    struct Case {
        const char* name;
        const char* hz;  // to the digits a float holds
    };
    // The frequencies are equal-tempered from A4 = 440 Hz: C4 is nine semitones lower, 440 ×
    // 2^(-9/12) = 261.6255653. In "C-1" the minus belongs to the octave number.
    const Case cases[] = {{"A4", "440"},
                          {"C4", "261.6255653"},
                          {"F#3", "184.9972114"},
                          {"Bb5", "932.3275230"},
                          {"C-1", "8.1757989"}};
    for (const Case& c : cases) {
        AudioClip named, numeric;
        std::string error;
        ASSERT_TRUE(ParseRecipe(
            std::string(R"({"notes": [{"pitch": ")") + c.name + R"(", "duration": 0.5}]})", named,
            error))
            << error;
        ASSERT_TRUE(
            ParseRecipe(std::string(R"({"notes": [{"pitch": )") + c.hz + R"(, "duration": 0.5}]})",
                        numeric, error))
            << error;
        // Samples are compared without tolerance, so the name and the number must lead to the very
        // same pitch.
        EXPECT_EQ(named.samples, numeric.samples) << c.name;
    }
}

// --- WAV -------------------------------------------------------------------------------------

TEST(WavTest, RoundTripMonoStereoAndResampled) {
    // Includes both ends of the 16-bit range, which is not symmetric: a detour through a scaled
    // float could clip or shift one of them.
    std::vector<int16_t> mono = {0, 16384, -16384, 32767, -32768, 100};
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(DecodeWav(EncodeWav16(mono, 1, kSampleRate), clip, error)) << error;
    ASSERT_EQ(clip.samples.size(), mono.size());
    for (size_t i = 0; i < mono.size(); ++i)
        EXPECT_EQ(clip.samples[i], mono[i]) << i;  // at the mixer's rate, kept as they are

    // Stereo frames average into one channel.
    ASSERT_TRUE(DecodeWav(EncodeWav16({16384, 0, -16384, -16384}, 2, kSampleRate), clip, error));
    // The first frame is (16384 + 0) / 2 = 8192; the second has equal channels and keeps its
    // value.
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{8192, -16384}));

    // Half the rate: twice the samples, the new ones halfway between.
    ASSERT_TRUE(DecodeWav(EncodeWav16({0, 8192, 16384, 0}, 1, kSampleRate / 2), clip, error));
    // Output sample i reads the input at i / 2: sample 1 falls between 0 and 8192, giving 4096,
    // sample 2 is the input's 8192, and sample 5 falls between 16384 and 0, giving 8192. Sample 7
    // would lie past the last input sample, and its value is not checked.
    ASSERT_EQ(clip.samples.size(), 8u);
    EXPECT_EQ(clip.samples[1], 4096);
    EXPECT_EQ(clip.samples[2], 8192);
    EXPECT_EQ(clip.samples[5], 8192);
}

TEST(WavTest, MalformedFilesAreRefused) {
    const std::vector<uint8_t> good = EncodeWav16({1, 2, 3, 4}, 1, kSampleRate);
    // Copies the valid file and overwrites bytes from `at` on without growing it, so the patch
    // must fit inside the file. A case thus differs from a good file only in the field it names.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<long>(at));
        return f;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The offsets follow the plain WAV header: format chunk size at 16, format tag at 20, channels
    // at 22, rate at 24, bits per sample at 34 and the data chunk's name at 36, with numbers low
    // byte first. Cutting three bytes leaves 5 of the 8 data bytes the chunk still claims. The
    // huge size would wrap around if added to an offset in 32 bits: 20 + 0xFFFFFFFF gives 19.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
        {"truncated data", std::vector<uint8_t>(good.begin(), good.end() - 3), "past the end"},
        {"huge chunk", with(16, {0xFF, 0xFF, 0xFF, 0xFF}), "past the end"},
        {"8-bit", with(34, {8, 0}), "8-bit"},
        {"float samples", with(20, {3, 0}), "unsupported format 3"},
        {"three channels", with(22, {3, 0}), "3 channels"},
        {"no rate", with(24, {0, 0, 0, 0}), "sample rate 0"},
        {"one hertz", with(24, {1, 0, 0, 0}), "sample rate 1 "},  // would resample to gigabytes
        {"no data chunk", with(36, {'j', 'u', 'n', 'k'}), "no data chunk"},
        {"not wave", with(8, {'A', 'V', 'I', ' '}), "not a RIFF/WAVE"},
    };
    for (const Case& c : cases) {
        AudioClip clip{"Kept", {16384}};
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, clip, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(clip.samples, std::vector<int16_t>{16384}) << c.what;
    }
}

// --- Resources -------------------------------------------------------------------------------

class TempAssets {
public:
    // The members' initialisers have run before this body, so `root` is already set here although
    // it is declared below.
    TempAssets() {
        fs::create_directories(root / "assets/art/ui");
        fs::create_directories(root / "assets/sounds");
    }
    // Paths start at the scratch root, not at assets, so a test can also place files outside the
    // assets folder. The parent folder must exist, and binary mode keeps picture and sound bytes
    // unchanged.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    std::string Assets() const { return (root / "assets").string(); }
    // Has to be declared before `root`, which is initialised from its path.
    testsupport::ScratchDir scratch{"audio"};
    fs::path root = scratch.path();
};

// Builds only the start of a PNG, up to the header fields after the size; there is no checksum or
// pixel data, so it serves for reading the size and not for decoding.
std::string PngHead(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes; as a plain C string the literal would end at the
    // first of them.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores its sizes high byte first: 300 becomes 00 00 01 2C.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

TEST(ResourcesTest, PictureFilesAndSizes) {
    TempAssets t;
    // The stroke-width ahead of the real width must not be taken for it. The quotes are mixed, one
    // value has a px suffix, and the viewBox of 12 by 8 must give way to the stated 120 by 80.
    t.Write("assets/art/ui/size.svg",
            "<?xml version=\"1.0\"?>\n<!-- a test picture -->\n<svg "
            "xmlns=\"http://www.w3.org/2000/svg\""
            " stroke-width=\"9\" width=\"120\" height='80px' viewBox=\"0 0 12 8\"><rect/></svg>");
    // A percentage is no size in pixels, so the viewBox decides; its numbers are separated by a
    // comma as well as spaces.
    t.Write("assets/art/box.svg", "<svg viewBox=\"0,0 64 32\" width=\"100%\"></svg>");
    // One inch is 96 CSS pixels, and the absent height follows from the viewBox ratio: 96 × 100 /
    // 200 = 48.
    t.Write("assets/art/wide.svg", "<svg viewBox=\"0 0 200 100\" width=\"1in\"></svg>");
    t.Write("assets/art/bare.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
    t.Write("assets/art/photo.png", PngHead(300, 200));
    // The two files under one name have different sizes, so the result shows which was read: the
    // SVG wins.
    t.Write("assets/art/both.png", PngHead(1, 1));
    t.Write("assets/art/both.svg", "<svg width=\"5\" height=\"6\"/>");
    // At 28 bytes this is long enough to have something where a PNG keeps its width and height, so
    // it must be refused for its content and not for its length.
    t.Write("assets/art/junk.png", "not a png at all, really not");
    Resources res(t.Assets());

    struct Case {
        const char* path;
        std::optional<Vec2> size;
    };
    const Case cases[] = {
        {"ui/size", Vec2{120, 80}}, {"box", Vec2{64, 32}},     {"wide", Vec2{96, 48}},
        {"photo", Vec2{300, 200}},  {"both", Vec2{5, 6}},      {"bare", std::nullopt},
        {"junk", std::nullopt},     {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Vec2> got = res.PictureSize(c.path);
        EXPECT_EQ(got.has_value(), c.size.has_value()) << c.path;
        if (got && c.size) {
            EXPECT_EQ(*got, *c.size) << c.path;
        }
    }
    EXPECT_EQ(res.PictureFile("both"), t.Assets() + "/art/both.svg");
    EXPECT_EQ(res.PictureFile("photo"), t.Assets() + "/art/photo.png");
    EXPECT_EQ(res.PictureFile("missing"), "");

    // Sizes are cached: a later change of the file is not read again.
    t.Write("assets/art/photo.png", PngHead(7, 7));
    EXPECT_EQ(res.PictureSize("photo"), (Vec2{300, 200}));
}

TEST(ResourcesTest, ClipsFromRecipesAndWavCachedAndMissing) {
    TempAssets t;
    t.Write("assets/sounds/Beep.json", R"({"pitch": 880, "duration": 0.1})");
    const std::vector<uint8_t> wav = EncodeWav16({0, 16384, 0}, 1, kSampleRate);
    t.Write("assets/sounds/Raw.wav", std::string(wav.begin(), wav.end()));
    t.Write("assets/sounds/Broken.json", R"({"pitch": 880, "duraton": 0.1})");
    Resources res(t.Assets());
    // Cleared here so that the empty log checked further down shows that loading the two good
    // clips reported nothing.
    GetLog().Clear();

    const AudioClip* beep = res.Clip("Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name, "Beep");
    // Ready() comes first because the samples may still be in the making when Clip returns; 0.1 s
    // is 4410 samples.
    EXPECT_EQ(beep->Ready().samples.size(), 4410u);  // synthesised on a worker
    // The same pointer must come back, not an equal copy.
    EXPECT_EQ(res.Clip("Beep"), beep);

    const AudioClip* raw = res.Clip("Raw");
    ASSERT_NE(raw, nullptr);
    // A WAV clip is read without Ready(): its samples are expected to be there as soon as Clip
    // returns.
    EXPECT_EQ(raw->samples, (std::vector<int16_t>{0, 16384, 0}));
    EXPECT_TRUE(GetLog().Lines().empty());

    EXPECT_EQ(res.Clip("Missing"), nullptr);
    EXPECT_TRUE(LogHas(LogLevel::Error, "Missing"));
    EXPECT_EQ(res.Clip("Broken"), nullptr);
    EXPECT_TRUE(LogHas(LogLevel::Error, "Broken.json: unknown field \"duraton\""));
    // A failure is remembered and reported again, without reading the file again.
    GetLog().Clear();
    EXPECT_EQ(res.Clip("Broken"), nullptr);
    EXPECT_TRUE(LogHas(LogLevel::Error, "duraton"));
}

TEST(ResourcesTest, NamesMayNotLeaveTheAssetsFolder) {
    TempAssets t;
    // Real files just outside the sounds and art folders, which a sloppy join would reach.
    t.Write("assets/Secret.json", R"({"pitch": 880, "duration": 0.1})");
    t.Write("assets/Secret.svg", "<svg width=\"1\" height=\"1\"/>");
    t.Write("Outside.svg", "<svg width=\"1\" height=\"1\"/>");
    Resources res(t.Assets());
    // Joining an absolute path to a folder with std::filesystem drops the folder, so without a
    // check this name would reach Outside.svg.
    const std::string outsideAbsolute = (t.root / "Outside").string();
    for (std::string name :
         {std::string("../Secret"), std::string("ui/../../Secret"), std::string(".."),
          outsideAbsolute, std::string("..\\Secret"), std::string("ui\\x"), std::string("")}) {
        // The log is cleared before the clip lookup and again before the picture lookups, so that
        // neither can pass on the other's refusal or on that of an earlier name.
        GetLog().Clear();
        EXPECT_EQ(res.Clip(name), nullptr) << name;
        EXPECT_TRUE(LogHas(LogLevel::Error, "refused")) << name;
        GetLog().Clear();
        EXPECT_EQ(res.PictureFile(name), "") << name;
        EXPECT_FALSE(res.PictureSize(name)) << name;
        EXPECT_TRUE(LogHas(LogLevel::Error, "refused")) << name;
    }
    // Dots inside a name are fine.
    t.Write("assets/sounds/a..b.json", R"({"pitch": 880, "duration": 0.1})");
    EXPECT_NE(res.Clip("a..b"), nullptr);
}

// --- The shipped sounds ----------------------------------------------------------------------

TEST(ShippedSoundsTest, EveryRecipeParses) {
    const fs::path folder = fs::path(SEASONS_SOURCE_DIR) / "assets/sounds";
    // Counted so that a folder without recipes fails the test instead of passing with nothing
    // checked.
    int recipes = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++recipes;
        AudioClip clip;
        std::string error;
        EXPECT_TRUE(LoadRecipeFile(entry.path().string(), clip, error)) << error;
        EXPECT_FALSE(clip.samples.empty()) << entry.path();
        EXPECT_LE(Peak(clip.samples), 1.0f) << entry.path();
    }
    EXPECT_GT(recipes, 0);
}

TEST(ShippedSoundsTest, TheGamesSoundsExist) {
    Resources res(std::string(SEASONS_SOURCE_DIR) + "/assets");
    for (const char* name : {"ButtonClick", "ClockTick", "Complete", "Curtain", "Dot",
                             "SeasonComplete", "Swipe", "Wrong"}) {
        const AudioClip* clip = res.Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_LT(clip->Length(), 3.0f) << name;  // effects stay short
    }
    const AudioClip* music = res.Clip("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->Length(), 8.0f);
    EXPECT_LE(music->Length(), 16.0f);
    // It loops: both ends are silent, so the seam does not click.
    EXPECT_LT(std::fabs(music->Ready().samples.front()), 1e-3f);
    // Reads the samples directly, which relies on the Ready() call just above having finished the
    // clip.
    EXPECT_LT(std::fabs(music->samples.back()), 1e-3f);
}

}  // namespace
}  // namespace engine

namespace {

// A long session keeps a bounded record of what played; readers keep their place by the count
// of starts let go.
TEST(MixerRecord, KeepsTheNewestStartsAndCountsTheRest) {
    engine::Mixer mixer;
    for (int i = 0; i < 9000; ++i) mixer.NotePlayed("n" + std::to_string(i));
    // Only an upper bound is checked, which leaves the mixer free to drop old entries in batches.
    EXPECT_LE(mixer.Played().size(), engine::Mixer::kPlayedKept);
    EXPECT_EQ(mixer.PlayedDropped() + mixer.Played().size(), 9000u);
    EXPECT_EQ(mixer.Played().back(), "n8999");
    // A name carries its index, so with D starts dropped the oldest one kept must be "nD". This is
    // what lets a reader turn a running count into a position in the list.
    EXPECT_EQ(mixer.Played().front(), "n" + std::to_string(mixer.PlayedDropped()));
}

TEST(LogRecord, CapacityLetsGoOfTheOldestAndCountsThem) {
    // A log of its own, so the small capacity does not affect the one the process shares.
    engine::Log log;
    log.SetCapacity(10);
    for (int i = 0; i < 25; ++i) log.Info(std::to_string(i));
    EXPECT_EQ(log.Dropped() + log.Lines().size(), 25u);
    EXPECT_EQ(log.Lines().back().text, "24");
    // The texts count from 0, so the number dropped is also the oldest text kept: with 15 gone,
    // the front line reads "15".
    EXPECT_EQ(log.Lines().front().text, std::to_string(log.Dropped()));
}

}  // namespace
