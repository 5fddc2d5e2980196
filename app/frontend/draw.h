// Draws one frame of the world through an SDL renderer into the game's view (view.h), a rectangle of
// the renderer's output as large as the world's screen size. What is drawn, and where, is the
// frame's draw list (app/drawlist), which the browser page draws too; this part rasterises and
// tints the pictures, lays out the texts and clips.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "app/drawlist/draw_list.h"
#include "app/frontend/pictures.h"
#include "app/frontend/run_raster.h"
#include "app/frontend/text.h"
#include "app/frontend/view.h"
#include "engine/world.h"

namespace frontend {

class FrameRenderer {
public:
    // `renderer` may be null until Attach: see Prepare. `target`: the surface a software
    // renderer made on a surface (SDL_CreateSoftwareRenderer) draws on, which SDL does not tell;
    // given, large pictures are drawn into it from runs (a window's surface SDL tells).
    FrameRenderer(SDL_Renderer* renderer, engine::World& world, SDL_Surface* target = nullptr);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    // Before there is a renderer: builds the frame's list at `view` of an output `output` pixels
    // large, rasterises its pictures and opens its fonts. It touches the world and SDL's surfaces
    // only, never SDL's video, so the window runs it on a worker while SDL opens the window and
    // makes the renderer. `beforeTexts`, when given, runs after the pictures and before the
    // first font is opened (the window waits there for fontconfig's answer).
    void Prepare(const View& view, engine::Vec2 output,
                 const std::function<void()>& beforeTexts = {});
    // Hands over the renderer; what Prepare made becomes textures as it is drawn.
    void Attach(SDL_Renderer* renderer);
    // Draws the whole frame with the game's view at `view` of the output; the world's screen size
    // is the view's size. The caller presents it.
    void Draw(const View& view);
    // What Draw would draw at `view`, as a digest of the frame's draw list, drawing nothing.
    // Frames with equal looks are the same picture, so the window presents only when the look
    // changes.
    uint64_t Look(const View& view);
    // Draws the list the last Look built, as Draw would have, without walking the world again.
    void DrawLooked();

    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }

private:
    void Build(const View& view);
    void DrawPicture(const drawlist::Item& item);
    // A picture drawn whole and upright, larger than a tile: the tiles of it that show (made on
    // first use), drawn when `draw`, else only made (Prepare). False: it is not drawn tiled.
    // `covered`, when given: the box of output pixels it covers opaquely (empty when any of its
    // tiles that show lets something through).
    bool Tiles(const drawlist::Item& item, bool draw, SDL_Rect* covered = nullptr);
    // One tile's part `src` (in the tile's own pixels) to `dst`, modulated by `mod`.
    void CopyTile(const PictureCache::Tile& tile, const SDL_Rect& src, const SDL_Rect& dst,
                  SDL_Color mod);
    // A part of a raster held as runs, as SDL_RenderCopy of its texture with `mode` and `mod`
    // would draw it: at its own size into the renderer's target surface, stretched through a
    // texture made for the copy. `tintFirst`: see RunRaster::Draw.
    void CopyRuns(const RunRaster& runs, const SDL_Rect& src, const SDL_Rect& dst,
                  SDL_BlendMode mode, SDL_Color mod, bool tintFirst = false);
    // A stretched copy of a part whose rows are each one value, or all alike, drawn as runs
    // as SDL would stretch it; false: it is not such a part, or SDL would clip it.
    bool StretchFlat(const RunRaster& runs, const SDL_Rect& src, const SDL_Rect& dst,
                     SDL_BlendMode mode, SDL_Color mod);
    // A streaming texture of the runs' part `part` (cut to the raster: `held`), through `tint`
    // when given (RunRaster::DecodeRow); null on failure.
    SDL_Texture* PartTexture(const RunRaster& runs, const SDL_Rect& part, SDL_Rect& held,
                             const Uint8* tint = nullptr);
    // A picture held as runs, as DrawTexture draws a texture.
    void DrawRuns(const RunRaster& runs, const SDL_Rect* source, SDL_FRect dst, double angle,
                  int flip, SDL_Color c, bool tintFirst);
    static bool SizeOf(const PictureCache::Raster& r, int& w, int& h);
    // The surface the software renderer draws on (the window's or the one handed over).
    SDL_Surface* Target();
    // The last item that hides, opaquely, a band of the output across its whole width or height
    // (an ending's backdrop sliding in, a fade at its darkest) and what it leaves showing of the
    // items under it: they and the background are drawn only there. -1 when there is none.
    int Cover(SDL_Rect& showing);
    // `whole`: the whole of that item's picture is drawn, its texture (null) fetched here, so a
    // copy that turns nothing may take the raster made at exactly the drawn size
    // (PictureCache::GetExact), which SDL copies without stretching.
    void DrawTexture(PictureCache::Raster picture, const drawlist::Quad& q, engine::Color color,
                     bool flipX, bool flipY, const SDL_Rect* source,
                     const drawlist::Item* whole = nullptr);
    // `raster` (of `picture`) tinted by `color` (opaque), for SDL's software renderer, which
    // blends a picture as it tints it several times slower than it blends a plain one: made once
    // the picture has been copied unstretched to `dst` at that size and colour two frames
    // running; null: tint it as it is copied. Runs are tinted as they are decoded then
    // (`tintFirst`), with no copy made.
    SDL_Texture* Tinted(const std::string& picture, PictureCache::Raster raster, SDL_Color color,
                        const SDL_FRect& dst, bool& tintFirst);
    void EndTints();
    void Fill(const drawlist::Quad& q, engine::Color color);
    // A translucent fill of a good part of the output (a fade's overlay) as copies of an opaque
    // strip at the fill's alpha; false: fill it as usual.
    bool Veil(const SDL_FRect& area, SDL_Color color);
    void DrawString(const drawlist::Item& item);
    void UseClip(int clip);

    SDL_Renderer* renderer_;
    bool
        software_;  // SDL's software renderer, which copies pictures reaching past the edges slowly
    SDL_Surface* target_;  // handed over; null: the window's
    RunBand band_;         // scratch rows for drawing runs through SDL's blitter
    PictureCache pictures_;
    TextCache texts_;
    drawlist::Builder builder_;
    drawlist::DrawList list_;
    int clip_ = -1;
    // While the items under a cover are drawn: every clip is cut to what shows of them.
    const SDL_Rect* limit_ = nullptr;
    // Where each picture drawn tiled at its drawn size had its raster's top left corner (output
    // pixels) when last drawn, and that raster's size: which way it is moving.
    struct Placed {
        engine::Vec2 corner;
        int width = 0, height = 0;
    };
    std::map<std::string, Placed, std::less<>> placed_;
    struct Tint {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        int64_t since = 0, used = 0;  // frames
    };
    // By picture, the texture's width and height, and the colour (RGBA): a picture's raster of
    // a size is the same pixels whichever texture holds it.
    std::map<std::tuple<std::string, int, int, uint32_t>, Tint> tints_;
    size_t tintBytes_ = 0;
    int64_t frame_ = 0;
    SDL_Texture* veil_ = nullptr;  // a strip of one colour for Veil, `veilWidth_` pixels wide
    int veilWidth_ = 0;
    int32_t veilColor_ = -1;
};

}  // namespace frontend
