#include "game/menus/level_list.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/progress.h"

namespace game {

// ---- SetButtonPos ----

void SetButtonPos::Awake() {
    // 1. The scroll view, its rectangle and its content.
    mScrollRect = GetComponent<engine::ScrollView>();
    view_ = GetComponent<engine::UIRect>();
    mContent = mScrollRect ? mScrollRect->content : nullptr;
    // 2. The window: the first stencil mask below, else the first clipping area.
    if (maskTransform) return;
    if (auto* mask = gameObject()->GetComponentInChildren<engine::Mask>(true))
        maskTransform = mask->GetComponent<engine::UIRect>();
    else if (auto* clip = gameObject()->GetComponentInChildren<engine::RectMask>(true))
        maskTransform = clip->GetComponent<engine::UIRect>();
}

engine::Vec3 SetButtonPos::WorldCenterOf(const engine::UIRect& r) {
    engine::Object* o = r.gameObject();
    engine::Vec3 p = o->LocalPosition();
    engine::Vec3 local{p.x + (0.5f - r.pivot.x) * r.size.x, p.y + (0.5f - r.pivot.y) * r.size.y,
                       p.z};
    return o->Parent() ? o->Parent()->TransformPoint(local) : local;
}

engine::Vec3 SetButtonPos::GetWorldPointInWidget(engine::UIRect* target,
                                                 engine::Vec3 worldPoint) const {
    if (!target) return worldPoint;
    return target->gameObject()->InverseTransformPoint(worldPoint);
}

void SetButtonPos::CenterOnItem(engine::UIRect* target) {
    if (!target || !mScrollRect || !mContent || !view_ || !maskTransform) return;
    // 1. and 2. Both centres in the view's own space.
    engine::Vec3 i = GetWorldPointInWidget(view_, WorldCenterOf(*target));
    engine::Vec3 m = GetWorldPointInWidget(view_, WorldCenterOf(*maskTransform));
    // 3. The vertical offset always counts; the horizontal one only on a sideways view.
    float dx = mScrollRect->horizontal ? m.x - i.x : 0;
    float dy = m.y - i.y;
    // 4. Offsets as fractions of the scroll range. A content no larger than its window has no
    // range on that axis: nothing to scroll, the position stays.
    engine::Vec2 n = mScrollRect->NormalizedPosition();
    float rangeX = mContent->size.x - view_->size.x;
    float rangeY = mContent->size.y - view_->size.y;
    if (rangeX != 0) n.x -= dx / rangeX;
    if (rangeY != 0) n.y -= dy / rangeY;
    // 5.
    if (mScrollRect->movementType != engine::MovementType::Unrestricted)
        n = {engine::Clamp01(n.x), engine::Clamp01(n.y)};
    // 6.
    mScrollRect->SetNormalizedPosition(n);
}

// ---- ShowLastCompleteLevel ----

void ShowLastCompleteLevel::Start() {
    setButtonPos = gameObject()->GetComponentInParent<SetButtonPos>();
    if (lastLevel == 0)
        lastLevel = progress::ClampLevelReached(
            world().store().GetInt(progress::kLevelReached, progress::kLevelReachedForMenus));
    SelectSeasons();
}

void ShowLastCompleteLevel::SelectSeasons() {
    switch (Seasons) {
        case seasons::Spring:
            target = lastLevel <= 30 ? lastLevel : 29;
            break;
        case seasons::Summer:
            target = lastLevel > 30 ? lastLevel - 30 : 1;
            break;
        case seasons::Fall:
            target = lastLevel > 60 ? lastLevel - 60 : 1;
            break;
        case seasons::Winter:
            target = lastLevel > 90 ? lastLevel - 90 : 1;
            break;
    }
    StartRoutine(CentreSequence());
}

engine::Routine ShowLastCompleteLevel::CentreSequence() {
    co_await engine::Seconds{kCentreDelay};
    int p = lastLevel < minLevel && lastLevel > maxLevel ? maxLevel - 1 : target;
    if (buttons.empty() || !setButtonPos) co_return;
    // The table can point past a 25-button list (Spring above 25, Fall above 85): the list then
    // centres on its nearest end rather than on nothing.
    p = std::clamp(p, 0, static_cast<int>(buttons.size()) - 1);
    setButtonPos->CenterOnItem(buttons[static_cast<size_t>(p)]);
}

// ---- ShowLevelName ----

void ShowLevelName::Start() {
    // 1. to 3.
    currentLevel = world().ActiveScene().buildIndex;
    CalculeteSeason();
    levelNumber = currentLevel - startSeason;
    // 4. The heading picture, at its own size.
    image = GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = "FONT/HEAD_" + std::to_string(levelNumber) + sourceText;
    image->SetNativeSize();
}

void ShowLevelName::CalculeteSeason() {
    if (currentLevel <= 25)
        startSeason = 0;
    else if (currentLevel <= 50)
        startSeason = 25;
    else if (currentLevel <= 75)
        startSeason = 50;
    else if (currentLevel <= 100)
        startSeason = 75;
}

}  // namespace game
