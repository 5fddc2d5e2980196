#include "app/frontend/draw.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera.h"
#include "engine/fader.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace frontend {

using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

// The colour tints of a button's own picture (its default look when held or switched off).
constexpr float kPressedShade = 0.85f;
constexpr float kDisabledShade = 0.78f, kDisabledAlpha = 0.5f;

Color ButtonTint(const Object& object, Color c) {
    auto* button = object.GetComponent<engine::Button>();
    if (!button) return c;
    if (!button->interactable)
        return {c.r * kDisabledShade, c.g * kDisabledShade, c.b * kDisabledShade,
                c.a * kDisabledAlpha};
    if (button->IsPressed())
        return {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
    return c;
}

template <class F>
void VisitShown(Object& o, F&& f) {
    if (!o.ActiveSelf()) return;
    f(o);
    for (int i = 0; i < o.ChildCount(); ++i) VisitShown(*o.GetChild(i), f);
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

SDL_FRect Quad::Bounds() const {
    float hx = std::fabs(right.x) + std::fabs(up.x), hy = std::fabs(right.y) + std::fabs(up.y);
    return {center.x - hx, center.y - hy, 2 * hx, 2 * hy};
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, engine::World& world)
    : renderer_(renderer),
      world_(world),
      pictures_(renderer, world.resources()),
      texts_(renderer) {}

Vec2 FrameRenderer::ToPixels(Vec2 screen) const {
    return {view_.x + screen.x, view_.y + view_.height - screen.y};
}

void FrameRenderer::Draw(const View& view) {
    view_ = view;
    looking_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Walk();
    SDL_RenderSetClipRect(renderer_, nullptr);
    pictures_.EndFrame();
    texts_.EndFrame();
}

uint64_t FrameRenderer::Look(const View& view) {
    view_ = view;
    looking_ = true;
    look_ = 14695981039346656037ull;
    Note(view.x), Note(view.y), Note(view.width), Note(view.height);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Note(ow), Note(oh);
    Walk();
    looking_ = false;
    return look_;
}

void FrameRenderer::Note(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) look_ = (look_ ^ bytes[i]) * 1099511628211ull;
}

void FrameRenderer::Walk() {
    clips_.clear();
    engine::Camera* camera = world_.MainCamera();
    Color bg = camera ? camera->backgroundColor : engine::Camera{}.backgroundColor;
    if (looking_) {
        Note(bg);
    } else {
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderClear(renderer_);
    }

    DrawSprites();

    viewports_.clear();
    for (auto* scroll : world_.FindObjectsOfType<engine::ScrollView>())
        if (auto* view = scroll->ViewRect()) viewports_.insert(view);
    std::vector<engine::Canvas*> canvases = world_.FindObjectsOfType<engine::Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto* canvas : canvases) DrawCanvas(*canvas);

    DrawFaders();
    DrawLabels();
}

void FrameRenderer::DrawSprites() {
    engine::Camera* camera = world_.MainCamera();
    if (!camera) return;
    std::vector<engine::SpriteRenderer*> sprites;
    for (auto& root : world_.Roots())
        VisitShown(*root, [&](Object& o) {
            for (auto* s : o.GetComponents<engine::SpriteRenderer>()) sprites.push_back(s);
        });
    // Ties keep hierarchy order.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](auto* a, auto* b) { return a->order < b->order; });

    // A camera that covers the whole view also draws past its edges; one that covers a part of it
    // draws in that part only.
    engine::Rect view = camera->PixelRect();
    Vec2 screen = world_.ScreenSize();
    bool partial = view.x > 0 || view.y > 0 || view.width < screen.x || view.height < screen.y;
    Vec2 topLeft = ToPixels({view.x, view.y + view.height});
    if (partial && !PushClip({topLeft.x, topLeft.y, view.width, view.height})) return;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_FRect output{0, 0, static_cast<float>(ow), static_cast<float>(oh)};
    for (auto* s : sprites) {
        if (s->sprite.empty() || s->color.a <= 0) continue;
        Vec2 size = s->DrawSize();
        engine::Affine2 m = s->gameObject()->WorldMatrix();
        auto at = [&](Vec2 local) { return ToPixels(camera->WorldToScreenPoint(m.Apply(local))); };
        Vec2 c = at({0, 0});
        Quad q{c, at({size.x / 2, 0}) - c, at({0, size.y / 2}) - c};
        if (q.Width() < 0.5f || q.Height() < 0.5f) continue;
        // Off the output it shows nothing: it is neither drawn nor rasterised until it comes in.
        SDL_FRect bounds = q.Bounds(), seen;
        if (!SDL_IntersectFRect(&bounds, &output, &seen)) continue;
        DrawImage(s->sprite, q, s->color, s->flipX, s->flipY);
    }
    if (partial) PopClip();
}

