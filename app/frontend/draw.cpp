#include "app/frontend/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace frontend {

using drawlist::Item;
using drawlist::Quad;
using engine::Color;
using engine::Vec2;

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

TextAlignment Alignment(drawlist::TextAlignment a) {
    return a == drawlist::TextAlignment::Left    ? TextAlignment::Left
           : a == drawlist::TextAlignment::Right ? TextAlignment::Right
                                                 : TextAlignment::Center;
}

// The part [from, to) of a texture `size` pixels across, in whole pixels; an empty part (where a
// sliced picture's borders meet) is the one pixel there, stretched.
void Span(float from, float to, int size, int& at, int& length) {
    at = static_cast<int>(std::lround(from * static_cast<float>(size)));
    length = static_cast<int>(std::lround(to * static_cast<float>(size))) - at;
    if (length <= 0) {
        at = std::clamp(at, 0, size - 1);
        length = 1;
    }
}

// Neither turned nor sheared: its edges run along the output's rows and columns.
bool Upright(const Quad& q) { return std::fabs(q.right.y) < 1e-3f && std::fabs(q.up.x) < 1e-3f; }

// An upright fill on whole pixels (a fader's overlay): the box it covers, whatever the renderer.
bool WholePixels(const Quad& q, SDL_Rect& out) {
    if (!Upright(q)) return false;
    const engine::Rect b = q.Bounds();
    const float x0 = std::round(b.x), y0 = std::round(b.y);
    const float x1 = std::round(b.x + b.width), y1 = std::round(b.y + b.height);
    if (std::fabs(b.x - x0) > 1e-3f || std::fabs(b.y - y0) > 1e-3f ||
        std::fabs(b.x + b.width - x1) > 1e-3f || std::fabs(b.y + b.height - y1) > 1e-3f)
        return false;
    out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
           static_cast<int>(y1 - y0)};
    return true;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The part of a stretched copy of `source` to `dst` that lies inside `output` (pixels), as a
// copy of whole source pixels to whole output pixels. SDL's software renderer stretches a copy
// that reaches past its surface's edges into a scratch surface as large as the whole copy: a
// backdrop wider than the screen costs a 45 MB scratch surface a frame. The trimmed copy's scale
// differs from the whole one's by under a pixel across the output. False when nothing is inside.
bool TrimToOutput(SDL_Rect& source, SDL_FRect& dst, Vec2 output) {
    const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    const float x1 = std::min(dst.x + dst.w, output.x);
    const float y1 = std::min(dst.y + dst.h, output.y);
    if (x1 <= x0 || y1 <= y0) return false;
    const float sx = static_cast<float>(source.w) / dst.w,
                sy = static_cast<float>(source.h) / dst.h;
    const int u0 = source.x + static_cast<int>(std::floor((x0 - dst.x) * sx));
    const int u1 = source.x + static_cast<int>(std::ceil((x1 - dst.x) * sx));
    const int v0 = source.y + static_cast<int>(std::floor((y0 - dst.y) * sy));
    const int v1 = source.y + static_cast<int>(std::ceil((y1 - dst.y) * sy));
    source = {u0, v0, std::min(u1, source.x + source.w) - u0,
              std::min(v1, source.y + source.h) - v0};
    dst = {std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0),
           std::ceil(y1) - std::floor(y0)};
    return source.w > 0 && source.h > 0;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, engine::World& world, SDL_Surface* target)
    : renderer_(nullptr),
      software_(false),
      target_(target),
      pictures_(nullptr, world.resources()),
      texts_(renderer),
      builder_(world) {
    if (renderer) Attach(renderer);
}

FrameRenderer::~FrameRenderer() {
    if (veil_) SDL_DestroyTexture(veil_);
    for (auto& [key, tint] : tints_)
        if (tint.texture) SDL_DestroyTexture(tint.texture);
}

void FrameRenderer::Prepare(const View& view, engine::Vec2 output,
                            const std::function<void()>& beforeTexts) {
    builder_.Build(list_, {view.x, view.y, view.width, view.height}, output);
    for (const Item& item : list_.items)
        if (item.kind == Item::Kind::Picture && !Tiles(item, false))
            pictures_.Prepare(item.picture, item.rasterSize.x, item.rasterSize.y);
    pictures_.RasteriseNotedTiles();
    if (beforeTexts) beforeTexts();
    for (const Item& item : list_.items)
        if (item.kind == Item::Kind::Text) texts_.Prepare(item.pixelSize, item.bold);
}

