/*
 * Turns one frame of an engine world into an ordered list of pictures, fills and texts in output
 * pixels. Build resets the list and then runs sprites, canvases, faders and labels in turn, so a
 * later group lies over an earlier one. Image, Fill and String append the items through Add, which
 * gives an item the innermost clip on clipStack_. These helpers read out_, view_ and output_,
 * which Build sets first, so they work only while Build runs. What PictureFacts looks up outlives
 * the frame, and Digest folds a finished list into one number.
 */
#include "app/drawlist/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/fader.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace drawlist {

using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

// The colour tints of a button's own picture (its default look when held or switched off).
constexpr float kPressedShade = 0.85f;
constexpr float kDisabledShade = 0.78f, kDisabledAlpha = 0.5f;

// Being switched off wins over being held: a white picture on a button that is not interactable
// comes out as 0.78 grey at alpha 0.5, pressed or not.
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

// Calls f on a parent before its children, in child order; an inactive object hides its whole
// subtree. Sprites relies on this order for its ties.
template <class F>
void VisitShown(Object& o, F&& f) {
    if (!o.ActiveSelf()) return;
    f(o);
    for (int i = 0; i < o.ChildCount(); ++i) VisitShown(*o.GetChild(i), f);
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// The length is checked first because s.size() - n would wrap around for a shorter string. Case
// counts: ".SVG" does not match ".svg".
bool EndsWith(const std::string& s, const char* tail) {
    size_t n = std::char_traits<char>::length(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

engine::Rect Quad::Bounds() const {
    // Half the box is the sum of both vectors' absolute parts. With right {3, 4} and up {4, -3}, a
    // turned 10 by 10 quad, both halves are 7 and the box is 14 by 14.
    float hx = std::fabs(right.x) + std::fabs(up.x), hy = std::fabs(right.y) + std::fabs(up.y);
    return {center.x - hx, center.y - hy, 2 * hx, 2 * hy};
}

// An entry is filled on the first question and never refreshed, so a missing picture stays
// missing. The returned reference survives later insertions, since a std::map does not move its
// nodes.
PictureFacts::Facts& PictureFacts::Know(const std::string& picture) {
    if (auto it = facts_.find(picture); it != facts_.end()) return it->second;
    Facts& f = facts_[picture];
    f.file = resources_.PictureFile(picture);
    if (!f.file.empty()) f.size = resources_.PictureSize(picture);
    return f;
}

const std::string& PictureFacts::File(const std::string& picture) { return Know(picture).file; }

std::optional<Vec2> PictureFacts::Size(const std::string& picture) { return Know(picture).size; }

float PictureFacts::SliceBorder(const std::string& picture) {
    Facts& f = Know(picture);
    // An unset slice means the file has not been read yet; a stored 0 means it was read and has no
    // border.
    if (f.slice) return *f.slice;
    float border = 0;
    if (EndsWith(f.file, ".svg")) {
        std::ifstream in(f.file, std::ios::binary);
        std::string head(2048, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(in.gcount()));
        size_t open = head.find("<svg");
        // The attribute counts only before the tag's closing '>'. If that lies past the 2048 bytes
        // read, close is npos and an attribute found in the head still counts.
        size_t close = open == std::string::npos ? open : head.find('>', open);
        size_t at = open == std::string::npos ? open : head.find("data-slice=", open);
        // 12 is the 11 characters of data-slice= plus the quote. For data-slice="24", strtof
        // starts at the 2 and stops at the closing quote.
        if (at != std::string::npos && at < close && at + 12 < head.size()) {
            border = std::strtof(head.c_str() + at + 12, nullptr);  // past the opening quote
            // Written as a negation so that NaN becomes 0 too, along with negative numbers and
            // text that is no number.
            if (!(border > 0)) border = 0;
        }
    }
    f.slice = border;
    return border;
}

Vec2 Builder::ToPixels(Vec2 screen) const {
    // With a view at {100, 50} of 800 by 600, the screen's bottom left {0, 0} lands on {100, 650}
    // and its top left {0, 600} on {100, 50}.
    return {view_.x + screen.x, view_.y + view_.height - screen.y};
}

namespace {

// FNV-1a over a value's bytes.
struct Fold {
    uint64_t h = 14695981039346656037ull;
    void Bytes(const void* data, size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Folds the raw bytes, so it suits only types without padding or pointers; with either, equal
    // values could fold differently.
    template <class T>
    void operator()(const T& v) {
        Bytes(&v, sizeof v);
    }
    // Chosen over the template for strings, whose own bytes hold a pointer. The length goes first
    // so that "ab", "c" and "a", "bc" fold differently.
    void operator()(const std::string& s) {
        (*this)(s.size());
        Bytes(s.data(), s.size());
    }
};

}  // namespace

uint64_t Digest(const DrawList& list) {
    Fold f;
    f(list.background), f(list.output), f(list.view), f(list.clips.size());
    for (const Clip& c : list.clips) f(c);
    f(list.items.size());
    for (const Item& i : list.items) {
        // Only the fields that the item's kind uses are folded. A new field that changes what is
        // drawn has to be added here, or two different lists could share a digest.
        f(i.kind), f(i.clip), f(i.color);
        if (i.kind == Item::Kind::Text) {
            f(i.text), f(i.pixelSize), f(i.bold), f(i.align), f(i.box), f(i.vCenter);
        } else {
            f(i.quad.center), f(i.quad.right), f(i.quad.up);
        }
        if (i.kind == Item::Kind::Picture) {
            f(i.picture), f(i.rasterSize), f(i.u0), f(i.v0), f(i.u1), f(i.v1), f(i.flipX),
                f(i.flipY);
        }
    }
    return f.h;
}

// The reference holds only until the next Add, which may move the vector's storage: fill one item
// before adding another.
Item& Builder::Add(Item::Kind kind) {
    Item& item = out_->items.emplace_back();
    item.kind = kind;
    item.clip = clipStack_.empty() ? -1 : clipStack_.back();
    return item;
}

void Builder::Build(DrawList& out, const engine::Rect& view, Vec2 output) {
    out_ = &out;
    view_ = view;
    output_ = output;
    out.items.clear();
    out.clips.clear();
    clipStack_.clear();
    out.output = output;
    out.view = view;
    engine::Camera* camera = world_.MainCamera();
    out.background = camera ? camera->backgroundColor : engine::Camera{}.backgroundColor;
    out.background.a = 1;

    Sprites();

    // Gathered before the canvases are walked, because Widgets looks its rectangles up here to
    // decide which ones clip.
    viewports_.clear();
    for (auto* scroll : world_.FindObjectsOfType<engine::ScrollView>())
        if (auto* view = scroll->ViewRect()) viewports_.push_back(view);
    std::vector<engine::Canvas*> canvases = world_.FindObjectsOfType<engine::Canvas>();
    // Stable, so canvases of equal order keep the order in which the world returned them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto* canvas : canvases) Canvas(*canvas);

    // Every clip pushed by the canvases has been popped by now, so overlays and labels carry clip
    // -1.
    Faders();
    Labels();
    out_ = nullptr;
}

void Builder::Sprites() {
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
    // Screen y runs up, so the camera rectangle's top is at y + height.
    Vec2 topLeft = ToPixels({view.x, view.y + view.height});
    if (partial && !PushClip({topLeft.x, topLeft.y, view.width, view.height})) return;
    for (auto* s : sprites) {
        if (s->sprite.empty() || s->color.a <= 0) continue;
        Vec2 size = s->DrawSize();
        // Projecting the centre and the middles of two edges carries the object's turn and scale
        // and the camera's own transform into the quad.
        engine::Affine2 m = s->gameObject()->WorldMatrix();
        auto at = [&](Vec2 local) { return ToPixels(camera->WorldToScreenPoint(m.Apply(local))); };
        Vec2 c = at({0, 0});
        Quad q{c, at({size.x / 2, 0}) - c, at({0, size.y / 2}) - c};
        if (q.Width() < 0.5f || q.Height() < 0.5f) continue;
        // Off the output it shows nothing: it is neither drawn nor rasterised until it comes in.
        engine::Rect b = q.Bounds();
        // Touching counts as outside: a box that ends exactly at x = 0 is left out.
        if (b.x >= output_.x || b.y >= output_.y || b.x + b.width <= 0 || b.y + b.height <= 0)
            continue;
        Image(s->sprite, q, s->color, s->flipX, s->flipY);
    }
    if (partial) PopClip();
}

Quad Builder::WidgetQuad(const engine::UIRect& rect, const engine::Canvas& canvas) const {
    engine::Rect r = rect.LocalRect();
    const Object& o = *rect.gameObject();
    auto at = [&](Vec2 local) {
        return ToPixels(canvas.CanvasToScreen(o.TransformPoint(local).xy()));
    };
    // Measured from the rectangle's own middle, which need not be the object's origin.
    Vec2 mid{r.x + r.width / 2, r.y + r.height / 2};
    Vec2 c = at(mid);
    return {c, at({r.x + r.width, mid.y}) - c, at({mid.x, r.y + r.height}) - c};
}

void Builder::Canvas(engine::Canvas& canvas) {
    clipStack_.clear();
    Widgets(*canvas.gameObject(), canvas);
}

// Draws the object's image, then its text, then its children, so children lie on top. The clip is
// pushed after the object's own items and therefore cuts only its children.
void Builder::Widgets(Object& o, engine::Canvas& canvas) {
    if (!o.ActiveSelf()) return;
    // A nested canvas draws on its own, in its own sorting order.
    if (auto* own = o.GetComponent<engine::Canvas>(); own && own != &canvas) return;
    auto* rect = o.GetComponent<engine::UIRect>();
    bool clips = false;
    if (rect) {
        Quad q = WidgetQuad(*rect, canvas);
        auto* mask = o.GetComponent<engine::Mask>();
        auto* image = o.GetComponent<engine::Image>();
        // A mask with showMaskGraphic off hides its own image but still clips below.
        if (image && image->color.a > 0 && !(mask && !mask->showMaskGraphic)) {
            Color c = ButtonTint(o, image->color);
            if (image->sprite.empty()) {
                Fill(q, c);
            } else {
                Quad fit = q;
                if (image->preserveAspect) {
                    // Without a usable size the picture fills the whole rectangle. Otherwise the
                    // longer side shrinks about the centre: a 100 by 100 picture in a 200 by 100
                    // box has want 1 and have 2, so its width is halved.
                    if (auto px = facts_.Size(image->sprite);
                        px && px->x > 0 && px->y > 0 && q.Height() > 0) {
                        float want = px->x / px->y, have = q.Width() / q.Height();
                        if (have > want)
                            fit.right = fit.right * (want / have);
                        else
                            fit.up = fit.up * (have / want);
                    }
                }
                Image(image->sprite, fit, c, false, false);
            }
        }
        if (auto* text = o.GetComponent<engine::Text>(); text && !text->text.empty()) {
            // Pixels per canvas unit along the rectangle's height, the object's scale included.
            float perUnit = rect->size.y > 0 ? q.Height() / rect->size.y : canvas.ScaleFactor();
            TextAlignment align = text->alignment == engine::TextAlign::Left ? TextAlignment::Left
                                  : text->alignment == engine::TextAlign::Right
                                      ? TextAlignment::Right
                                      : TextAlignment::Center;
            // The text gets the upright box around the quad, so it is not turned with its object.
            // A size that rounds to 0 is dropped by String.
            String(text->text, static_cast<int>(std::lround(text->fontSize * perUnit)), text->bold,
                   align, q.Bounds(), text->color, true);
        }
        clips = mask || o.GetComponent<engine::RectMask>() ||
                std::find(viewports_.begin(), viewports_.end(), rect) != viewports_.end();
        // When nothing of the area shows, the children are skipped and nothing was pushed, so
        // there is no PopClip to match.
        if (clips && !PushClip(q.Bounds())) return;
    }
    for (int i = 0; i < o.ChildCount(); ++i) Widgets(*o.GetChild(i), canvas);
    if (clips) PopClip();
}

void Builder::Faders() {
    Vec2 screen = output_;  // the whole output goes dark
    for (auto* fader : world_.FindObjectsOfType<engine::SceneFader>()) {
        // The fade and the overlay's own alpha multiply: 0.5 of an overlay at 0.8 gives 0.4.
        float alpha = fader->Alpha() * fader->overlay.a;
        if (alpha <= 0) continue;
        Color c = fader->overlay;
        c.a = alpha;
        Fill({{screen.x / 2, screen.y / 2}, {screen.x / 2, 0}, {0, -screen.y / 2}}, c);
    }
}

void Builder::Labels() {
    for (const auto& label : world_.Labels()) {
        // Labels carry no font size: the text fills most of the label's height.
        int px = std::clamp(static_cast<int>(std::lround(label.height * 0.6f)), 10, 96);
        // Label positions already run downwards, so only the view's corner is added, without the
        // flip of ToPixels.
        engine::Rect box{view_.x + label.x, view_.y + label.y, label.width, label.height};
        float shadow = std::max(1.0f, px / 16.0f);
        engine::Rect under{box.x + shadow, box.y + shadow, box.width, box.height};
        // The shadow goes in first so that the white text covers it; a 32 pixel text has it 2
        // pixels down and right.
        String(label.text, px, false, TextAlignment::Left, under, {0, 0, 0, 0.6f}, false);
        String(label.text, px, false, TextAlignment::Left, box, {1, 1, 1, 1}, false);
    }
}

void Builder::Image(const std::string& picture, const Quad& q, Color color, bool flipX,
                    bool flipY) {
    float w = q.Width(), h = q.Height();
    if (w <= 0 || h <= 0) return;
    float border = facts_.SliceBorder(picture);
    auto size = border > 0 ? facts_.Size(picture) : std::nullopt;
    float sx = size ? w / size->x : 1, sy = size ? h / size->y : 1;
    // Compared relative to the larger scale, within 0.1 percent. A 100 by 100 picture at 200 by
    // 200 scales by 2 both ways and stays one item; at 300 by 100 it scales by 3 and 1 and is cut.
    bool stretched = size && std::fabs(sx - sy) > 1e-3f * std::max(sx, sy);
    bool square = std::fabs(Dot(q.right, q.up)) < 1e-3f * w * h;
    // Sheared or mirrored pictures go out whole even with a border, since the pieces below assume
    // square axes and carry no flips.
    if (!stretched || !square || flipX || flipY) {
        Item& item = Add(Item::Kind::Picture);
        item.picture = picture;
        item.quad = q;
        item.color = color;
        item.rasterSize = {w, h};
        item.flipX = flipX;
        item.flipY = flipY;
        return;
    }
    // Nine pieces of the picture rasterised once at the lesser axis' scale: the corners keep
    // their shape, the edges and the middle stretch to fill.
    float scale = std::min(sx, sy);
    Vec2 raster{size->x * scale, size->y * scale};
    // Capped at half the side, so opposite corners meet rather than overlap. A 100 by 100 picture
    // with border 20 drawn at 300 by 100 has scale 1, columns of 20, 260 and 20 pixels and rows of
    // 20, 60 and 20.
    float bx = std::min(border * scale, w / 2), by = std::min(border * scale, h / 2);
    float bu = std::min(border / size->x, 0.5f), bv = std::min(border / size->y, 0.5f);
    const float srcU[4] = {0, bu, 1 - bu, 1}, srcV[4] = {0, bv, 1 - bv, 1};
    Vec2 ru = q.right * (1 / q.right.Length()), uu = q.up * (1 / q.up.Length());
    const float dstW[3] = {bx, w - 2 * bx, bx}, dstH[3] = {by, h - 2 * by, by};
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
        // Edges are rounded where they land on the output and then made relative again. With left
        // at 10.6, an edge at 20.5 lands on 31.1 and becomes 31 - 11 = 20.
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
            // The middle is empty when the corners take the whole side, and rounding can empty a
            // thin piece.
            if (pw <= 0 || ph <= 0) continue;
            Vec2 centre = corner + ru * (us[col] + pw / 2) - uu * (vs[row] + ph / 2);
            Item& item = Add(Item::Kind::Picture);
            item.picture = picture;
            item.quad = {centre, ru * (pw / 2), uu * (ph / 2)};
            item.color = color;
            item.rasterSize = raster;
            item.u0 = srcU[col];
            item.u1 = srcU[col + 1];
            item.v0 = srcV[row];
            item.v1 = srcV[row + 1];
        }
    }
}

// Does not check for transparency; both callers skip alpha 0 beforehand.
void Builder::Fill(const Quad& q, Color color) {
    Item& item = Add(Item::Kind::Fill);
    item.quad = q;
    item.color = color;
}

void Builder::String(const std::string& text, int pixelSize, bool bold, TextAlignment align,
                     const engine::Rect& box, Color color, bool vCenter) {
    if (pixelSize <= 0 || color.a <= 0) return;
    Item& item = Add(Item::Kind::Text);
    item.text = text;
    item.pixelSize = pixelSize;
    item.bold = bold;
    item.align = align;
    item.box = box;
    item.color = color;
    item.vCenter = vCenter;
}

bool Builder::PushClip(const engine::Rect& area) {
    // Grows outward to whole pixels so that no partly covered pixel is lost: x 10.3 and width 5.2
    // become 10 to 16, a width of 6.
    Clip r{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)), 0, 0};
    r.width = static_cast<int>(std::ceil(area.x + area.width)) - r.x;
    r.height = static_cast<int>(std::ceil(area.y + area.height)) - r.y;
    if (!clipStack_.empty()) {
        // Cutting by the top entry is enough, because it was itself cut by the clips around it.
        const Clip& outer = out_->clips[static_cast<size_t>(clipStack_.back())];
        int x0 = std::max(outer.x, r.x), y0 = std::max(outer.y, r.y);
        int x1 = std::min(outer.x + outer.width, r.x + r.width);
        int y1 = std::min(outer.y + outer.height, r.y + r.height);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    if (r.width <= 0 || r.height <= 0) return false;
    // The index is taken before the push, so it is the new clip's place in the list.
    clipStack_.push_back(static_cast<int>(out_->clips.size()));
    out_->clips.push_back(r);
    return true;
}

// Call it only after a PushClip that returned true. Just the index goes; the clip stays in the
// list, where items already refer to it.
void Builder::PopClip() { clipStack_.pop_back(); }

}  // namespace drawlist