Quad FrameRenderer::WidgetQuad(const engine::UIRect& rect, const engine::Canvas& canvas) const {
    engine::Rect r = rect.LocalRect();
    const Object& o = *rect.gameObject();
    auto at = [&](Vec2 local) {
        return ToPixels(canvas.CanvasToScreen(o.TransformPoint(local).xy()));
    };
    Vec2 mid{r.x + r.width / 2, r.y + r.height / 2};
    Vec2 c = at(mid);
    return {c, at({r.x + r.width, mid.y}) - c, at({mid.x, r.y + r.height}) - c};
}

void FrameRenderer::DrawCanvas(engine::Canvas& canvas) {
    clips_.clear();
    if (!looking_) SDL_RenderSetClipRect(renderer_, nullptr);
    DrawWidgets(*canvas.gameObject(), canvas);
}

void FrameRenderer::DrawWidgets(Object& o, engine::Canvas& canvas) {
    if (!o.ActiveSelf()) return;
    // A nested canvas draws on its own, in its own sorting order.
    if (auto* own = o.GetComponent<engine::Canvas>(); own && own != &canvas) return;
    auto* rect = o.GetComponent<engine::UIRect>();
    bool clips = false;
    if (rect) {
        Quad q = WidgetQuad(*rect, canvas);
        auto* mask = o.GetComponent<engine::Mask>();
        auto* image = o.GetComponent<engine::Image>();
        if (image && image->color.a > 0 && !(mask && !mask->showMaskGraphic)) {
            Color c = ButtonTint(o, image->color);
            if (image->sprite.empty()) {
                Fill(q, c);
            } else {
                Quad fit = q;
                if (image->preserveAspect) {
                    if (auto px = pictures_.Size(image->sprite);
                        px && px->x > 0 && px->y > 0 && q.Height() > 0) {
                        float want = px->x / px->y, have = q.Width() / q.Height();
                        if (have > want)
                            fit.right = fit.right * (want / have);
                        else
                            fit.up = fit.up * (have / want);
                    }
                }
                DrawImage(image->sprite, fit, c, false, false);
            }
        }
        if (auto* text = o.GetComponent<engine::Text>(); text && !text->text.empty()) {
            // Pixels per canvas unit along the rectangle's height, the object's scale included.
            float perUnit = rect->size.y > 0 ? q.Height() / rect->size.y : canvas.ScaleFactor();
            TextAlignment align = text->alignment == engine::TextAlign::Left ? TextAlignment::Left
                                  : text->alignment == engine::TextAlign::Right
                                      ? TextAlignment::Right
                                      : TextAlignment::Center;
            DrawString(text->text, static_cast<int>(std::lround(text->fontSize * perUnit)),
                       text->bold, align, q.Bounds(), text->color, true);
        }
        clips = mask || o.GetComponent<engine::RectMask>() || viewports_.count(rect);
        if (clips && !PushClip(q.Bounds())) return;
    }
    for (int i = 0; i < o.ChildCount(); ++i) DrawWidgets(*o.GetChild(i), canvas);
    if (clips) PopClip();
}

