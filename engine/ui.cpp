/*
 * Maps screen points into canvas space, hit-tests widget rectangles, scrolls content and turns
 * pointer input into clicks and drags. The hook set by InstallInterface runs Handle, which
 * remembers a press between calls in a PointerState. On pointer down it picks a button and a
 * scroll view through ContainsScreenPoint, which tests the widget's rectangle in canvas space and
 * then the masks above it. While the pointer is held, enough travel gives up the button and feeds
 * canvas-space steps to ScrollView::Drag; on release, a button still remembered may be clicked.
 * Widgets can be destroyed in between, so remembered pointers are checked against the world first.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace engine {

float Canvas::ScaleFactor() const {
    Vec2 screen = world().ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The whole reference screen stays visible: fit the tighter axis.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    Vec2 half = world().ScreenSize() * 0.5f;
    float s = ScaleFactor();
    // A zero scale has no inverse, so every point then maps to the canvas centre.
    return s > 0 ? (screen - half) * (1 / s) : Vec2{};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    return world().ScreenSize() * 0.5f + canvas * ScaleFactor();
}

Vec2 UIRect::WorldCenter() const {
    Rect r = LocalRect();
    return gameObject()->TransformPoint({r.x + r.width / 2, r.y + r.height / 2}).xy();
}

bool UIRect::ContainsCanvasPoint(Vec2 p) const {
    // An object scaled to nothing has no inverse transform, so this test must come before
    // InverseTransformPoint.
    if (std::fabs(gameObject()->WorldMatrix().Determinant()) < 1e-12f) return false;  // no area
    Vec2 local = gameObject()->InverseTransformPoint(p).xy();
    return LocalRect().Contains(local);
}

Canvas* UIRect::GetCanvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool UIRect::ContainsScreenPoint(Vec2 screen) const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    Vec2 p = canvas->ScreenToCanvas(screen);
    if (!ContainsCanvasPoint(p)) return false;
    // Masks and scroll windows above clip presses as they clip drawing.
    for (Object* o = gameObject()->Parent(); o; o = o->Parent()) {
        // The walk starts at the parent, so a mask does not clip its own object's rectangle here;
        // a mask without a UIRect clips nothing.
        bool clips = o->GetComponent<Mask>() || o->GetComponent<RectMask>();
        if (!clips) continue;
        if (UIRect* r = o->GetComponent<UIRect>(); r && !r->ContainsCanvasPoint(p)) return false;
    }
    return true;
}

void Image::SetNativeSize() {
    UIRect* rect = GetComponent<UIRect>();
    if (!rect) return;
    // When the picture's size is not available the rectangle keeps the size it had.
    if (auto px = world().resources().PictureSize(sprite)) rect->size = *px;
}

void Button::Press() {
    if (interactable) onClick.Invoke(world());
}

UIRect* ScrollView::ViewRect() const {
    // The window may be another object's, destroyed since the scene was loaded.
    if (viewport) return world().Contains(viewport) ? viewport : nullptr;
    return GetComponent<UIRect>();
}

UIRect* ScrollView::Content() const {
    return content && world().Contains(content) ? content : nullptr;
}

namespace {

// A rectangle's edges in canvas space (widgets are not rotated).
Rect CanvasRect(const UIRect& r) {
    Rect local = r.LocalRect();
    Vec2 a = r.gameObject()->TransformPoint({local.x, local.y}).xy();
    Vec2 b = r.gameObject()->TransformPoint({local.x + local.width, local.y + local.height}).xy();
    // A negative scale swaps the corners; taking the minimum and the absolute difference keeps the
    // origin at the lower left and the size positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

Vec2 ScrollView::NormalizedPosition() const {
    UIRect* view = ViewRect();
    UIRect* inner = Content();
    if (!inner || !view) return {};
    Rect c = CanvasRect(*inner), v = CanvasRect(*view);
    float rangeX = c.width - v.width, rangeY = c.height - v.height;
    // With content 300 wide at x = -100 and a view 100 wide at x = 0, the range is 200 and the
    // position 100 / 200 = 0.5. Equal sizes leave nothing to scroll and give 0.
    return {rangeX != 0 ? (v.x - c.x) / rangeX : 0, rangeY != 0 ? (v.y - c.y) / rangeY : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    UIRect* view = ViewRect();
    UIRect* inner = Content();
    if (!inner || !view) return;
    Rect c = CanvasRect(*inner), v = CanvasRect(*view);
    // Solves NormalizedPosition for the content's corner: p.x = 0.5 with a range of 200 puts it
    // 100 left of the view's. The object then moves by the difference, so its pivot does not
    // matter.
    Vec2 wantedCorner{v.x - p.x * (c.width - v.width), v.y - p.y * (c.height - v.height)};
    Vec2 delta = wantedCorner - Vec2{c.x, c.y};
    inner->gameObject()->SetPosition(inner->gameObject()->Position() + Vec3(delta));
}

void ScrollView::Drag(Vec2 delta) {
    UIRect* inner = Content();
    if (!inner) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Object* c = inner->gameObject();
    c->SetPosition(c->Position() + Vec3(delta));
    // Elastic stops at the edges just as Clamped does. The move is made first, then read back as a
    // normalised position and pulled into 0 to 1.
    if (movementType != MovementType::Unrestricted) {
        Vec2 n = NormalizedPosition();
        SetNormalizedPosition({Clamp01(n.x), Clamp01(n.y)});
    }
}

namespace {

struct PointerState {
    Button* pressed = nullptr;
    ScrollView* scroll = nullptr;
    uint64_t pressedSerial = 0, scrollSerial = 0;
    Vec2 downAt, last;
    bool dragging = false;
};

// The shown buttons and scroll views, looked for again only once they may have changed: a press
// looks through every one.
struct Pressables {
    uint64_t version = 0;
    std::vector<Button*> buttons;
    std::vector<ScrollView*> views;
    void Refresh(const World& world) {
        if (version == world.ShownVersion()) return;
        buttons = world.FindObjectsOfType<Button>();
        views = world.FindObjectsOfType<ScrollView>();
        version = world.ShownVersion();
    }
};

// The pressed button or dragged view may have gone with its object since the press began.
bool Alive(World& world, const Component* c, uint64_t serial) {
    // Contains must pass before Serial() reads the component; the serial then rejects a different
    // component that has come to stand at the same address.
    return c && world.Contains(c) && c->Serial() == serial;
}

void Handle(World& world, PointerState& st, Pressables& shown) {
    Input& in = world.input();
    Vec2 pos = in.PointerPosition();
    if (in.PointerDown()) {
        st = {};
        shown.Refresh(world);
        st.downAt = st.last = pos;
        // The topmost button under the pointer: later canvases and later siblings draw on top.
        int bestOrder = 0;
        for (Button* b : shown.buttons) {
            UIRect* r = b->GetComponent<UIRect>();
            if (!r || !r->ContainsScreenPoint(pos)) continue;
            Canvas* cv = r->GetCanvas();
            int order = cv ? cv->sortingOrder : 0;
            // The first hit is taken whatever its order, so a canvas with a negative order can
            // win; on equal orders the later button in the list replaces the earlier.
            if (!st.pressed || order >= bestOrder) {
                st.pressed = b;
                bestOrder = order;
            }
        }
        for (ScrollView* s : shown.views) {
            UIRect* v = s->ViewRect();
            if (v && v->ContainsScreenPoint(pos)) st.scroll = s;  // the innermost wins
        }
        if (st.pressed) {
            st.pressed->SetPressed(true);
            st.pressedSerial = st.pressed->Serial();
        }
        if (st.scroll) st.scrollSerial = st.scroll->Serial();
    }
    if (in.PointerHeld() && !in.PointerDown() && st.scroll) {
        if (!Alive(world, st.scroll, st.scrollSerial)) {
            st.scroll = nullptr;
        } else {
            // Travel is measured in screen pixels from the press point, and exactly 12 is still a
            // click.
            if (!st.dragging && (pos - st.downAt).Length() > kScrollDragThreshold) {
                st.dragging = true;
                if (Alive(world, st.pressed, st.pressedSerial)) st.pressed->SetPressed(false);
                // Forgetting the button is what keeps the release from clicking it.
                st.pressed = nullptr;
                // Starting from the press point makes the first step include the travel spent
                // reaching the threshold, so the content catches up with the pointer.
                st.last = st.downAt;
            }
            if (st.dragging) {
                Canvas* cv = st.scroll->GetComponent<UIRect>()
                                 ? st.scroll->GetComponent<UIRect>()->GetCanvas()
                                 : nullptr;
                float scale = cv ? cv->ScaleFactor() : 1;
                // Pixels become canvas units: at scale 0.5, a 10 pixel move drags the content by
                // 20.
                if (scale > 0) st.scroll->Drag((pos - st.last) * (1 / scale));
                st.last = pos;
            }
        }
    }
    if (in.PointerUp()) {
        Button* b = st.pressed;
        uint64_t serial = st.pressedSerial;
        // The button and serial are copied out first because this clears them; the state is
        // already empty when the click's actions run.
        st = {};
        if (Alive(world, b, serial)) {
            b->SetPressed(false);
            UIRect* r = b->GetComponent<UIRect>();
            // Hidden since the press (a closed panel): it no longer takes the click.
            if (r && b->gameObject()->ActiveInHierarchy() && r->ContainsScreenPoint(pos))
                b->Press();
        }
    }
}

}  // namespace

void InstallInterface(World& world) {
    // The hook's lambda shares ownership of both objects, so a press survives from one call to the
    // next, and each installation has its own state.
    auto state = std::make_shared<PointerState>();
    auto shown = std::make_shared<Pressables>();
    world.SetInterfaceHook([state, shown](World& w) { Handle(w, *state, *shown); });
}

}  // namespace engine
