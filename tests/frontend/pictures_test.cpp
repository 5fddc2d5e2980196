// The picture cache's rasters at exactly the drawn size: made only once a picture has held one size
// for a while, then kept; a change of size or a picture larger than a screen goes back to the size
// steps.
#include "app/frontend/pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

struct ExactPicturesTest : ::testing::Test {
    testsupport::ScratchDir scratch{"exact"};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    engine::Resources resources{scratch.path().string()};

    void SetUp() override {
        fs::create_directories(scratch.path() / "art");
        std::ofstream(scratch.path() / "art/dot.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
               "<rect width=\"10\" height=\"10\" fill=\"#FF0000\"/></svg>\n";
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static int Width(SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    }
};

TEST_F(ExactPicturesTest, AHeldSizeGetsItsOwnRasterAndAChangeOfSizeWaitsAgain) {
    frontend::PictureCache cache(renderer, resources);
    auto framesUntilExact = [&](int size) {
        for (int frame = 0; frame < 100; ++frame) {
            SDL_Texture* t = cache.GetExact("dot", size, size);
            cache.EndFrame();
            if (t) {
                EXPECT_EQ(Width(t), size);
                return frame;
            }
        }
        return -1;
    };
    const int waited = framesUntilExact(37);
    EXPECT_GT(waited, 10);  // a size held a frame or two is drawn from the size steps
    EXPECT_NE(waited, -1);
    EXPECT_EQ(framesUntilExact(37), 0);  // then kept
    const size_t held = cache.TextureCount();
    EXPECT_EQ(framesUntilExact(41), waited);
    EXPECT_EQ(cache.TextureCount(), held);  // the new size replaces the old
    // Larger than a screen: always the size steps.
    EXPECT_EQ(cache.GetExact("dot", 4000, 4000), nullptr);
    EXPECT_EQ(cache.GetExact("missing", 20, 20), nullptr);
}

// The chrome draws one button picture at two sizes in every frame (its top row smaller): each
// size held gets its own raster, rather than the two taking turns and neither becoming steady.
TEST_F(ExactPicturesTest, TwoSizesDrawnEveryFrameEachGetTheirOwnRaster) {
    frontend::PictureCache cache(renderer, resources);
    SDL_Texture* small = nullptr;
    SDL_Texture* large = nullptr;
    for (int frame = 0; frame < 100 && !(small && large); ++frame) {
        small = cache.GetExact("dot", 28, 28);
        large = cache.GetExact("dot", 32, 32);
        cache.EndFrame();
    }
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(Width(small), 28);
    EXPECT_EQ(Width(large), 32);
    EXPECT_EQ(cache.GetExact("dot", 28, 28), small);  // both kept
    EXPECT_EQ(cache.GetExact("dot", 32, 32), large);
}

// A picture zooming in past the budget holds the size it is drawn at this frame, not the sizes
// of the frames before; under the budget the other sizes stay (a picture drawn at two sizes in
// one frame keeps both).
TEST_F(ExactPicturesTest, PastTheBudgetAZoomHoldsOneSizeAtATime) {
    frontend::PictureCache cache(renderer, resources);
    for (float size = 10; size < 200; size *= 1.3f) {
        ASSERT_NE(cache.Get("dot", size, size), nullptr);
        cache.EndFrame();
    }
    const size_t steps = cache.TextureCount();
    EXPECT_GT(steps, 3u);  // under the budget, the last frames' sizes stay
    cache.SetBudget(0);
    for (float size = 200; size < 2000; size *= 1.3f) {
        ASSERT_NE(cache.Get("dot", size, size), nullptr);
        EXPECT_EQ(cache.TextureCount(), 1u);
        cache.EndFrame();
    }
    // Two sizes in one frame: both are drawn.
    SDL_Texture* small = cache.Get("dot", 20, 20);
    SDL_Texture* large = cache.Get("dot", 80, 80);
    EXPECT_NE(small, nullptr);
    EXPECT_NE(large, nullptr);
    EXPECT_EQ(cache.TextureCount(), 2u);
    EXPECT_EQ(Width(small), 20);
}

}  // namespace