void FrameRenderer::DrawFaders() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Vec2 screen{static_cast<float>(ow), static_cast<float>(oh)};  // the whole output goes dark
    for (auto* fader : world_.FindObjectsOfType<engine::SceneFader>()) {
        float alpha = fader->Alpha() * fader->overlay.a;
        if (alpha <= 0) continue;
        Color c = fader->overlay;
        c.a = alpha;
        Fill({{screen.x / 2, screen.y / 2}, {screen.x / 2, 0}, {0, -screen.y / 2}}, c);
    }
}

void FrameRenderer::DrawLabels() {
    for (const auto& label : world_.Labels()) {
        // Labels carry no font size: the text fills most of the label's height.
        int px = std::clamp(static_cast<int>(std::lround(label.height * 0.6f)), 10, 96);
        SDL_FRect box{view_.x + label.x, view_.y + label.y, label.width, label.height};
        float shadow = std::max(1.0f, px / 16.0f);
        SDL_FRect under{box.x + shadow, box.y + shadow, box.w, box.h};
        DrawString(label.text, px, false, TextAlignment::Left, under, {0, 0, 0, 0.6f}, false);
        DrawString(label.text, px, false, TextAlignment::Left, box, {1, 1, 1, 1}, false);
    }
}

void FrameRenderer::DrawImage(const std::string& picture, const Quad& q, Color color, bool flipX,
                              bool flipY) {
    if (looking_) {
        Note(picture), Note(q), Note(color), Note(flipX), Note(flipY);
        return;
    }
    float border = pictures_.SliceBorder(picture);
    auto size = border > 0 ? pictures_.Size(picture) : std::nullopt;
    float w = q.Width(), h = q.Height();
    float sx = size ? w / size->x : 1, sy = size ? h / size->y : 1;
    bool stretched = size && std::fabs(sx - sy) > 1e-3f * std::max(sx, sy);
    bool square = std::fabs(Dot(q.right, q.up)) < 1e-3f * w * h;
    if (!stretched || !square || flipX || flipY) {
        if (SDL_Texture* t = pictures_.Get(picture, w, h)) DrawPicture(t, q, color, flipX, flipY);
        return;
    }
    // Nine pieces: the corners at the lesser axis' scale, keeping their shape; the edges and the
    // middle stretch to fill.
    float scale = std::min(sx, sy);
    SDL_Texture* t = pictures_.Get(picture, size->x * scale, size->y * scale);
    int tw = 0, th = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return;
    float bx = std::min(border * scale, w / 2), by = std::min(border * scale, h / 2);
    float tbx = std::min(border * tw / size->x, tw / 2.0f),
          tby = std::min(border * th / size->y, th / 2.0f);
    Vec2 ru = q.right * (1 / q.right.Length()), uu = q.up * (1 / q.up.Length());
    const float dstW[3] = {bx, w - 2 * bx, bx}, dstH[3] = {by, h - 2 * by, by};
    const float srcX[4] = {0, tbx, tw - tbx, static_cast<float>(tw)};
    const float srcY[4] = {0, tby, th - tby, static_cast<float>(th)};
    // The pieces' edges, from the picture's left and top. Unturned, every edge falls on a whole
    // pixel (renderers cut fractions off), so that neighbouring pieces share their edges exactly
    // and no seam shows what is under.
    bool upright = std::fabs(q.right.y) < 1e-3f && std::fabs(q.up.x) < 1e-3f;
    float left = q.center.x - w / 2, top = q.center.y - h / 2;
    float us[4] = {0, dstW[0], dstW[0] + dstW[1], w}, vs[4] = {0, dstH[0], dstH[0] + dstH[1], h};
    if (upright) {
        // Exact axes: a length off by a rounding error would lose a pixel column when cut.
        ru = {q.right.x < 0 ? -1.0f : 1.0f, 0};
        uu = {0, q.up.y < 0 ? -1.0f : 1.0f};
        float l = std::round(left), t = std::round(top);
        for (float& e : us) e = std::round(left + e) - l;
        for (float& e : vs) e = std::round(top + e) - t;
        left = l;
        top = t;
    }
    // Where the offsets start: the top left corner, turned with the picture.
    Vec2 corner = upright ? Vec2{left, top} : q.center - ru * (w / 2) + uu * (h / 2);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {  // rows from the top
            float pw = us[col + 1] - us[col], ph = vs[row + 1] - vs[row];
            if (pw <= 0 || ph <= 0) continue;
            SDL_Rect src{static_cast<int>(std::lround(srcX[col])),
                         static_cast<int>(std::lround(srcY[row])), 0, 0};
            src.w = static_cast<int>(std::lround(srcX[col + 1])) - src.x;
            src.h = static_cast<int>(std::lround(srcY[row + 1])) - src.y;
            // Borders that meet in the picture leave its middle strip empty: the row or column of
            // pixels where they meet stretches instead.
            if (src.w <= 0) src = {std::clamp(src.x, 0, tw - 1), src.y, 1, src.h};
            if (src.h <= 0) src = {src.x, std::clamp(src.y, 0, th - 1), src.w, 1};
            Vec2 centre = corner + ru * (us[col] + pw / 2) - uu * (vs[row] + ph / 2);
            DrawPicture(t, {centre, ru * (pw / 2), uu * (ph / 2)}, color, false, false, &src);
        }
    }
}

