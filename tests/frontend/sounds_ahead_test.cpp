// The window's sounds: until its first frame shows, recipes are only checked and timed; then every
// recipe of the sounds folder is made on a worker, and clips load as usual again.
#include "app/frontend/audio_out.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/resources.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace std::chrono_literals;

void WriteRecipe(const std::filesystem::path& file, int pitch) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"waveform": "sine", "pitch": )" << pitch
                        << R"(, "duration": 0.2, "envelope": {"attack": 0.01, "decay": 0.05,
                            "sustain": 0.5, "release": 0.05}})";
}

bool WaitsToBeHeard(const engine::AudioClip& clip) {
    return clip.pending.valid() && clip.pending.wait_for(0s) == std::future_status::deferred;
}

bool MadeWithin(const frontend::SoundsAhead& sounds, std::chrono::seconds most) {
    const auto until = std::chrono::steady_clock::now() + most;
    while (!sounds.Made() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    return sounds.Made();
}

TEST(SoundsAhead, RecipesWaitForTheFirstFrameThenAreAllMadeOnAWorker) {
    testsupport::ScratchDir assets("sounds-ahead");
    WriteRecipe(assets / "sounds/Blip.json", 660);
    WriteRecipe(assets / "sounds/Tone.json", 440);
    engine::Resources resources(assets.path().string());
    frontend::SoundsAhead sounds;
    const engine::AudioClip* blip = resources.Clip("Blip");
    ASSERT_NE(blip, nullptr);
    EXPECT_TRUE(WaitsToBeHeard(*blip));
    EXPECT_GE(blip->Frames(), static_cast<size_t>(engine::kSampleRate / 5));  // timed already
    EXPECT_TRUE(blip->samples.empty());

    sounds.Begin(resources);
    ASSERT_TRUE(MadeWithin(sounds, 30s));
    EXPECT_TRUE(blip->IsReady());
    EXPECT_EQ(blip->samples.size(), blip->Frames());
    // Tone, which nothing had loaded, was made with the rest.
    const engine::AudioClip* tone = resources.Clip("Tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(tone->IsReady());
    EXPECT_EQ(tone->samples.size(), tone->Frames());

    // A recipe loaded from here on is made at once, on a worker of its own, as without the window.
    WriteRecipe(assets / "sounds/Late.json", 550);
    const engine::AudioClip* late = resources.Clip("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(WaitsToBeHeard(*late));
    EXPECT_EQ(late->Ready().samples.size(), late->Frames());
}

TEST(SoundsAhead, AWindowThatNeverShowsAFrameLeavesRecipesAsTheyWere) {
    testsupport::ScratchDir assets("sounds-ahead");
    WriteRecipe(assets / "sounds/Blip.json", 660);
    { frontend::SoundsAhead sounds; }
    engine::Resources resources(assets.path().string());
    const engine::AudioClip* blip = resources.Clip("Blip");
    ASSERT_NE(blip, nullptr);
    EXPECT_FALSE(WaitsToBeHeard(*blip));
    EXPECT_EQ(blip->Ready().samples.size(), blip->Frames());
}

}  // namespace
