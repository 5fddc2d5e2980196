// The keys of the settings store and what each reader gets when a key is absent. Everything the
// game remembers between runs is one of these.
#pragma once

#include <string>
#include <string_view>

namespace game::progress {

// The highest unlocked level, 1 to 101 (101: all hundred levels done).
inline constexpr const char* kLevelReached = "LevelReached";
// "SkippedLevel" + n: 1 while level n is passed by a skip and not completed since.
inline constexpr const char* kSkippedLevelPrefix = "SkippedLevel";
// 1 once the game has been started at least once.
inline constexpr const char* kFirstOpen = "FirstOpen";
inline constexpr const char* kMutedGameSound = "MutedGameSound";
inline constexpr const char* kMutedMusic = "MutedMusic";
// Read by the level-list button's pass mark; nothing writes it.
inline constexpr const char* kLevelPassed = "LevelPassed";

// "LevelReached" reads differently by reader: menus and routing show a fresh game at level 1, while
// the level controller and the skip button count nothing reached (0). The season level buttons
// read it as the menus do: read as 0 a fresh game's list would lock level 1 too.
inline constexpr int kLevelReachedForMenus = 1;
inline constexpr int kLevelReachedForLevels = 0;

// Level numbers and the scenes that hold them.
inline constexpr int kLevelCount = 100;

// "LevelReached" as its readers may use it, 0 to kLevelCount + 1: the store keeps any 32-bit value
// (a hand-edited file), and arithmetic on one far outside would overflow.
inline int ClampLevelReached(int stored) {
    return stored < 0 ? 0 : stored > kLevelCount + 1 ? kLevelCount + 1 : stored;
}
inline constexpr const char* kMainScene = "MainScene";

inline std::string SkippedLevelKey(int level) {
    return kSkippedLevelPrefix + std::to_string(level);
}
inline std::string LevelScene(int level) { return "Level" + std::to_string(level); }
// The level a scene holds, 1 to kLevelCount; 0 when the name is no level's scene.
inline int LevelNumber(const std::string& scene) {
    constexpr std::string_view prefix = "Level";
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return 0;
    int n = 0;
    for (size_t i = prefix.size(); i < scene.size(); ++i) {
        char c = scene[i];
        if (c < '0' || c > '9' || (i == prefix.size() && c == '0') || n > kLevelCount) return 0;
        n = n * 10 + (c - '0');
    }
    return n <= kLevelCount ? n : 0;
}

// Seasons: four of 25 levels each, in this order.
inline constexpr int kLevelsPerSeason = 25;
inline constexpr const char* kSeasonNames[] = {"Spring", "Summer", "Fall", "Winter"};
// The season that holds level n (1 to kLevelCount), and the level's place in it, 1 to 25.
inline const char* SeasonOf(int level) { return kSeasonNames[(level - 1) / kLevelsPerSeason]; }
inline int PlaceInSeason(int level) { return (level - 1) % kLevelsPerSeason + 1; }
// The screen shown after a season's last level, "SeasonComplete" + its name; empty for a level
// that ends no season.
inline std::string SeasonCompleteScene(int level) {
    if (level < kLevelsPerSeason || level > kLevelCount || level % kLevelsPerSeason != 0) return {};
    return std::string("SeasonComplete") + SeasonOf(level);
}

}  // namespace game::progress