void FrameRenderer::DrawPicture(SDL_Texture* texture, const Quad& q, Color color, bool flipX,
                                bool flipY, const SDL_Rect* source) {
    float w = q.Width(), h = q.Height();
    if (w <= 0 || h <= 0) return;
    double angle = std::atan2(q.right.y, q.right.x) / engine::kDegToRad;  // clockwise on screen
    // The picture's top after the turn; a mirrored transform puts `up` on the other side.
    Vec2 turnedUp{std::sin(static_cast<float>(angle) * engine::kDegToRad),
                  -std::cos(static_cast<float>(angle) * engine::kDegToRad)};
    if (Dot(turnedUp, q.up) < 0) flipY = !flipY;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    SDL_FRect dst{q.center.x - w / 2, q.center.y - h / 2, w, h};
    if (std::fabs(angle) < 1e-3 && flip == 0)
        SDL_RenderCopyF(renderer_, texture, source, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, source, &dst, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void FrameRenderer::Fill(const Quad& q, Color color) {
    if (looking_) {
        Note(q), Note(color);
        return;
    }
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (std::fabs(q.right.y) < 1e-3f && std::fabs(q.up.x) < 1e-3f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r = q.Bounds();
        SDL_RenderFillRectF(renderer_, &r);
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

void FrameRenderer::DrawString(const std::string& text, int pixelSize, bool bold,
                               TextAlignment align, const SDL_FRect& box, Color color,
                               bool vCenter) {
    if (pixelSize <= 0 || color.a <= 0) return;
    if (looking_) {
        Note(text), Note(pixelSize), Note(bold), Note(align), Note(box), Note(color), Note(vCenter);
        return;
    }
    int wrap = static_cast<int>(std::floor(box.w));
    TextTexture t = texts_.Get(text, pixelSize, bold, wrap > 0 ? wrap : 0, align);
    if (!t.texture) return;
    float x = align == TextAlignment::Left    ? box.x
              : align == TextAlignment::Right ? box.x + box.w - t.width
                                              : box.x + (box.w - t.width) / 2;
    float y = vCenter ? box.y + (box.h - t.height) / 2 : box.y;
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t.width),
                  static_cast<float>(t.height)};
    SDL_SetTextureColorMod(t.texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(t.texture, Byte(color.a));
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

bool FrameRenderer::PushClip(const SDL_FRect& area) {
    SDL_Rect r{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(area.x + area.w)) - r.x;
    r.h = static_cast<int>(std::ceil(area.y + area.h)) - r.y;
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) return false;
        r = both;
    }
    if (r.w <= 0 || r.h <= 0) return false;
    clips_.push_back(r);
    if (looking_)
        Note(r);
    else
        SDL_RenderSetClipRect(renderer_, &r);
    return true;
}

void FrameRenderer::PopClip() {
    clips_.pop_back();
    if (looking_)
        Note(clips_.size());
    else
        SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace frontend
