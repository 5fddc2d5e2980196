"""The build list's fixed places: the start-up scene at index 0, the levels at 1..100 (written by
the generators), then the scenes after the levels, in this order. A helper that adds a menu or
another scene after the levels appends its name to AFTER_LEVELS."""

START = "Start"
AFTER_LEVELS = [
    "MainScene",
    "Levels",
    "LevelsSpring", "LevelsSummer", "LevelsFall", "LevelsWinter",
    "SeasonCompleteSpring", "SeasonCompleteSummer", "SeasonCompleteFall", "SeasonCompleteWinter",
    "PlayerPusher",
    "YearComplete",
]
