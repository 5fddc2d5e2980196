// A raster kept as runs along its rows, for SDL's software renderer. The game's art is vector art
// filled flat or with gradients that run down the screen, so a row of a 1080-pixel backdrop is a
// few dozen runs of one repeated pixel value: held so, a backdrop across the screen takes a
// fraction of a megabyte where its pixels (as an SDL texture) take eight. It is drawn straight
// into the renderer's target surface, giving the pixels SDL's copy of the same pixels would.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace frontend {

// Scratch rows for drawing runs through SDL's own blitter: a few rows of a raster decoded at a
// time, so the scratch stays small whatever the raster's size.
class RunBand {
public:
    RunBand() = default;
    ~RunBand();
    RunBand(const RunBand&) = delete;
    RunBand& operator=(const RunBand&) = delete;
    // A surface of `format` at least `width` × `rows` pixels; nullptr when SDL cannot make one.
    SDL_Surface* Get(Uint32 format, int width, int rows);
    // Lets the scratch go (between scenes, when nothing needs it).
    void Release();

private:
    SDL_Surface* surface_ = nullptr;
};

class RunRaster {
public:
    // The pixels of a 32-bit surface as words of `format` (SDL_PIXELFORMAT_ARGB8888 or
    // SDL_PIXELFORMAT_RGB888): a surface in the rasteriser's byte order (ABGR8888) has its red
    // and blue swapped as it is read, one in ARGB8888 or RGB888 is taken as it is. nullptr for any
    // other surface.
    static std::unique_ptr<RunRaster> Encode(SDL_Surface* surface, Uint32 format);

    // A raster whose row `y` is `values[y]` all across.
    static std::unique_ptr<RunRaster> Striped(int width, const std::vector<Uint32>& values,
                                              Uint32 format);
    // A raster of `height` rows each `row` (`width` pixels).
    static std::unique_ptr<RunRaster> Repeated(const Uint32* row, int width, int height,
                                               Uint32 format);

    // `below`'s rows (as wide, of the same format) added under these; false when they differ.
    bool Append(const RunRaster& below);
    // Lets go of the room the runs grew into beyond what they hold.
    void Fit() {
        words_.shrink_to_fit();
        rows_.shrink_to_fit();
    }

    // Whether each row of the part `part` is one value across it (a fill, a gradient running
    // down), and those values.
    bool OneValueARow(const SDL_Rect& part, std::vector<Uint32>& values) const;
    // Whether every row of the part is the same as its first (a gradient running across).
    bool RowsAlike(const SDL_Rect& part) const;

    int width() const { return width_; }
    int height() const { return height_; }
    Uint32 format() const { return format_; }
    size_t bytes() const { return words_.size() * 4 + rows_.size() * 4; }

    // The pixels [x0, x1) of row `y`, into `out`; with `tint`, each pixel's red, green and blue
    // looked up in it (256 values each, in that order), once a repeated run.
    void DecodeRow(int y, int x0, int x1, Uint32* out, const Uint8* tint = nullptr) const;
    // The part `src` (clipped to the raster) into a new surface of its format; nullptr when SDL
    // cannot make one. The caller frees it.
    SDL_Surface* Decode(const SDL_Rect& src) const;

    // Draws the part `src` with its top left corner at (x, y) of `target`, within the target's
    // clip rectangle, as SDL_BlitSurface of a surface holding these pixels with `mode` and the
    // colour and alpha modulation `mod` would. A plain copy onto a surface of the same format is
    // written here (a run is a fill), and so is the blend of pixels with alpha onto the window's
    // format (a clear run is skipped); anything else is blended by SDL a band of rows at a time.
    // `tintFirst`: as SDL would blend a copy of these pixels tinted by `mod`'s colour (an
    // unblended copy with that colour modulation), without modulation.
    void Draw(SDL_Surface* target, const SDL_Rect& src, int x, int y, SDL_BlendMode mode,
              SDL_Color mod, RunBand& band, bool tintFirst = false) const;

    // SDL's colour modulation of one channel's value: what its modulating blitters compute.
    static Uint8 Modulate(Uint8 value, Uint8 by) { return static_cast<Uint8>(value * by / 255); }
    // The tables DecodeRow tints through for the colour `by`: 256 values each of red, green, blue.
    static void TintTables(SDL_Color by, Uint8 (&tables)[3 * 256]);

private:
    // Each row is a list of runs. A run is a header word, its length shifted left once with the
    // low bit set for a literal run, followed by one pixel value (repeated) or `length` values.
    int width_ = 0, height_ = 0;
    Uint32 format_ = 0;
    std::vector<uint32_t> rows_;   // where each row's first run starts in words_
    std::vector<uint32_t> words_;  // the runs, row after row
    // Row `y`'s pixels [x0, x1) (through `tint`, as DecodeRow's) blended onto `out` (RGB888) as
    // SDL blends ARGB8888 onto it.
    void BlendRow(int y, int x0, int x1, Uint32* out, const Uint8* tint = nullptr) const;
    // Copies the raster's part [x0, x1) × [y0, y1) into a surface of its own format at
    // (dx, dy), pixel values as they are.
    void Write(SDL_Surface* target, int x0, int y0, int x1, int y1, int dx, int dy,
               const Uint8* tint = nullptr) const;
};

}  // namespace frontend