void FrameRenderer::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    software_ = IsSoftware(renderer);
    // SDL's software renderer draws on a surface in reach: large pictures are held as runs and
    // drawn into it, rather than as textures of all their pixels.
    pictures_.SetRenderer(renderer);
    pictures_.KeepRuns(software_ && (target_ || SDL_RenderGetWindow(renderer)));
    texts_.SetRenderer(renderer);
    texts_.KeepRuns(software_ && (target_ || SDL_RenderGetWindow(renderer)));
}

void FrameRenderer::Build(const View& view) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    builder_.Build(list_, {view.x, view.y, view.width, view.height},
                   {static_cast<float>(ow), static_cast<float>(oh)});
}

uint64_t FrameRenderer::Look(const View& view) {
    Build(view);
    return drawlist::Digest(list_);
}

void FrameRenderer::Draw(const View& view) {
    Build(view);
    DrawLooked();
}

void FrameRenderer::DrawLooked() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = -1;
    // 0. Pictures no longer drawn go before this frame's are made.
    for (const Item& item : list_.items)
        if (item.kind == Item::Kind::Picture) pictures_.Listed(item.picture);
    pictures_.Trim();
    // 1. What a cover leaves showing of the background and the items under it.
    SDL_Rect showing{0, 0, 0, 0};
    const int cover = Cover(showing);
    limit_ = cover >= 0 ? &showing : nullptr;
    // 2. The background, where it shows.
    Color bg = list_.background;
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    if (!limit_) {
        SDL_RenderClear(renderer_);
    } else if (showing.w > 0 && showing.h > 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &showing);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // 3. The items in order; under the cover, only where they show.
    for (size_t i = 0; i < list_.items.size(); ++i) {
        const Item& item = list_.items[i];
        if (limit_ && static_cast<int>(i) == cover) {
            limit_ = nullptr;
            clip_ = -2;  // the clip is set again, whole
        }
        if (limit_ && (showing.w <= 0 || showing.h <= 0)) continue;
        UseClip(item.clip);
        switch (item.kind) {
            case Item::Kind::Picture:
                DrawPicture(item);
                break;
            case Item::Kind::Fill:
                Fill(item.quad, item.color);
                break;
            case Item::Kind::Text:
                DrawString(item);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    EndTints();
    pictures_.EndFrame();
    texts_.EndFrame();
}

int FrameRenderer::Cover(SDL_Rect& showing) {
    const int w = static_cast<int>(list_.output.x), h = static_cast<int>(list_.output.y);
    for (int i = static_cast<int>(list_.items.size()) - 1; i >= 0; --i) {
        const Item& item = list_.items[static_cast<size_t>(i)];
        if (item.clip >= 0 || item.color.a < 1) continue;
        SDL_Rect r{0, 0, 0, 0};
        if (item.kind == Item::Kind::Fill) {
            if (!WholePixels(item.quad, r)) continue;
        } else if (item.kind != Item::Kind::Picture || !Tiles(item, false, &r)) {
            continue;
        }
        if (r.w <= 0 || r.h <= 0) continue;
        const bool across = r.x <= 0 && r.x + r.w >= w, down = r.y <= 0 && r.y + r.h >= h;
        if (across && down) {
            showing = {0, 0, 0, 0};
        } else if (across && r.y <= 0) {  // a band at the top: below it shows
            showing = {0, r.y + r.h, w, h - (r.y + r.h)};
        } else if (across && r.y + r.h >= h) {
            showing = {0, 0, w, r.y};
        } else if (down && r.x <= 0) {
            showing = {r.x + r.w, 0, w - (r.x + r.w), h};
        } else if (down && r.x + r.w >= w) {
            showing = {0, 0, r.x, h};
        } else {
            continue;  // what it leaves is no rectangle: the items under it are drawn whole
        }
        return i;
    }
    return -1;
}

void FrameRenderer::UseClip(int clip) {
    if (clip == clip_) return;
    clip_ = clip;
    if (clip < 0 && !limit_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{0, 0, static_cast<int>(list_.output.x), static_cast<int>(list_.output.y)};
    if (clip >= 0) {
        const drawlist::Clip& c = list_.clips[static_cast<size_t>(clip)];
        r = {c.x, c.y, c.width, c.height};
    }
    if (limit_ && !SDL_IntersectRect(&r, limit_, &r)) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

bool FrameRenderer::Tiles(const Item& item, bool draw, SDL_Rect* covered) {
    constexpr int kTile = PictureCache::kTile;
    const Quad& q = item.quad;
    const bool whole = item.u0 == 0 && item.v0 == 0 && item.u1 == 1 && item.v1 == 1;
    const bool upright = q.right.x > 0 && q.up.y < 0 && Upright(q);
    if (!whole || !upright || item.flipX || item.flipY) return false;
    const float w = q.Width(), h = q.Height();
    PictureCache::TiledRaster raster;
    if (!pictures_.Tiled(item.picture, w, h, raster)) return false;
    // What shows: the output, the item's clip, and under a cover what the cover leaves showing
    // (no tile is made of what the cover hides).
    float vx0 = 0, vy0 = 0, vx1 = list_.output.x, vy1 = list_.output.y;
    auto within = [&](const SDL_Rect& c) {
        vx0 = std::max(vx0, static_cast<float>(c.x));
        vy0 = std::max(vy0, static_cast<float>(c.y));
        vx1 = std::min(vx1, static_cast<float>(c.x + c.w));
        vy1 = std::min(vy1, static_cast<float>(c.y + c.h));
    };
    if (item.clip >= 0) {
        const drawlist::Clip& c = list_.clips[static_cast<size_t>(item.clip)];
        within({c.x, c.y, c.width, c.height});
    }
    if (draw && limit_) within(*limit_);
    // The raster's pixel (0, 0) at (ox, oy), kx × ky output pixels each; at the drawn size, one
    // output pixel each from a whole pixel, so every tile is copied without stretching.
    const float kx = raster.exact ? 1 : w / static_cast<float>(raster.width);
    const float ky = raster.exact ? 1 : h / static_cast<float>(raster.height);
    const float ox = raster.exact ? std::floor(q.center.x - w / 2) : q.center.x - w / 2;
    const float oy = raster.exact ? std::floor(q.center.y - h / 2) : q.center.y - h / 2;
    // The raster's part that shows, widened to a grid of kCut pixels, so that a picture sliding
    // by makes its edge tiles again every few frames rather than every frame.
    constexpr int kCut = 128;
    // [sa, sb) is what shows, [a, b) that widened.
    auto part = [](float from, float to, float origin, float k, int size, int& a, int& b, int& sa,
                   int& sb) {
        sa = a = std::max(0, static_cast<int>(std::floor((from - origin) / k)));
        sb = b = std::min(size, static_cast<int>(std::ceil((to - origin) / k)));
        a -= a % kCut;
        b = std::min(size, (b + kCut - 1) / kCut * kCut);
        return a < b;
    };
    int left = 0, right = 0, top = 0, bottom = 0, showsLeft = 0, showsRight = 0, showsTop = 0,
        showsBottom = 0;
    if (!part(vx0, vx1, ox, kx, raster.width, left, right, showsLeft, showsRight) ||
        !part(vy0, vy1, oy, ky, raster.height, top, bottom, showsTop, showsBottom))
        return true;
    // A picture sliding in at its drawn size: on the side it comes in from, the tiles are made
    // whole at once, so each is rasterised once as it comes into view rather than again at every
    // cut it crosses. The other sides keep to what shows.
    if (raster.exact) {
        auto last = placed_.find(item.picture);
        if (last != placed_.end() && last->second.width == raster.width &&
            last->second.height == raster.height) {
            const Vec2 moved{ox - last->second.corner.x, oy - last->second.corner.y};
            auto whole = [](int& from, int& to, float by, int size) {
                if (by > 0) from = from / kTile * kTile;
                if (by < 0) to = std::min(size, (to + kTile - 1) / kTile * kTile);
            };
            whole(left, right, moved.x, raster.width);
            whole(top, bottom, moved.y, raster.height);
        }
        if (draw) placed_[item.picture] = {{ox, oy}, raster.width, raster.height};
    }
    const Uint8 alpha = Byte(item.color.a);
    bool opaque = alpha == 255;
    for (int ty = top / kTile * kTile; ty < bottom; ty += kTile) {
        int t0 = std::max(ty, top), t1 = std::min(ty + kTile, bottom);
        for (int tx = left / kTile * kTile; tx < right; tx += kTile) {
            int l0 = std::max(tx, left), l1 = std::min(tx + kTile, right);
            const int sl = std::max(tx, showsLeft), st = std::max(ty, showsTop);
            const SDL_Rect shows{sl, st, std::min(tx + kTile, showsRight) - sl,
                                 std::min(ty + kTile, showsBottom) - st};
            PictureCache::Tile tile =
                pictures_.GetTile(item.picture, raster, l0, t0, l1 - l0, t1 - t0, shows);
            opaque = opaque && tile.opaque;
            if (!draw || (!tile.texture && !tile.runs)) continue;
            // What is copied: the part asked for, within what the tile holds (at the drawn size
            // it may hold less, never less than what shows).
            l0 = std::max(l0, tile.left);
            t0 = std::max(t0, tile.top);
            l1 = std::min(l1, tile.left + tile.width);
            t1 = std::min(t1, tile.top + tile.height);
            // Whole output pixels: neighbours meet without a seam or an overlap.
            const int x = static_cast<int>(std::lround(ox + static_cast<float>(l0) * kx));
            const int y = static_cast<int>(std::lround(oy + static_cast<float>(t0) * ky));
            const SDL_Rect dst{x, y,
                               static_cast<int>(std::lround(ox + static_cast<float>(l1) * kx)) - x,
                               static_cast<int>(std::lround(oy + static_cast<float>(t1) * ky)) - y};
            CopyTile(tile, {l0 - tile.left, t0 - tile.top, l1 - l0, t1 - t0}, dst,
                     {Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), alpha});
        }
    }
    if (covered && opaque) {
        const int x0 = static_cast<int>(std::lround(ox + static_cast<float>(left) * kx));
        const int y0 = static_cast<int>(std::lround(oy + static_cast<float>(top) * ky));
        const int x1 = static_cast<int>(std::lround(ox + static_cast<float>(right) * kx));
        const int y1 = static_cast<int>(std::lround(oy + static_cast<float>(bottom) * ky));
        const SDL_Rect drawn{x0, y0, x1 - x0, y1 - y0};
        const SDL_Rect output{0, 0, static_cast<int>(list_.output.x),
                              static_cast<int>(list_.output.y)};
        if (!SDL_IntersectRect(&drawn, &output, covered)) *covered = {0, 0, 0, 0};
    }
    return true;
}

void FrameRenderer::CopyTile(const PictureCache::Tile& tile, const SDL_Rect& src,
                             const SDL_Rect& dst, SDL_Color mod) {
    auto copy = [&](const SDL_Rect& part, const SDL_Rect& to, SDL_BlendMode mode) {
        if (part.w <= 0 || part.h <= 0) return;
        if (tile.runs) {
            CopyRuns(*tile.runs, part, to, mode, mod);
            return;
        }
        SDL_SetTextureColorMod(tile.texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(tile.texture, mod.a);
        SDL_SetTextureBlendMode(tile.texture, mode);
        SDL_RenderCopy(renderer_, tile.texture, &part, &to);
    };
    // What is opaque and drawn opaque covers what lies under it: blending would give the same
    // pixels, slower. A tile copied pixel for pixel is cut into its opaque box, copied plainly,
    // and the strips around it, blended, when the box is a good part of it (a card's middle).
    const bool drawnOpaque = mod.a == 255;
    SDL_Rect inside{0, 0, 0, 0};
    const bool cut = drawnOpaque && !tile.opaque && src.w == dst.w && src.h == dst.h &&
                     SDL_IntersectRect(&src, &tile.solid, &inside) &&
                     4 * inside.w * inside.h >= src.w * src.h;
    if (!cut) {
        copy(src, dst, tile.opaque && drawnOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    auto piece = [&](const SDL_Rect& part, SDL_BlendMode mode) {
        copy(part, {dst.x + part.x - src.x, dst.y + part.y - src.y, part.w, part.h}, mode);
    };
    const int right = inside.x + inside.w, bottom = inside.y + inside.h;
    piece(inside, SDL_BLENDMODE_NONE);
    piece({src.x, src.y, src.w, inside.y - src.y}, SDL_BLENDMODE_BLEND);             // above
    piece({src.x, bottom, src.w, src.y + src.h - bottom}, SDL_BLENDMODE_BLEND);      // below
    piece({src.x, inside.y, inside.x - src.x, inside.h}, SDL_BLENDMODE_BLEND);       // left
    piece({right, inside.y, src.x + src.w - right, inside.h}, SDL_BLENDMODE_BLEND);  // right
}

SDL_Surface* FrameRenderer::Target() {
    if (target_) return target_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

void FrameRenderer::CopyRuns(const RunRaster& runs, const SDL_Rect& src, const SDL_Rect& dst,
                             SDL_BlendMode mode, SDL_Color mod, bool tintFirst) {
    if ((src.w != dst.w || src.h != dst.h) && !tintFirst && StretchFlat(runs, src, dst, mode, mod))
        return;
    if (src.w != dst.w || src.h != dst.h) {
        // Stretched (a zoom's frames, a sliced picture's edges): SDL's own filtered copy, from
        // a texture made for it of the part and a pixel around it, which filtering may read.
        // Tinted first (a tinted picture's copy trimmed to the output): the texture holds the
        // tinted pixels, as the tinted copy the texture path keeps would.
        const SDL_Rect around{src.x - 1, src.y - 1, src.w + 2, src.h + 2};
        SDL_Rect from;
        Uint8 tint[3 * 256];
        if (tintFirst) {
            RunRaster::TintTables(mod, tint);
            mod.r = mod.g = mod.b = 255;
        }
        SDL_Texture* t = PartTexture(runs, around, from, tintFirst ? tint : nullptr);
        if (!t) return;
        const SDL_Rect part{src.x - from.x, src.y - from.y, src.w, src.h};
        SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(t, mod.a);
        SDL_SetTextureBlendMode(t, mode);
        SDL_RenderCopy(renderer_, t, &part, &dst);
        SDL_DestroyTexture(t);  // after SDL has drawn what was queued with it
        return;
    }
    SDL_Surface* target = Target();
    if (!target) return;
    // 1. What the renderer has queued lands first, in order.
    SDL_RenderFlush(renderer_);
    // 2. The renderer's clip, as its own copy would take it.
    const SDL_Rect kept = target->clip_rect;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetClipRect(target, SDL_RenderIsClipEnabled(renderer_) ? &clip : nullptr);
    // 3. The runs.
    runs.Draw(target, src, dst.x, dst.y, mode, mod, band_, tintFirst);
    SDL_SetClipRect(target, &kept);
}

bool FrameRenderer::StretchFlat(const RunRaster& runs, const SDL_Rect& src, const SDL_Rect& dst,
                                SDL_BlendMode mode, SDL_Color mod) {
    // SDL's software renderer stretches a copy inside its surface and clip into a scratch surface
    // of the copy's size (SDL_SoftStretchLinear), then blits that with the copy's blending. Where
    // each row of the part is one value, the stretched rows are too, and where its rows are all
    // alike, they are: the stretch of a strip of the part gives every row of the scratch
    // surface, which is then drawn as runs, neither the part nor the scratch surface made whole
    // (a sliced board's or panel's middle and edges).
    constexpr int kStrip = 16;  // pixels: a strip SDL stretches along its usual path
    SDL_Surface* target = Target();
    if (!target || runs.format() != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Rect clip{0, 0, target->w, target->h}, inside;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(renderer_, &c);
        if (!SDL_IntersectRect(&clip, &c, &clip)) return false;
    }
    const SDL_Rect whole{0, 0, runs.width(), runs.height()};
    if (!SDL_IntersectRect(&dst, &clip, &inside) || !SDL_RectEquals(&inside, &dst) ||
        !SDL_IntersectRect(&src, &whole, &inside) || !SDL_RectEquals(&inside, &src))
        return false;  // clipped, SDL moves the stretch's source: left to SDL
    auto surface = [&](int w, int h) {
        return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    };
    auto pixel = [](SDL_Surface* s, int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                         static_cast<size_t>(y) * s->pitch)[x];
    };
    std::unique_ptr<RunRaster> flat;
    std::vector<Uint32> values;
    if (runs.OneValueARow(src, values)) {
        SDL_Surface* strip = surface(kStrip, src.h);
        SDL_Surface* stretched = surface(kStrip, dst.h);
        if (strip && stretched) {
            for (int y = 0; y < src.h; ++y)
                for (int x = 0; x < kStrip; ++x) pixel(strip, x, y) = values[y];
            if (SDL_SoftStretchLinear(strip, nullptr, stretched, nullptr) == 0) {
                values.resize(static_cast<size_t>(dst.h));
                for (int y = 0; y < dst.h; ++y) values[y] = pixel(stretched, 0, y);
                flat = RunRaster::Striped(dst.w, values, runs.format());
            }
        }
        SDL_FreeSurface(strip);
        SDL_FreeSurface(stretched);
    } else if (runs.RowsAlike(src)) {
        SDL_Surface* strip = surface(src.w, kStrip);
        SDL_Surface* stretched = surface(dst.w, kStrip);
        if (strip && stretched) {
            for (int y = 0; y < kStrip; ++y)
                runs.DecodeRow(src.y, src.x, src.x + src.w, &pixel(strip, 0, y));
            if (SDL_SoftStretchLinear(strip, nullptr, stretched, nullptr) == 0)
                flat = RunRaster::Repeated(&pixel(stretched, 0, kStrip / 2), dst.w, dst.h,
                                           runs.format());
        }
        SDL_FreeSurface(strip);
        SDL_FreeSurface(stretched);
    }
    if (!flat) return false;
    CopyRuns(*flat, {0, 0, dst.w, dst.h}, dst, mode, mod);
    return true;
}

SDL_Texture* FrameRenderer::PartTexture(const RunRaster& runs, const SDL_Rect& part, SDL_Rect& held,
                                        const Uint8* tint) {
    const SDL_Rect whole{0, 0, runs.width(), runs.height()};
    if (!SDL_IntersectRect(&part, &whole, &held)) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, runs.format(), SDL_TEXTUREACCESS_STREAMING, held.w, held.h);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    for (int y = 0; y < held.h; ++y)
        runs.DecodeRow(
            held.y + y, held.x, held.x + held.w,
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch),
            tint);
    SDL_UnlockTexture(t);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void FrameRenderer::DrawPicture(const Item& item) {
    if (Tiles(item, true)) return;
    bool whole = item.u0 == 0 && item.v0 == 0 && item.u1 == 1 && item.v1 == 1;
    if (whole) {
        DrawTexture({}, item.quad, item.color, item.flipX, item.flipY, nullptr, &item);
        return;
    }
    const PictureCache::Raster r =
        pictures_.GetRaster(item.picture, item.rasterSize.x, item.rasterSize.y);
    int tw = 0, th = 0;
    if (!SizeOf(r, tw, th)) return;
    SDL_Rect src;
    Span(item.u0, item.u1, tw, src.x, src.w);
    Span(item.v0, item.v1, th, src.y, src.h);
    DrawTexture(r, item.quad, item.color, item.flipX, item.flipY, &src);
}

void FrameRenderer::DrawTexture(PictureCache::Raster picture, const Quad& q, Color color,
                                bool flipX, bool flipY, const SDL_Rect* source, const Item* whole) {
    float w = q.Width(), h = q.Height();
    if (w <= 0 || h <= 0) return;
    double angle = std::atan2(q.right.y, q.right.x) / engine::kDegToRad;  // clockwise on screen
    // The picture's top after the turn; a mirrored transform puts `up` on the other side.
    Vec2 turnedUp{std::sin(static_cast<float>(angle) * engine::kDegToRad),
                  -std::cos(static_cast<float>(angle) * engine::kDegToRad)};
    if (Dot(turnedUp, q.up) < 0) flipY = !flipY;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect dst{q.center.x - w / 2, q.center.y - h / 2, w, h};
    const bool plain = std::fabs(angle) < 1e-3 && flip == 0;
    const Vec2 out = list_.output;  // the renderer's output, as the list was built for it
    if (whole) {
        if (plain && software_ && dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= out.x &&
            dst.y + dst.h <= out.y)
            // SDL's software renderer truncates the destination to whole pixels: a raster of
            // that size is copied pixel for pixel, without the stretching pass.
            picture = pictures_.GetExactRaster(whole->picture, static_cast<int>(dst.w),
                                               static_cast<int>(dst.h));
        if (!picture)
            picture = pictures_.GetRaster(whole->picture, whole->rasterSize.x, whole->rasterSize.y);
        if (!picture) return;
    }
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    bool tintFirst = false;  // runs: tinted as they are decoded, then blended
    if (software_ && whole && plain && c.a == 255 && (c.r & c.g & c.b) != 255) {
        if (SDL_Texture* tinted = Tinted(whole->picture, picture, c, dst, tintFirst)) {
            picture.texture = tinted;
            c = {255, 255, 255, 255};
        }
    }
    if (picture.runs) {
        DrawRuns(*picture.runs, source, dst, angle, flip, c, tintFirst);
        return;
    }
    SDL_Texture* texture = picture.texture;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (plain) {
        if (software_ &&
            (dst.x < 0 || dst.y < 0 || dst.x + dst.w > out.x || dst.y + dst.h > out.y)) {
            SDL_Rect part{0, 0, 0, 0};
            if (source)
                part = *source;
            else if (SDL_QueryTexture(texture, nullptr, nullptr, &part.w, &part.h) != 0)
                return;
            if (TrimToOutput(part, dst, out)) SDL_RenderCopyF(renderer_, texture, &part, &dst);
            return;
        }
        SDL_RenderCopyF(renderer_, texture, source, &dst);
    } else
        SDL_RenderCopyExF(renderer_, texture, source, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void FrameRenderer::DrawRuns(const RunRaster& runs, const SDL_Rect* source, SDL_FRect dst,
                             double angle, int flip, SDL_Color c, bool tintFirst) {
    SDL_Rect part = source ? *source : SDL_Rect{0, 0, runs.width(), runs.height()};
    if (flip != 0 || std::fabs(angle) >= 1e-3) {
        // Turned or mirrored: SDL's own copy, from a texture of the whole raster as the
        // picture's texture would be.
        SDL_Rect held;
        SDL_Texture* t = PartTexture(runs, {0, 0, runs.width(), runs.height()}, held);
        if (!t) return;
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, t, &part, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_DestroyTexture(t);
        return;
    }
    const Vec2 out = list_.output;
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > out.x || dst.y + dst.h > out.y) {
        if (!TrimToOutput(part, dst, out)) return;
    }
    // As SDL's software renderer queues a copy: the destination truncated to whole pixels, the
    // source cut to the raster, nothing when it misses the output.
    const SDL_Rect whole{0, 0, runs.width(), runs.height()};
    if (!SDL_IntersectRect(&part, &whole, &part)) return;
    const SDL_FRect output{0, 0, out.x, out.y};
    if (!SDL_HasIntersectionF(&dst, &output)) return;
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    CopyRuns(runs, part, to, SDL_BLENDMODE_BLEND, c, tintFirst);
}

bool FrameRenderer::SizeOf(const PictureCache::Raster& r, int& w, int& h) {
    if (r.runs) {
        w = r.runs->width();
        h = r.runs->height();
    } else if (!r.texture || SDL_QueryTexture(r.texture, nullptr, nullptr, &w, &h) != 0) {
        return false;
    }
    return w > 0 && h > 0;
}

SDL_Texture* FrameRenderer::Tinted(const std::string& picture, PictureCache::Raster raster,
                                   SDL_Color color, const SDL_FRect& dst, bool& tintFirst) {
    constexpr size_t kBudget = 2u << 20;  // bytes of tinted copies; past it, tinted as copied
    int w = 0, h = 0;
    if (!SizeOf(raster, w, h)) return nullptr;
    // Only a copy pixel for pixel (the renderer truncates the destination): stretched, the
    // tinted copy's edges come out otherwise.
    if (w != static_cast<int>(dst.w) || h != static_cast<int>(dst.h)) return nullptr;
    const uint32_t rgba = static_cast<uint32_t>(color.r) << 24 |
                          static_cast<uint32_t>(color.g) << 16 |
                          static_cast<uint32_t>(color.b) << 8 | color.a;
    auto [it, fresh] = tints_.try_emplace({picture, w, h, rgba});
    Tint& tint = it->second;
    if (fresh) tint.since = frame_;
    tint.used = frame_;
    if (raster.runs) {
        // Runs are tinted as they are decoded, once a run: no copy is kept.
        tintFirst = frame_ != tint.since;
        return nullptr;
    }
    SDL_Texture* texture = raster.texture;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (tint.texture || frame_ == tint.since || tintBytes_ + bytes > kBudget) return tint.texture;
    // Copied as it is onto a clear texture, tinted: what a blend then puts down is what blending
    // it tinted would. (Faded too, its edges would come out dark: it is kept for opaque draws.)
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!made) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    tint.texture = made;
    tint.bytes = bytes;
    tintBytes_ += bytes;
    return made;
}

void FrameRenderer::EndTints() {
    // A tinted copy lives while its picture is drawn so every frame: one not drawn in a frame
    // goes (its colour or size changed, or it left the screen).
    for (auto it = tints_.begin(); it != tints_.end();) {
        if (it->second.used == frame_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        tintBytes_ -= it->second.bytes;
        it = tints_.erase(it);
    }
    ++frame_;
}

void FrameRenderer::Fill(const Quad& q, Color color) {
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (Upright(q)) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        engine::Rect b = q.Bounds();
        SDL_FRect r{b.x, b.y, b.width, b.height};
        if (c.a == 255) {
            // Opaque: the same pixels as a blend gives, without the blend (a fade at its
            // darkest, a panel's backing).
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else if (!software_ || !Veil(r, c)) {
            SDL_RenderFillRectF(renderer_, &r);
        }
        return;
    }
    auto corner = [&](float sx, float sy) {
        Vec2 p = q.center + q.right * sx + q.up * sy;
        return SDL_Vertex{{p.x, p.y}, c, {0, 0}};
    };
    SDL_Vertex v[4] = {corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)};
    const int index[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, index, 6);
}

bool FrameRenderer::Veil(const SDL_FRect& area, SDL_Color color) {
    // SDL's software renderer blends a fill a pixel at a time, dividing; a copy of an opaque
    // texture at an alpha is blended a word at a time, in half the time or less. Across a
    // screen that is most of a fade's frame. Whole pixels, as the fill would be drawn.
    constexpr int kRows = 64;
    int x = static_cast<int>(area.x), y = static_cast<int>(area.y);
    int w = static_cast<int>(area.w), h = static_cast<int>(area.h);
    if (static_cast<int64_t>(w) * h < static_cast<int64_t>(list_.output.x * list_.output.y) / 4)
        return false;
    // Only the part on the output: an overlay made far larger than the screen (to cover it
    // whatever its shape) would otherwise make a strip as wide as itself. Its rows are all
    // alike, so the pixels drawn are the same.
    const int right = std::min(x + w, static_cast<int>(list_.output.x));
    const int bottom = std::min(y + h, static_cast<int>(list_.output.y));
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = right - x;
    h = bottom - y;
    if (w <= 0 || h <= 0) return true;
    if (!veil_ || veilWidth_ < w) {
        if (veil_) SDL_DestroyTexture(veil_);
        veil_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w,
                                  kRows);
        veilWidth_ = veil_ ? w : 0;
        veilColor_ = -1;
        if (!veil_) return false;
        SDL_SetTextureBlendMode(veil_, SDL_BLENDMODE_BLEND);
    }
    const int32_t rgb = color.r << 16 | color.g << 8 | color.b;
    if (rgb != veilColor_) {
        std::vector<Uint32> pixels(static_cast<size_t>(veilWidth_) * kRows,
                                   static_cast<Uint32>(rgb));
        if (SDL_UpdateTexture(veil_, nullptr, pixels.data(), veilWidth_ * 4) != 0) return false;
        veilColor_ = rgb;
    }
    SDL_SetTextureAlphaMod(veil_, color.a);
    for (int top = y; top < y + h; top += kRows) {
        const SDL_Rect part{0, 0, w, std::min(kRows, y + h - top)};
        const SDL_Rect to{x, top, part.w, part.h};
        SDL_RenderCopy(renderer_, veil_, &part, &to);
    }
    return true;
}

void FrameRenderer::DrawString(const Item& item) {
    const engine::Rect& box = item.box;
    TextAlignment align = Alignment(item.align);
    int wrap = static_cast<int>(std::floor(box.width));
    TextTexture t = texts_.Get(item.text, item.pixelSize, item.bold, wrap > 0 ? wrap : 0, align,
                               {Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), 255});
    if (!t.texture && !t.runs) return;
    float x = align == TextAlignment::Left    ? box.x
              : align == TextAlignment::Right ? box.x + box.width - t.width
                                              : box.x + (box.width - t.width) / 2;
    float y = item.vCenter ? box.y + (box.height - t.height) / 2 : box.y;
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t.width),
                  static_cast<float>(t.height)};
    if (t.runs) {
        DrawRuns(*t.runs, nullptr, dst, 0, 0, {255, 255, 255, Byte(item.color.a)}, false);
        return;
    }
    SDL_SetTextureAlphaMod(t.texture, Byte(item.color.a));
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

}  // namespace frontend
