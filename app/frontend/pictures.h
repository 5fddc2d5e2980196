// Pictures as textures: SVG rasterised at the size it is drawn (in size steps, so a picture drawn
// at many nearby sizes shares one texture), PNG at its own size. Textures not drawn for a while go
// once the cache passes its memory budget. A cache made before its renderer (null) rasterises what
// it is asked to Prepare, on any one thread; it becomes textures when first drawn after
// SetRenderer. For SDL's software renderer (KeepRuns) the rasters are held as runs along their
// rows instead (run_raster.h), a fraction of their pixels' memory, and drawn from them.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/frontend/run_raster.h"
#include "app/frontend/svg_part.h"
#include "engine/resources.h"

namespace frontend {

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const engine::Resources& resources);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A picture's raster as it is drawn: a texture, or (KeepRuns) its runs.
    struct Raster {
        SDL_Texture* texture = nullptr;
        const RunRaster* runs = nullptr;
        explicit operator bool() const { return texture || runs; }
    };
    // A texture for `resourcePath` good for drawing at `pixelWidth` × `pixelHeight`; nullptr when
    // the picture is missing or unreadable (logged once per picture).
    SDL_Texture* Get(const std::string& resourcePath, float pixelWidth, float pixelHeight) {
        return GetRaster(resourcePath, pixelWidth, pixelHeight).texture;
    }
    Raster GetRaster(const std::string& resourcePath, float pixelWidth, float pixelHeight);
    // A texture of the whole picture rasterised at exactly `width` × `height` pixels (an SVG no
    // larger than a screen), once it has been drawn at that size for half a second of frames running: a picture whose
    // size changes every frame (a zoom) is drawn from Get's size step, and a still one costs no
    // stretching. It replaces the picture's size-step rasters. nullptr: draw Get's texture.
    SDL_Texture* GetExact(const std::string& resourcePath, int width, int height) {
        return GetExactRaster(resourcePath, width, height).texture;
    }
    Raster GetExactRaster(const std::string& resourcePath, int width, int height);
    // Tiled drawing, for an SVG drawn upright larger than a tile, whole: the raster it is drawn
    // from this frame, at the drawn size when the picture is new here or has kept its size for
    // half a second of frames (copied pixel for pixel), else at a step of 2^(1/4) above it (a
    // zoom shares its tiles from frame to frame). False: draw it through Get.
    static constexpr int kTile = 512;  // pixels a side
    struct TiledRaster {
        int width = 0, height = 0;  // the whole raster's, which is never made
        bool exact = false;         // at the drawn size
        bool fresh = false;         // not drawn in the last frame (new, or back)
    };
    bool Tiled(const std::string& resourcePath, float drawnWidth, float drawnHeight,
               TiledRaster& out);
    // The part [left, left + width) × [top, top + height) of that raster, inside one tile, of
    // which `shows` is on screen: a texture (with a renderer) or a prepared surface (without)
    // holding it, made on first use. A tile holds the part of its square that has shown since it
    // was made (a picture sliding out of view draws from what it holds; one sliding in widens
    // it). At the drawn size, where a tile is copied pixel for pixel, a tile holding what shows
    // serves, and the tile of a fresh picture holds only what shows: a still backdrop costs the
    // screen it covers, not the grid around it.
    struct Tile {
        SDL_Texture* texture = nullptr;
        const RunRaster* runs = nullptr;  // instead of the texture, when the cache keeps runs
        int left = 0, top = 0, width = 0, height = 0;  // the part it holds, in the raster
        bool opaque = false;         // every pixel opaque: it may be copied without blending
        SDL_Rect solid{0, 0, 0, 0};  // the largest opaque box of the part it holds, from its corner
    };
    Tile GetTile(const std::string& resourcePath, const TiledRaster& raster, int left, int top,
                 int width, int height, const SDL_Rect& shows);
    // Without a renderer, GetTile only notes the tiles it is asked for; this rasterises them all,
    // on a few threads at once (the first frame's largest piece of work, done while SDL opens
    // the window).
    void RasteriseNotedTiles();
    // Rasterises what Get would draw, for a texture made later; with a renderer, makes it.
    void Prepare(const std::string& resourcePath, float pixelWidth, float pixelHeight);
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    // Pictures are drawn from their runs (SDL's software renderer, whose target surface the
    // caller draws into), not made textures: runs take a fraction of the pixels' memory.
    void KeepRuns(bool on) { keepRuns_ = on; }
    // Before a frame is drawn: `resourcePath` is among its pictures (Listed), then Trim lets go
    // of every picture not among them while the cache is past its budget, so that a new scene's
    // pictures are made after the old scene's have gone rather than beside them.
    void Listed(const std::string& resourcePath);
    void Trim();
    // Called once per rendered frame; evicts what the budget cannot keep.
    void EndFrame();

    size_t TextureCount() const { return textures_; }
    size_t Bytes() const { return bytes_; }
    void SetBudget(size_t bytes) { budget_ = bytes; }

    // The raster scale for drawing at `wanted` times the file's size: the next step of 2^(1/4)
    // at or above it, so a texture is at most 19% larger than drawn.
    static float BucketScale(float wanted);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* raster = nullptr;  // prepared, not yet a texture
        size_t bytes = 0;
        int64_t lastUsed = 0;
        bool opaque = false;
        int left = 0, top = 0, width = 0, height = 0;  // a tile's part of the raster
        SDL_Rect solid{0, 0, 0, 0};                    // a tile's largest opaque box
        // A tile's pixels as runs, made as it is rasterised: a texture, when one is wanted, is
        // made from them.
        std::unique_ptr<RunRaster> runs = nullptr;
    };
    // A tile: the whole raster's width and height, and the tile's column and row.
    using TileKey = std::array<int, 4>;
    // What is known of one picture, found out once: drawing a known picture asks the file system
    // nothing and allocates nothing.
    struct Picture {
        std::string file;  // empty: there is none
        bool svg = false;
        std::optional<engine::Vec2> size;  // its own pixel size; read once
        bool failed = false;
        std::map<int, Entry> textures;  // bucket step (PNG: one key)
        // The sizes GetExact was asked for in the last frame, each with the first frame of its
        // run, and the rasters at exactly a drawn size: a picture drawn at two sizes at once (the
        // chrome's buttons in two rows) is copied without stretching at both.
        struct Held {
            int width = 0, height = 0;
            int64_t frame = 0, since = 0;
        };
        std::vector<Held> held;
        std::map<std::pair<int, int>, Entry> exact;
        std::optional<SvgDocument> document;  // read on its first tile
        std::map<TileKey, Entry> tiles;
        float tiledWidth = 0, tiledHeight = 0;    // the size Tiled was last asked for
        int64_t tiledFrame = -2, tiledSince = 0;  // when, and the first frame of that size
        TiledRaster tiled;                        // what it answered in that frame
        int64_t listed = -1;                      // the last frame it was among the pictures
    };
    Picture& Know(const std::string& resourcePath);
    // The entry for drawing the picture at that size, rasterised (and, with a renderer, a
    // texture); nullptr when it cannot be drawn.
    Entry* Find(const std::string& resourcePath, float pixelWidth, float pixelHeight);
    // `scale` 0 loads a PNG at its own size; otherwise an SVG at `fileSize` × `scale`.
    static SDL_Surface* Rasterise(const std::string& file, engine::Vec2 fileSize, float scale);
    static SDL_Surface* RasteriseBox(const std::string& file, int width, int height);
    // The whole picture as RasteriseBox(file, askWidth, askHeight) rasterises it, as runs, made a
    // band of rows at a time (the raster's pixels are never held at once); nullptr when it is
    // small enough to rasterise whole, or cannot be framed in bands.
    std::unique_ptr<RunRaster> RasteriseInBands(Picture& p, int askWidth, int askHeight);
    // A new raster taken into `map` under `key`, counted against the budget.
    template <class Map>
    typename Map::iterator Keep(Map& map, const typename Map::key_type& key, Entry e);
    // A tile's new raster `part` as an entry, its pixels turned into runs (and `part` freed).
    Entry TileEntry(SDL_Surface* part, const SDL_Rect& solid, int left, int top, int width,
                    int height);
    // Drawn this frame: marked used and, with a renderer, made a texture; false when it fails.
    bool Ready(Picture& p, const std::string& resourcePath, Entry& entry);
    template <class Map>
    void Drop(Map& textures, typename Map::iterator it);
    // Before a picture is rasterised at a new size, past the budget: its rasters at other sizes
    // (other raster sizes than `tiled`, for tiles) that this frame has not drawn go, so that a
    // picture zooming in holds one size at a time rather than the last frames' sizes too.
    template <class Map>
    void LetGoOfOtherSizes(Map& map, const TiledRaster* tiled = nullptr);
    bool Upload(Entry& entry);
    // A whole picture's raster turned into runs (and freed), when its format allows.
    void ToRuns(Entry& entry);
    // A new raster made what the renderer draws: its runs (KeepRuns), else a texture.
    bool Realise(Entry& entry);
    static Raster Of(const Entry& entry) {
        return {entry.texture, entry.texture ? nullptr : entry.runs.get()};
    }
    void Failed(Picture& picture, const std::string& resourcePath, const std::string& why);

    SDL_Renderer* renderer_;
    bool keepRuns_ = false;
    const engine::Resources& resources_;
    std::map<std::string, Picture, std::less<>> pictures_;
    size_t textures_ = 0;
    size_t bytes_ = 0;
    // Past it, what the last frames did not draw goes: a backdrop sliding by leaves tiles behind
    // each frame.
    size_t budget_ = 2u << 20;
    int64_t frame_ = 0;
    struct Noted {
        Picture* picture;
        TileKey key;
        TiledRaster raster;
        int left, top, width, height;
    };
    std::vector<Noted> noted_;
};

}  // namespace frontend
