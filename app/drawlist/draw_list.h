// One frame of the world as a list of things to draw, for every front end. The game's view is a
// rectangle of the output as large as the world's screen size: the main camera's background over
// the whole output, the world's sprites by sorting order (the world goes on past the view's edges,
// so backdrops reach the output's edges; what lies off the output is left out), the canvases by
// their sorting order inside the view with masks and scroll windows clipping their content, every
// shown fader's overlay over the whole output, then the immediate-mode labels. A front end draws
// the items in order and knows nothing of objects or components; the SDL window and the browser
// page draw the same list. Positions are in output pixels with the origin at the top left, y down.
// No SDL, no browser: this part builds anywhere.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/world.h"

namespace engine {
class Canvas;
class UIRect;
}  // namespace engine

namespace drawlist {

// A drawn rectangle in pixels: its centre and the vectors from the centre to the middles of its
// right edge and of its top edge.
struct Quad {
    engine::Vec2 center, right, up;
    float Width() const { return 2 * right.Length(); }
    float Height() const { return 2 * up.Length(); }
    // The axis-aligned box around it: x, y (top left), width, height.
    engine::Rect Bounds() const;
    bool operator==(const Quad&) const = default;
};

// A clip in whole pixels; an item is drawn only inside the clip it carries.
struct Clip {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Clip&) const = default;
};

enum class TextAlignment { Left, Center, Right };

struct Item {
    enum class Kind { Picture, Fill, Text } kind = Kind::Fill;
    int clip = -1;  // index into DrawList::clips; -1: the whole screen
    Quad quad;      // Picture, Fill: where
    engine::Color color{1, 1, 1, 1};
    // Picture: the resource path, the size the whole picture is rasterised at (pixels), the part
    // of it drawn (0 to 1 across and down from its top left; an empty part, where a sliced
    // picture's borders meet, stretches the one row or column of pixels there) and the
    // mirroring.
    std::string picture;
    engine::Vec2 rasterSize;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool flipX = false, flipY = false;
    // Text: white text tinted with `color`, `pixelSize` high, in `box` (x, y top left, width,
    // height): wrapped at the box's width, lines aligned within the block, the block centred in
    // the box's height when `vCenter`, else at its top.
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    TextAlignment align = TextAlignment::Center;
    engine::Rect box;
    bool vCenter = false;

    bool operator==(const Item&) const = default;
};

struct DrawList {
    engine::Color background{0, 0, 0, 1};  // over the whole output
    engine::Vec2 output;                   // pixels
    engine::Rect view;                     // the game's view in the output
    std::vector<Clip> clips;
    std::vector<Item> items;
    bool operator==(const DrawList&) const = default;
};

// What the walk needs to know of each picture, found once per picture, so that drawing a known
// picture asks the file system nothing: its file, its own size in pixels (none when it is missing
// or unreadable) and the border, in its own pixels, that it declares with data-slice="N" on its
// <svg> element: drawn at another aspect ratio, its corners keep their shape and only the middle
// stretches (0 when it declares none).
class PictureFacts {
public:
    explicit PictureFacts(const engine::Resources& resources) : resources_(resources) {}
    std::optional<engine::Vec2> Size(const std::string& picture);
    float SliceBorder(const std::string& picture);
    // The file under the assets folder; empty when there is none.
    const std::string& File(const std::string& picture);

private:
    struct Facts {
        std::string file;
        std::optional<engine::Vec2> size;
        std::optional<float> slice;
    };
    Facts& Know(const std::string& picture);
    const engine::Resources& resources_;
    std::map<std::string, Facts, std::less<>> facts_;
};

// A digest of everything a list draws: equal lists draw the same picture.
uint64_t Digest(const DrawList& list);

// Builds the frame's list into `out` (its storage is reused from frame to frame) for the game's
// `view` (output pixels, top left; as large as the world's screen size) in an output of `output`
// pixels.
class Builder {
public:
    explicit Builder(engine::World& world) : world_(world), facts_(world.resources()) {}
    void Build(DrawList& out, const engine::Rect& view, engine::Vec2 output);
    PictureFacts& facts() { return facts_; }

private:
    void Sprites();
    void Canvas(engine::Canvas& canvas);
    void Widgets(engine::Object& object, engine::Canvas& canvas);
    void Faders();
    void Labels();

    // World screen pixels (the view's, y up) to output pixels (y down).
    engine::Vec2 ToPixels(engine::Vec2 screen) const;
    Quad WidgetQuad(const engine::UIRect& rect, const engine::Canvas& canvas) const;
    // A picture, in nine pieces when it declares a border and is stretched.
    void Image(const std::string& picture, const Quad& q, engine::Color color, bool flipX,
               bool flipY);
    void Fill(const Quad& q, engine::Color color);
    void String(const std::string& text, int pixelSize, bool bold, TextAlignment align,
                const engine::Rect& box, engine::Color color, bool vCenter);
    bool PushClip(const engine::Rect& area);  // false when nothing of it is visible
    void PopClip();
    Item& Add(Item::Kind kind);

    engine::World& world_;
    PictureFacts facts_;
    DrawList* out_ = nullptr;
    engine::Rect view_;
    engine::Vec2 output_;
    std::vector<int> clipStack_;  // indexes into out_->clips
    std::vector<const engine::UIRect*> viewports_;
};

}  // namespace drawlist
