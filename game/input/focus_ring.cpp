#include "game/input/focus_ring.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/game_manager.h"
#include "game/input/controls_card.h"
#include "game/input/key_names.h"
#include "game/input/pointer_gestures.h"

namespace game {

namespace {

using engine::Vec2;

constexpr Vec2 kLeftward{-1, 0}, kRightward{1, 0}, kUpward{0, 1}, kDownward{0, -1};
// The ring's tint while it only points (yellow), and while it holds the pointer down (vermilion:
// a path drawn, a dial grabbed).
const engine::Color kPointing{0.937f, 0.827f, 0.353f, 1};
const engine::Color kHolding{0.812f, 0.416f, 0.227f, 1};
constexpr float kButtonMargin = 36;  // canvas units round a chrome button
constexpr size_t kMostWaiting = 8;   // keys kept while a gesture plays; more are a held key

bool Inside(const engine::Object* o, const engine::Object* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

bool UnderPopup(const engine::Object* o) {
    for (; o; o = o->Parent())
        if (o->CompareTag("Popup")) return true;
    return false;
}

}  // namespace

void FocusRing::Start() {
    keys_ = BoardKeysOf(world());
    Draw();
}

void FocusRing::OnDestroy() {
    // A path held or a turn under way belongs to this board: the next scene finds the pointer up.
    if (PointerGestures* g = world().FindAsset<PointerGestures>()) g->Clear(world());
}

const std::vector<BoardStop>& FocusRing::Stops() {
    Refresh();
    return stops_;
}

bool FocusRing::Busy() const {
    const PointerGestures* g = world().FindAsset<PointerGestures>();
    return g && g->Busy();
}

int FocusRing::Neighbour(int from, Vec2 direction) {
    std::vector<Vec2> points;
    for (const BoardStop& s : stops_) points.push_back(s.point);
    return NearestInDirection(points, from, direction);
}

bool FocusRing::TakeAny(std::initializer_list<const char*> names) {
    engine::Input& input = world().input();
    bool taken = false;
    for (const char* n : names) taken = input.TakeKeyDown(n) || taken;
    return taken;
}

bool FocusRing::PopupShown() const { return world().FindWithTag("Popup") != nullptr; }

Vec2 FocusRing::ToScreen(Vec2 p) const {
    engine::Camera* camera = world().MainCamera();
    return camera ? camera->WorldToScreenPoint(p) : p;
}

void FocusRing::Update() {
    engine::World& w = world();
    engine::Input& input = w.input();
    PointerGestures& gestures = PointerGestures::Of(w);
    // 1. The player took the pointer: the ring gives way to it, and lets go of what it held.
    if (input.PointerDown() && !gestures.Drove(w.time().frameCount)) {
        shown_ = holding_ = grabbed_ = false;
        waiting_.clear();
    }
    // 2. Solved: the ring goes to the completion panel's button.
    Solved();
    // 3. A popup on top (this card, the help panel) takes the keys; ? and F1 open the card.
    if (PopupShown()) {
        waiting_.clear();
        return Draw();
    }
    if (card && TakeAny({keys::kHelp, keys::kQuestion})) {
        if (holding_) LetGo();
        card->Show();
        return Draw();
    }
    // 4. Block boards read the arrows as swipes and, where blocks are picked, Tab too: the ring
    //    only offers the card once the first stroke of the arrows is over.
    const bool blocks = keys_ == BoardKeys::Blocks || keys_ == BoardKeys::PickedBlocks;
    if (blocks) {
        for (const char* k : {keys::kLeft, keys::kRight, keys::kUp, keys::kDown})
            cardPending_ = cardPending_ || input.KeyDown(k);
        keyboardSeen_ = keyboardSeen_ || cardPending_;
        bool atRest = input.GetAxisRaw("Horizontal") == 0 && input.GetAxisRaw("Vertical") == 0;
        if (cardPending_ && atRest && !input.PointerHeld()) {
            cardPending_ = false;
            if (card) card->ShowOnce();
        }
    }
    // 5. This frame's keys join those waiting; each acts once the gesture before it is over, so
    //    that a quick player loses none.
    //    Shift+Tab comes with a plain Tab, which it stands for.
    if (keys_ != BoardKeys::PickedBlocks && input.KeyDown(keys::kTabBack))
        input.TakeKeyDown(keys::kTab);
    for (const char* k :
         {keys::kLeft, keys::kRight, keys::kUp, keys::kDown, keys::kTurnOn, keys::kTurnBack,
          keys::kTab, keys::kTabBack, keys::kSpace, keys::kEnter}) {
        bool tab = k == keys::kTab || k == keys::kTabBack;
        bool arrowLike = !tab && k != keys::kSpace && k != keys::kEnter;
        if ((arrowLike && blocks) || (tab && keys_ == BoardKeys::PickedBlocks)) continue;
        if (input.TakeKeyDown(k) && waiting_.size() < kMostWaiting) waiting_.push_back(k);
    }
    // 6. The keys, in the order they came.
    while (!waiting_.empty() && !gestures.Busy()) {
        std::string k = waiting_.front();
        waiting_.pop_front();
        Act(k);
        if (PopupShown()) waiting_.clear();  // the card the key showed takes the rest
    }
    Draw();
}

void FocusRing::Act(const std::string& k) {
    if (k == keys::kLeft) return MoveFocus(kLeftward);
    if (k == keys::kRight) return MoveFocus(kRightward);
    if (k == keys::kUp) return MoveFocus(kUpward);
    if (k == keys::kDown) return MoveFocus(kDownward);
    if (k == keys::kTurnOn) return Turn(1);
    if (k == keys::kTurnBack) return Turn(-1);
    if (k == keys::kTab) return TabFocus(1);
    if (k == keys::kTabBack) return TabFocus(-1);
    Play();  // Space or Enter
}

void FocusRing::Solved() {
    bool completed = GameManager::instance && GameManager::instance->isLevelCompleted;
    engine::Object* panel =
        completed && !wasCompleted_ ? world().FindWithTag("CompletePanel") : nullptr;
    if (!panel) return;
    // The board is over, blocks included: the keys are the panel's now, and a player who has
    // used them finds the ring on its button, so that Enter goes on.
    wasCompleted_ = true;
    keys_ = BoardKeys::None;
    Refresh();
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (Inside(buttons_[i]->gameObject(), panel)) focus_ = static_cast<int>(stops_.size() + i);
    shown_ = shown_ || keyboardSeen_;
    if (holding_) LetGo();  // a path drawn to its end: the pointer comes up
}

// A key that finds the ring hidden shows it where it was, and does nothing else: the player sees
// the focus before a key acts on it. The first time on any level, the controls card comes with it.
bool FocusRing::Reveal() {
    Refresh();
    if (shown_) return false;
    shown_ = keyboardSeen_ = true;
    if (card) card->ShowOnce();
    return true;
}

void FocusRing::MoveFocus(Vec2 direction) {
    if (Reveal()) return;
    const int board = static_cast<int>(stops_.size());
    if (holding_ && grabbed_) {
        // A grabbed dial: right and up turn it clockwise, left and down back.
        Turn(direction.x + direction.y > 0 ? 1 : -1);
        return;
    }
    if (focus_ >= board) {
        // The arrows belong to the board: from a button they go back to it.
        if (board > 0) focus_ = std::min(lastBoardFocus_, board - 1);
        return;
    }
    int next = Neighbour(focus_, direction);
    if (next < 0) return;
    focus_ = lastBoardFocus_ = next;
    if (holding_) {
        held_ = ToScreen(stops_[next].point);
        PointerGestures::Of(world()).Play({{PointerGestures::Kind::Move, held_}});
    }
}

void FocusRing::TabFocus(int step) {
    if (Reveal()) return;
    if (holding_) LetGo();
    const int total = static_cast<int>(stops_.size() + buttons_.size());
    if (total == 0) return;
    focus_ = ((focus_ + step) % total + total) % total;
    if (focus_ < static_cast<int>(stops_.size())) lastBoardFocus_ = focus_;
}

void FocusRing::Play() {
    if (Reveal()) return;
    const int board = static_cast<int>(stops_.size());
    if (focus_ >= board) {
        engine::Button* button = buttons_[static_cast<size_t>(focus_ - board)];
        button->Press();
        return;
    }
    const BoardStop& stop = stops_[static_cast<size_t>(focus_)];
    PointerGestures& gestures = PointerGestures::Of(world());
    using K = PointerGestures::Kind;
    if (holding_) return LetGo();
    switch (stop.kind) {
        case StopKind::Tap:
            gestures.Play(TapSteps(ToScreen(stop.point)));
            break;
        case StopKind::Turn:
            held_ = ToScreen(TurnGrip(*stop.pieces.front()));
            gestures.Play({{K::Press, held_}});
            holding_ = grabbed_ = true;
            break;
        case StopKind::Path:
            held_ = ToScreen(stop.point);
            gestures.Play({{K::Press, held_}});
            holding_ = true;
            break;
    }
}

void FocusRing::Turn(float sign) {
    if (Reveal()) return;
    if (focus_ >= static_cast<int>(stops_.size())) return;
    const BoardStop& stop = stops_[static_cast<size_t>(focus_)];
    if (stop.kind != StopKind::Turn) return;
    Vec2 pivot = ToScreen(stop.pieces.front()->Position().xy());
    float degrees = sign * stop.stepDegrees;
    std::vector<PointerGestures::Step> steps;
    if (grabbed_) {
        // Held: the pointer goes on round from where it is, and stays down.
        steps = TurnSteps(pivot, held_, degrees, false, false);
        if (!steps.empty()) held_ = steps.back().screen;
    } else {
        steps = TurnSteps(pivot, ToScreen(TurnGrip(*stop.pieces.front())), degrees, true, true);
    }
    PointerGestures::Of(world()).Play(steps);
}

void FocusRing::LetGo() {
    PointerGestures::Of(world()).Play({{PointerGestures::Kind::Release, held_}});
    holding_ = grabbed_ = false;
}

void FocusRing::Refresh() {
    // The focus keeps to the same pieces when the stops change (a piece shown or hidden).
    std::vector<engine::Object*> focused;
    if (focus_ >= 0 && focus_ < static_cast<int>(stops_.size()))
        focused = stops_[static_cast<size_t>(focus_)].pieces;
    const int oldBoard = static_cast<int>(stops_.size());
    const bool onButtons = focus_ >= oldBoard && oldBoard + buttons_.size() > 0;
    engine::Button* button = onButtons && focus_ - oldBoard < static_cast<int>(buttons_.size())
                                 ? buttons_[static_cast<size_t>(focus_ - oldBoard)]
                                 : nullptr;
    stops_ = BoardStops(world());
    buttons_ = ChromeButtons();
    const int board = static_cast<int>(stops_.size());
    const int total = board + static_cast<int>(buttons_.size());
    for (int i = 0; i < board && !focused.empty(); ++i)
        if (stops_[static_cast<size_t>(i)].pieces == focused) focus_ = i;
    if (button) {
        auto it = std::find(buttons_.begin(), buttons_.end(), button);
        focus_ = it == buttons_.end() ? 0 : board + static_cast<int>(it - buttons_.begin());
    }
    if (focus_ >= total) focus_ = 0;
    lastBoardFocus_ = std::min(lastBoardFocus_, std::max(board - 1, 0));
}

std::vector<engine::Button*> FocusRing::ChromeButtons() const {
    engine::Object* root = gameObject();
    while (root->Parent()) root = root->Parent();
    std::vector<engine::Button*> out;
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
        engine::Object* o = b->gameObject();
        if (!b->interactable || Inside(o, gameObject()) || UnderPopup(o)) continue;
        if (o->GetComponent<engine::UIRect>()) out.push_back(b);
    }
    std::stable_sort(out.begin(), out.end(), [](engine::Button* a, engine::Button* b) {
        Vec2 pa = a->GetComponent<engine::UIRect>()->WorldCenter();
        Vec2 pb = b->GetComponent<engine::UIRect>()->WorldCenter();
        if (pa.y != pb.y) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

void FocusRing::Draw() {
    const int board = static_cast<int>(stops_.size());
    const bool onBoard = shown_ && focus_ < board;
    const bool onButton =
        shown_ && focus_ >= board && focus_ - board < static_cast<int>(buttons_.size());
    if (ring) {
        ring->gameObject()->SetActive(onBoard);
        if (onBoard) {
            const BoardStop& stop = stops_[static_cast<size_t>(focus_)];
            float side = 2 * (stop.reach + margin);
            ring->size = {side, side};
            ring->color = holding_ ? kHolding : kPointing;
            ring->gameObject()->SetPosition({stop.point.x, stop.point.y, 0});
        }
    }
    if (buttonRing) {
        engine::Button* button = onButton ? buttons_[static_cast<size_t>(focus_ - board)] : nullptr;
        // A button hidden since (the completion panel's, once it has gone) lets the ring go.
        bool seen = button && button->gameObject()->ActiveInHierarchy();
        buttonRing->gameObject()->SetActive(seen);
        if (seen) {
            auto* rect = button->GetComponent<engine::UIRect>();
            Vec2 c = rect->WorldCenter();
            buttonRing->gameObject()->SetPosition({c.x, c.y, 0});
            buttonRing->size = {rect->size.x + kButtonMargin, rect->size.y + kButtonMargin};
        }
    }
}

}  // namespace game
