/*
 * Fills the summary once, in Start: each level is classified from stored progress, added to its
 * season's counts and drawn on its tile if it has one. The season counts are then summed for the
 * total line and the log. The store is only read.
 */
#include "game/menus/year_summary.h"

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/progress.h"

namespace game {

YearSummary::Mark YearSummary::MarkOf(int level) const {
    engine::SettingsStore& store = world().store();
    int reached = progress::ClampLevelReached(
        store.GetInt(progress::kLevelReached, progress::kLevelReachedForMenus));
    // The level reached is itself still unplayed: with 8 stored, level 7 goes on to the skip check
    // and level 8 is Ahead.
    if (level >= reached) return Mark::Ahead;
    return store.GetInt(progress::SkippedLevelKey(level), 0) == 1 ? Mark::Skipped : Mark::Passed;
}

std::string YearSummary::Counts(int passed, int skipped) {
    if (passed == 0 && skipped == 0) return "none yet";
    std::string out = std::to_string(passed) + " passed";
    if (skipped > 0) out += " \u00B7 " + std::to_string(skipped) + " skipped";
    return out;
}

void YearSummary::Start() {
    int passed[4] = {}, skipped[4] = {};
    for (int n = 1; n <= progress::kLevelCount; ++n) {
        Mark mark = MarkOf(n);
        // Levels count from 1, seasons from 0: at 25 levels a season, level 25 gives 0 and level
        // 26 gives 1. The result must stay below 4, the size of both arrays.
        int season = (n - 1) / progress::kLevelsPerSeason;
        passed[season] += mark == Mark::Passed;
        skipped[season] += mark == Mark::Skipped;
        engine::Image* tile =
            static_cast<size_t>(n) <= tiles.size() ? tiles[static_cast<size_t>(n - 1)] : nullptr;
        // The level is already counted, so a missing tile leaves the totals right.
        if (!tile) continue;
        // The fill says passed, the dashed rim open; colour only repeats it.
        if (mark == Mark::Passed) {
            tile->sprite = passedSprite;
        } else {
            // Skipped and Ahead share this picture; only the opacity differs.
            tile->sprite = skippedSprite;
            tile->color =
                mark == Mark::Skipped ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.45f};
        }
    }
    int allPassed = 0, allSkipped = 0;
    for (size_t s = 0; s < 4; ++s) {
        allPassed += passed[s];
        allSkipped += skipped[s];
        if (s < seasonTexts.size() && seasonTexts[s])
            seasonTexts[s]->text = Counts(passed[s], skipped[s]);
    }
    if (totalText)
        totalText->text = allPassed == progress::kLevelCount
                              ? "All 100 levels passed"
                              : "100 levels: " + Counts(allPassed, allSkipped);
    engine::GetLog().Info("Year: " + std::to_string(allPassed) + " passed, " +
                          std::to_string(allSkipped) + " skipped");
}

}  // namespace game
