// Text as textures through SDL2_ttf, in the system's sans-serif face found through fontconfig.
// One font is kept per weight and sized on use; rendered strings are kept while they are drawn and
// dropped a few frames after their last use, so a changing counter does not pile up textures; past
// a memory budget, a string goes as soon as a frame does not draw it (a panel zooming in draws its
// texts at a new size every frame, and half a second of those sizes was megabytes).
// What is drawn is bounded: 2,000 characters, lines of 4,096 pixels, blocks of 4,096 pixels, laid
// out in time linear in the text.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "app/frontend/run_raster.h"

namespace frontend {

enum class TextAlignment { Left, Center, Right };

struct TextTexture {
    SDL_Texture* texture = nullptr;
    const RunRaster* runs = nullptr;  // instead of the texture, when the cache keeps runs
    int width = 0, height = 0;
};

// fontconfig's configuration, caches and library, let go once the fonts' files are known (a
// quarter of a megabyte of code and the configuration's heap, for the rest of the run); a later
// FindFont opens it again (late_libraries.cpp).
void CloseFontconfig();

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Text in `color` (its alpha is left to the texture's), wrapped at `wrapWidth` pixels (0: no
    // wrapping), lines aligned within the block. An empty texture when there is no font. Drawn
    // in its own colour, a string is copied with a plain blend: tinting white text as it is
    // copied costs SDL's software renderer several times as much a pixel.
    TextTexture Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                    TextAlignment align, SDL_Color color = {255, 255, 255, 255});
    void EndFrame();
    // Opens the font a string of that size and weight is drawn in; a cache made before its
    // renderer (null) does this on any one thread, then takes the renderer with SetRenderer.
    void Prepare(int pixelSize, bool bold);
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    // Strings are held as runs (SDL's software renderer, whose target surface the caller draws
    // into), not made textures: a string's raster is mostly clear, and its runs a fraction of it.
    void KeepRuns(bool on) { keepRuns_ = on; }
    bool HasFont() {
        Start();
        return !regularFile_.empty();
    }
    size_t TextureCount() const { return strings_.size(); }
    size_t Bytes() const { return bytes_; }
    void SetBudget(size_t bytes) { budget_ = bytes; }

    // The file fontconfig picks for the pattern ("sans-serif", "sans-serif:bold"); empty if none.
    // Each pattern is asked once a run; CloseFontconfig after the last.
    static std::string FindFont(const char* pattern);

private:
    // Once, when a string first needs a font (not when the cache is made: a frame's pictures
    // may be rasterised while another thread still asks fontconfig): SDL_ttf started and the
    // fonts' files found.
    void Start();
    struct Entry {
        TextTexture t;
        int64_t lastUsed = 0;
        size_t bytes = 0;
        std::unique_ptr<RunRaster> runs;  // what t.runs points at
    };
    TTF_Font* Font(int pixelSize, bool bold);
    // The text laid out and drawn in `color`, within the bounds on characters, line width and
    // lines.
    SDL_Surface* Render(TTF_Font* font, const std::string& text, int wrapWidth, TextAlignment align,
                        SDL_Color color);

    SDL_Renderer* renderer_;
    bool keepRuns_ = false;
    bool started_ = false;
    bool ttfReady_ = false;
    std::string regularFile_, boldFile_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    // How a string is drawn; looked up by a view, so finding a known string allocates nothing.
    struct Look {
        int pixelSize, wrapWidth;
        bool bold;
        TextAlignment align;
        std::string_view text;
        uint32_t rgb;
        auto Tied() const { return std::tie(pixelSize, wrapWidth, bold, align, text, rgb); }
    };
    struct Key {
        int pixelSize, wrapWidth;
        bool bold;
        TextAlignment align;
        std::string text;
        uint32_t rgb;
        Look View() const { return {pixelSize, wrapWidth, bold, align, text, rgb}; }
    };
    struct KeyOrder {
        using is_transparent = void;
        static Look V(const Key& k) { return k.View(); }
        static Look V(const Look& l) { return l; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return V(a).Tied() < V(b).Tied();
        }
    };
    std::map<Key, Entry, KeyOrder> strings_;
    int64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t budget_ = 1u << 20;
};

}  // namespace frontend
