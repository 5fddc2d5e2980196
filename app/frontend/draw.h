// Draws one frame of the world through an SDL renderer into the game's view (view.h), a rectangle of
// the renderer's output as large as the world's screen size: the main camera's background over the
// whole output, the world's sprites by sorting order (the world goes on past the view's edges, so
// backdrops reach the output's edges), the canvases by their sorting order inside the view with
// masks and scroll windows clipping their content, every shown fader's overlay over the whole
// output, then the immediate-mode labels.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/frontend/pictures.h"
#include "app/frontend/text.h"
#include "app/frontend/view.h"
#include "engine/world.h"

namespace engine {
class Canvas;
class UIRect;
}  // namespace engine

namespace frontend {

// A drawn rectangle in renderer pixels (origin top left, y down): its centre and the vectors from
// the centre to the middles of its right edge and of its top edge.
struct Quad {
    engine::Vec2 center, right, up;
    float Width() const { return 2 * right.Length(); }
    float Height() const { return 2 * up.Length(); }
    SDL_FRect Bounds() const;
};

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, engine::World& world);
    // Draws the whole frame with the game's view at `view` of the output; the world's screen size
    // is the view's size. The caller presents it.
    void Draw(const View& view);
    // What Draw would draw at `view`, as a hash: the same walk, noting each picture, fill, text and
    // clip with everything that places and tints it, drawing nothing. Frames with equal looks are
    // the same picture, so the window presents only when the look changes.
    uint64_t Look(const View& view);

    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }

private:
    void Walk();
    // Folds a value's bytes into the look (FNV-1a).
    void Note(const void* data, size_t size);
    template <class T>
    void Note(const T& value) {
        Note(&value, sizeof value);
    }
    void Note(const std::string& text) {
        Note(text.size());
        Note(text.data(), text.size());
    }
    void Note(const Quad& q) { Note(q.center), Note(q.right), Note(q.up); }
    void DrawSprites();
    void DrawCanvas(engine::Canvas& canvas);
    void DrawWidgets(engine::Object& object, engine::Canvas& canvas);
    void DrawFaders();
    void DrawLabels();

    // World screen pixels (the view's, y up) to output pixels (y down).
    engine::Vec2 ToPixels(engine::Vec2 screen) const;
    Quad WidgetQuad(const engine::UIRect& rect, const engine::Canvas& canvas) const;
    // A picture by resource path, sliced in nine when it declares a border and is stretched.
    void DrawImage(const std::string& picture, const Quad& q, engine::Color color, bool flipX,
                   bool flipY);
    void DrawPicture(SDL_Texture* texture, const Quad& q, engine::Color color, bool flipX,
                     bool flipY, const SDL_Rect* source = nullptr);
    void Fill(const Quad& q, engine::Color color);
    void DrawString(const std::string& text, int pixelSize, bool bold, TextAlignment align,
                    const SDL_FRect& box, engine::Color color, bool vCenter);
    bool PushClip(const SDL_FRect& area);  // false when nothing of it is visible
    void PopClip();

    SDL_Renderer* renderer_;
    engine::World& world_;
    PictureCache pictures_;
    TextCache texts_;
    View view_;
    std::vector<SDL_Rect> clips_;
    bool looking_ = false;  // Look: walk and note, draw nothing
    uint64_t look_ = 0;
    std::set<const engine::UIRect*> viewports_;
};

}  // namespace frontend
