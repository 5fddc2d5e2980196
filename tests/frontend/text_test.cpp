// Text layout: wrapping, and the bounds that keep any text, however long, cheap to draw.
#include "app/frontend/text.h"

#include <gtest/gtest.h>

#include <string>

namespace frontend {
namespace {

struct TextTest : ::testing::Test {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
};

std::string Words(size_t characters) {
    std::string s;
    while (s.size() < characters) s += "leaves ";
    return s.substr(0, characters);
}

TEST_F(TextTest, WrapsAtWordsAndKeepsLineBreaks) {
    TextCache texts(renderer);
    if (!texts.HasFont()) GTEST_SKIP() << "no sans-serif font";
    TextTexture one = texts.Get("Spring", 40, false, 0, TextAlignment::Center);
    ASSERT_NE(one.texture, nullptr);
    TextTexture wrapped = texts.Get("Spring Spring", 40, false, one.width + 4, TextAlignment::Left);
    EXPECT_LE(wrapped.width, one.width + 4);
    EXPECT_GE(wrapped.height, 2 * one.height - 4);
    TextTexture broken = texts.Get("Spring\nSpring", 40, false, 0, TextAlignment::Right);
    EXPECT_EQ(broken.height, wrapped.height);
    // A word wider than the line is broken rather than overflowing it.
    TextTexture narrow = texts.Get("Springtime", 40, false, one.width / 2, TextAlignment::Center);
    EXPECT_LE(narrow.width, one.width / 2);
}

// Fifty thousand characters and a megabyte draw as a bounded texture (a runaway text used to take
// seconds and gigabytes); multi-byte characters are never cut in half.
TEST_F(TextTest, LongTextsAreBounded) {
    TextCache texts(renderer);
    if (!texts.HasFont()) GTEST_SKIP() << "no sans-serif font";
    for (int wrap : {0, 900}) {
        for (size_t size : {size_t{50000}, size_t{1} << 20}) {
            SCOPED_TRACE(std::to_string(size) + " characters, wrap " + std::to_string(wrap));
            TextTexture t = texts.Get(Words(size), 48, false, wrap, TextAlignment::Center);
            ASSERT_NE(t.texture, nullptr);
            EXPECT_LE(t.width, 4096);
            EXPECT_LE(t.height, wrap ? 4096 + 64 : 100);  // unwrapped: one line, cut
        }
    }
    std::string accents;
    for (int i = 0; i < 3000; ++i) accents += "\xC3\xA9";
    EXPECT_NE(texts.Get(accents, 20, false, 500, TextAlignment::Left).texture, nullptr);
}

// A panel zooming in draws its texts at a new size every frame: past the budget, a string the
// last frame did not draw goes at once, so the sizes of the last half second do not pile up;
// under it, a string not drawn stays a while (one that comes and goes is not drawn again).
TEST_F(TextTest, PastTheBudgetOnlyTheLastFramesStringsStay) {
    TextCache texts(renderer);
    if (!texts.HasFont()) GTEST_SKIP() << "no sans-serif font";
    texts.SetBudget(64u << 20);
    for (int size = 20; size < 60; ++size) {
        texts.Get("Need a hand?", size, true, 0, TextAlignment::Center);
        texts.EndFrame();
    }
    EXPECT_EQ(texts.TextureCount(), 30u);  // under the budget: half a second of sizes stays
    const size_t one = texts.Bytes() / 30;
    texts.SetBudget(3 * one);
    for (int size = 60; size < 100; ++size) {
        texts.Get("Need a hand?", size, true, 0, TextAlignment::Center);
        texts.Get("Hint", 30, false, 0, TextAlignment::Center);  // drawn in every frame
        texts.EndFrame();
        EXPECT_LE(texts.TextureCount(), 3u);
    }
    const size_t before = texts.TextureCount();
    EXPECT_NE(texts.Get("Hint", 30, false, 0, TextAlignment::Center).texture, nullptr);
    EXPECT_EQ(texts.TextureCount(), before);  // still held, not made again
}

}  // namespace
}  // namespace frontend
