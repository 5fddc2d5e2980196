"""The menu scenes: the main menu, the season map, the four seasons' level lists and the four
season-complete screens. They come after the levels in the build list (build_list.AFTER_LEVELS).

Everything is laid out on the 1080 x 1920 interface canvas (units from the screen's centre, y up);
cards, list buttons and switches take taps through their box shapes in canvas units. Every state a
player must read is carried by an icon or a position as well as by colour.
"""
import build_list
import writer

SEASONS = writer.SEASONS
PER_SEASON = writer.LEVELS_PER_SEASON
INK, PAPER = "#2C3440FF", "#F5F2EBFF"
# Okabe-Ito hues; the card's state is also told by its status icon (play, tick, lock).
SEASON_COLOURS = {"Spring": "#2E9B78FF", "Summer": "#EFD35AFF", "Fall": "#E39A2DFF",
                  "Winter": "#5FA8D8FF"}
CURTAIN = "#2C3440D9"
# Each season's menu background and the colour behind it (the levels' own, in LevelChrome's
# SeasonLook).
MENU_BACKGROUNDS = {"Spring": "UI/bg_spring", "Summer": "UI/bg_summer", "Fall": "UI/bg_fall",
                    "Winter": "UI/bg_winter"}
BACKGROUND_COLOURS = {"Spring": [0.96, 0.95, 0.92, 1], "Summer": "#F7EDD3FF",
                      "Fall": "#F5E5D5FF", "Winter": "#E6EFF5FF"}
# The background picture's frame: its middle 1080 x 1920 pixels are the phone's 80 x 142.2 units.
BACKGROUND_SIZE = [568.9, 213.3]
# Vermilion for the one answer that loses progress.
WARN = "#B4472AFF"


def levels():
    return []


# ---- Pieces ----

def rect(size, pivot=None):
    c = {"type": "UIRect", "size": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


def image(sprite, color=None):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    return c


def text(name, at, size, words, font, color=INK, bold=True, active=True):
    o = {"name": name, "position": list(at), "components": [
        rect(size), {"type": "Text", "text": words, "fontSize": font, "bold": bold,
                     "color": color}]}
    if not active:
        o["active"] = False
    return o


def round_button(name, at, icon, actions, size=140, back_key=False):
    o = {"name": name, "position": list(at), "components": [
        rect((size, size)), image("UI/button_round"), {"type": "Button", "onClick": actions}],
        "children": [{"name": "Icon", "components": [rect((size * 0.68, size * 0.68)),
                                                     image(icon)]}]}
    if back_key:
        # Escape (a phone's back) presses it, as on the levels.
        o["components"].append({"type": "KeyShortcut", "key": "back",
                                "onKey": [{"target": ".", "call": "Button.Press"}]})
    return o


def wide_button(name, at, label, actions, size=(560, 160)):
    return {"name": name, "position": list(at), "components": [
        rect(size), image("UI/button"), {"type": "Button", "onClick": actions}],
        "children": [text("Label", (0, 6), (size[0] - 40, 120), label, 60, PAPER)]}


def go(scene):
    """A button's press: the click and the fade, through OpenScene on the canvas."""
    return [{"target": "/UI", "call": "OpenScene.Scene", "arg": scene}]


def base(objects, season, event):
    """Camera, backdrop and the canvas "UI" with the fader, the sounds and scene buttons' helper.
    `season` names the season whose look the scene carries; None: the season the player has
    reached (the main menu and the season map belong to no one season). `event` is the analytics
    event the scene sends when it opens."""
    camera = [{"type": "Camera", "backgroundColor": BACKGROUND_COLOURS[season or "Spring"]},
              {"type": "FixedCam"}]
    if season is None:
        camera.append({"type": "SeasonLook", "season": -2, "backdrop": "/Background", "looks": [
            {"background": BACKGROUND_COLOURS[s], "backdrop": MENU_BACKGROUNDS[s]}
            for s in SEASONS]})
    return {"objects": [
        {"name": "Camera", "tag": "MainCamera", "components": camera},
        {"name": "Background", "components": [
            {"type": "SpriteRenderer", "sprite": MENU_BACKGROUNDS[season or "Spring"],
             "order": -10, "size": BACKGROUND_SIZE}]},
        {"name": "UI", "components": [
            {"type": "Canvas", "referenceResolution": list(writer.REFERENCE)},
            {"type": "SceneFader"}, {"type": "OpenScene"}, {"type": "SceneEvent",
                                                            "eventName": event}],
         "children": [{"template": "Sounds"}] + objects}]}


def header(title, list_scene="Levels", back_to_list=True, season=None):
    """Home on the left and the level list on the right, as on every level screen. The back key
    goes one step up: to the list on a season's screens, home where there is no list button. A
    season's screen shows its emblem beside the title, where a level shows it beside its number."""
    out = [round_button("HomeButton", (-420, 840), "UI/icon_home", go("MainScene"),
                        back_key=not (list_scene and back_to_list)),
           text("Title", (0, 840), (640, 140), title, 84)]
    if season:
        out.append({"name": "Emblem", "position": [-240, 840], "components": [
            rect((100, 100)), image("season/emblem_" + season.lower())]})
    if list_scene:
        out.append(round_button("ListButton", (420, 840), "UI/icon_menu", go(list_scene),
                                back_key=back_to_list))
    return out


# ---- The start-up scene ----

def start_scene():
    """Routing to the level to play, the music that plays across scenes, and the start-up of the
    services that live for the whole run (analytics with push messaging, the social SDK)."""
    return {"objects": [
        {"name": "Routing", "components": [{"type": "FirstScene"}]},
        {"name": "Music", "components": [
            {"type": "AudioSource", "clip": "Music", "volume": 0.7, "loop": True},
            {"type": "MusicControl"}]},
        {"name": "Services", "components": [{"type": "AnalyticsStart"},
                                            {"type": "SocialStarter"}]},
    ]}


# ---- The main menu ----

def slide_switch(name, x, y, icon, kind):
    """An icon badge and a track whose knob sits right for on (upPos) and left for off."""
    return [
        {"name": name + "Icon", "position": [x - 190, y], "components": [
            rect((120, 120)), image("UI/button_round")],
         "children": [{"name": "Icon", "components": [rect((84, 84)), image(icon)]}]},
        {"name": name, "position": [x, y], "components": [
            rect((240, 120)), image("UI/switch_track"), {"type": "BoxShape", "size": [240, 120]},
            {"type": kind, "background": "Knob", "upPos": [60, 3], "downPos": [-60, 3]}],
         "children": [{"name": "Knob", "position": [60, 3], "components": [
             rect((100, 100)), image("UI/switch_knob")]}]},
    ]


def warn_button(name, at, label, actions, size=(560, 160)):
    """The answer that loses something: an outlined white button with vermilion words, unlike
    the filled blue of every other answer in shape and in grey as well as in colour."""
    return {"name": name, "position": list(at), "components": [
        rect(size), image("UI/button_outline"), {"type": "Button", "onClick": actions}],
        "children": [text("Label", (0, 4), (size[0] - 40, 120), label, 56, WARN)]}


def main_menu():
    # Dimmed to every edge like the quit question, so the menu behind it reads as out of reach;
    # the card stands where the reset button's column is.
    confirm = {
        "name": "ConfirmReset", "tag": "Popup", "active": False,
        "components": [rect((10800, 19200)), {"type": "Image", "color": "#2C344099"},
                       # Takes every press, so nothing under the question is hit.
                       {"type": "Button", "onClick": []},
                       {"type": "ClosePanel", "panel": "."}, {"type": "PopIn"}],
        "children": [
            {"name": "Card", "position": [0, 260], "components": [rect((900, 760)),
                                                                   image("UI/panel")]},
            text("Title", (0, 510), (820, 120), "Reset all progress?", 70),
            text("Body", (0, 380), (820, 120), "Every level, skip and switch is forgotten.", 40,
                 bold=False),
            warn_button("ResetConfirm", (0, 170), "Yes, reset", [
                {"target": "/Menu", "call": "MainMenu.ResetAllGame"},
                {"target": "/UI/ConfirmReset", "call": "ClosePanel.CloseToPanel"}]),
            # Where the reset button was, so a second tap on it only keeps the progress.
            wide_button("Keep", (0, -10), "No, keep",
                        [{"target": "/UI/ConfirmReset", "call": "ClosePanel.CloseToPanel"}]),
        ]}
    objects = [
        {"name": "Title", "position": [0, 660], "components": [rect((900, 260)),
                                                                image("UI/title")]},
        wide_button("ContinueButton", (0, 380), "Continue",
                    [{"target": "/Menu", "call": "MainMenu.Continue"}]),
        wide_button("SeasonsButton", (0, 180), "Seasons", go("Levels")),
        wide_button("ResetButton", (0, -20), "Reset",
                    [{"target": "/UI/ResetButton", "call": "OpenPanel.OpenToPanel"}]),
    ]
    objects[-1]["components"].append({"type": "OpenPanel", "panel": "/UI/ConfirmReset"})
    # The player pusher, a scene of its own after the menus (tools/levels/blocks.py).
    objects.append(wide_button("PusherButton", (0, -500), "Pusher", go("PlayerPusher")))
    objects += slide_switch("SoundSwitch", -200, -300, "UI/icon_sound", "SoundButton")
    objects += slide_switch("MusicSwitch", 360, -300, "UI/icon_music", "MusicButton")
    # The way to what the game keeps, and to its privacy page; the reset and quit questions dim
    # them with the rest of the menu.
    objects.append(tap_strip("PrivacyButton", (-250, -760), "UI/icon_privacy", "Privacy",
                             {"type": "GDPRButton", "GdprPanel": "/UI/ConsentPanel"}))
    objects.append(tap_strip("PrivacyLink", (250, -760), "UI/icon_page", "Privacy page",
                             {"type": "OpenUrlObject", "url": PRIVACY_PAGE}))
    objects.append(confirm)
    objects.append(quit_panel())
    objects.append(consent_panel())  # last: drawn over every other panel
    scene = base(objects, None, "OpenMainScene")
    # Escape (a phone's back) on the main menu asks before the game quits.
    scene["objects"][2]["components"] += [
        {"type": "KeyShortcut", "key": "back", "onKey": [
            {"target": "QuitPanel", "call": "QuitConfirm.Show"},
            {"target": ".", "call": "PlaySound.PlayS", "arg": "ButtonClick"}]},
        # The click of the buttons that only show or hide a panel.
        {"type": "PlaySound"}]
    # The game tracks nothing across apps, so the system's tracking prompt is never asked for;
    # the marker keeps its place.
    scene["objects"].append({"name": "Menu", "components": [
        {"type": "MainMenu", "sceneFader": "/UI"}, {"type": "AppTrackingTransparencyExample"}]})
    # Says when progress cannot be kept (no space, no permission, a second window).
    scene["objects"].append({"name": "SaveNotice", "components": [{"type": "SaveNotice"}]})
    return scene


# The game's own page, shipped in assets/privacy; the opener takes files from the game's folder.
PRIVACY_PAGE = "privacy/index.html"


def tap_strip(name, at, icon, label, component, size=(440, 140)):
    """A tappable strip, an icon and a label, whose box shape takes the press (no button)."""
    return {"name": name, "position": list(at), "components": [
        rect(size), image("UI/button"), {"type": "BoxShape", "size": list(size)}, component],
        "children": [
            {"name": "Icon", "position": [-size[0] / 2 + 64, 4], "components": [
                rect((84, 84)), image(icon)]},
            text("Label", (50, 6), (size[0] - 130, 110), label, 40, PAPER)]}


def consent_panel():
    """What the game keeps, said plainly: a dimmed screen that takes every tap, and its card with
    the privacy page's button and a close button (the back key closes it too)."""
    close = wide_button("CloseButton", (0, -470), "Close",
                        [{"target": "/UI/ConsentPanel", "call": "ClosePanel.CloseToPanel"}])
    close["components"].append({"type": "KeyShortcut", "key": "back",
                                "onKey": [{"target": ".", "call": "Button.Press"}]})
    return {
        "name": "ConsentPanel", "tag": "Popup", "active": False,
        # Dimmed to every edge, as the quit question is.
        "components": [rect((10800, 19200)), {"type": "Image", "color": "#2C344099"},
                       {"type": "Button", "onClick": []}, {"type": "NpaPanel"},
                       {"type": "OpenUrl"}, {"type": "ClosePanel", "panel": "."},
                       {"type": "PopIn"}],
        "children": [{"name": "Card", "components": [rect((940, 1360)), image("UI/panel")],
                      "children": [
                          text("Title", (0, 560), (840, 120), "Your privacy", 76),
                          text("Keeps", (0, 330), (820, 300),
                               "Seasons keeps your progress and the sound and music switches in "
                               "its settings store, and a log of game events, on this device.",
                               44, bold=False),
                          {"name": "Stays", "position": [0, 90], "components": [
                              rect((820, 160)),
                              {"type": "Text", "text": "Nothing leaves this device: nothing is "
                               "sent anywhere, and nothing tracks you.", "fontSize": 44,
                               "bold": True, "color": INK},
                              {"type": "AppTrackingTransparencyPopup"}]},
                          wide_button("PageButton", (0, -190), "Privacy page", [
                              {"target": "/UI/ConsentPanel", "call": "OpenUrl.GoUrl",
                               "arg": PRIVACY_PAGE}], size=(620, 160)),
                          close]}]}


def quit_panel():
    """The question before quitting: a dimmed screen that takes every tap, and its card."""
    def button(name, x, label, actions, key_back=False):
        b = wide_button(name, (x, -110), label, actions, (320, 140))
        if key_back:
            b["components"].append({"type": "KeyShortcut", "key": "back",
                                    "onKey": [{"target": ".", "call": "Button.Press"}]})
        return b
    return {
        "name": "QuitPanel", "tag": "Popup", "active": False,
        # Ten times the canvas each way: the dimming reaches every edge of a window or a phone
        # held sideways, where the screen runs on past the view's sides.
        "components": [rect((10800, 19200)), {"type": "Image", "color": "#2C344099"},
                       {"type": "Button", "onClick": []}, {"type": "QuitConfirm"},
                       {"type": "PopIn"}],
        "children": [{"name": "Card", "components": [rect((860, 520)), image("UI/panel")],
                      "children": [
                          text("Question", (0, 110), (760, 140), "Quit the game?", 76),
                          button("StayButton", -190, "Stay", [
                              {"target": "../..", "call": "QuitConfirm.Hide"},
                              {"target": "../../..", "call": "PlaySound.PlayS",
                               "arg": "ButtonClick"}], key_back=True),
                          button("QuitButton", 190, "Quit",
                                 [{"target": "../..", "call": "QuitConfirm.Quit"}])]}]}


# ---- The season map ----

def season_card(i, season):
    first = i * PER_SEASON + 1
    y = 520 - 360 * i
    return {
        "name": season, "position": [0, y],
        "components": [
            rect((900, 340)), image("season/card_" + season.lower()), {"type": "Mask"},
            # The right-hand strip belongs to the badge and the list button.
            {"type": "BoxShape", "size": [700, 340], "offset": [-100, 0]},
            {"type": "SeasonButton", "curtain": "Curtain", "upPos": [0, 360], "downPos": [0, 0],
             "statusSprite": "Badge/Status", "levelNum": "LevelNum",
             "curtainSeasonText": "CurtainSeasonText", "levelsText": "LevelsText",
             "levelsIcon": "LevelsIcon", "seasonText": "SeasonText", "playText": "PlayText",
             "levelsButton": "ListButton",
             "startSeason": first, "finishSeason": first + PER_SEASON - 1, "seasonName": season,
             "seasonColor": SEASON_COLOURS[season]}],
        "children": [
            text("SeasonText", (-120, 0), (620, 140), season, 100),
            text("CurtainSeasonText", (-120, 95), (620, 90), season, 60, active=False),
            text("PlayText", (-20, -20), (420, 110), "Play", 80, active=False),
            {"name": "LevelNum", "position": [-300, -20], "active": False, "components": [
                rect((160, 100)), image("NUMS/0_63pt")],
             "children": [text("Of", (0, -75), (260, 50), "passed", 36, bold=False)]},
            text("LevelsText", (-120, -95), (620, 70), "Replay a level", 44, bold=False,
                 active=False),
            {"name": "LevelsIcon", "position": [-360, -95], "active": False, "components": [
                rect((64, 64)), image("UI/icon_menu", INK)]},
            {"name": "Badge", "position": [340, 80], "components": [
                rect((130, 130)), image("UI/button_round", INK)],
             "children": [{"name": "Status", "components": [rect((88, 88)),
                                                            image("UI/icon_locked")]}]},
            # Shown only while the season is open (current or completed): a locked season has
            # no list to show.
            round_button("ListButton", (340, -90), "UI/icon_menu", go("Levels" + season), 120),
            {"name": "Curtain", "position": [0, 360], "components": [
                rect((900, 340)), image("season/curtain", CURTAIN)],
             "children": [text("Go", (0, 0), (600, 120), "Here we go", 72, PAPER)]},
        ]}


def season_map():
    # The map is the list of lists: no list button of its own.
    objects = header("Seasons", list_scene=None)
    objects += [season_card(i, s) for i, s in enumerate(SEASONS)]
    # The one banner of the game: below the four cards, on a screen with no board.
    objects.append({"name": "Banner", "components": [
        {"type": "SimpleBanner", "adsManager": "AdsManager", "unit": "MenuBanner"}]})
    # The map is the list of lists, so its list place on the right holds the sound switches.
    objects += sound_toggles((380, 840))
    return base(objects, None, "OpenLevels")


def sound_toggles(at):
    """Two round buttons for the sounds and the music, whose pictures say on (a filled blue
    button with waves or notes) and off (a pale one, crossed out)."""
    x, y = at

    def toggle(name, dx, picture, call):
        return {"name": name, "position": [x + dx, y], "components": [
            rect((120, 120)), image(picture),
            {"type": "Button", "onClick": [{"target": "/UI/SoundToggles",
                                            "call": "MusicToogle." + call}]}]}
    return [{"name": "SoundToggles", "position": [x, y], "components": [
        {"type": "MusicToogle", "soundsButtonImage": "/UI/SoundsToggle",
         "musicButtonImage": "/UI/MusicToggle", "soundOnSprite": "UI/toggle_sound_on",
         "soundOffSprite": "UI/toggle_sound_off", "musicOnSprite": "UI/toggle_music_on",
         "musicOffSprite": "UI/toggle_music_off"}]},
        toggle("SoundsToggle", -65, "UI/toggle_sound_on", "ToogleSounds"),
        toggle("MusicToggle", 65, "UI/toggle_music_on", "ToogleMusic")]


# ---- A season's level list ----

LIST_Y, LIST_SIZE = -90, (1080, 1560)
ROW, COLUMN, COLUMNS = 300, 300, 3
ROWS = (PER_SEASON + COLUMNS - 1) // COLUMNS
CONTENT_HEIGHT = ROWS * ROW + 100


def level_button(n, season):
    row, col = divmod(n - 1, COLUMNS)
    colour = SEASON_COLOURS[season]
    return {
        "name": str(n), "position": [(col - 1) * COLUMN, -(ROW / 2 + 30) - row * ROW],
        "components": [
            rect((260, 260)), image("UI/level_tile"), {"type": "Mask"},
            {"type": "BoxShape", "size": [260, 260]},
            {"type": "SeasonLevelButton", "seasonStart": SEASONS.index(season) * PER_SEASON,
             "blueBackground": "Blue", "playBackground": "Play", "upPos": [0, 270],
             "downPos": [0, 0], "num": "Num"}],
        "children": [
            # Slides down over an open level (solved, or the current one with its play icon) in
            # the season's colour: a filled tile against the dashed rim of a closed one.
            {"name": "Blue", "position": [0, 270], "components": [
                rect((260, 260)), image("UI/level_panel", colour)]},
            {"name": "Play", "position": [0, 270], "components": [
                rect((260, 260)), image("UI/level_panel", CURTAIN)]},
            {"name": "Num", "components": [rect((160, 100)),
                                           image("NUMS/%d_63pt" % n)]},
        ]}


# The list's centring picks an item by a table that counts thirty levels a season:
# Spring L (at most 30, else 29), Summer L - 30 (above 30, else 1), Fall L - 60, Winter L - 90
# (above 60 and 90, else 1); a level below minLevel and above maxLevel takes maxLevel - 1 instead.
# Our seasons hold 25, so each list's items are the table's places, each naming the button of the
# first level the table sends there: the player's own, or, for a place several levels share, the
# first of them, which opens the list at its top with the next rows in view. Winter's 76 to 91 all
# land on place 1 and would not fit in the window together, so 91 is sent apart, to place 89.
CENTRING_BAND = {"Winter": (92, 90)}


def centring_place(season, level, min_level, max_level):
    if min_level > level > max_level:
        return max_level - 1
    i = SEASONS.index(season)
    if i == 0:
        return level if level <= 30 else 29
    over = 30 * i
    return level - over if level > over else 1


def centring_items(season):
    first = SEASONS.index(season) * PER_SEASON
    min_level, max_level = CENTRING_BAND.get(season, (1, writer.LEVEL_COUNT))
    named = {}
    for level in range(1, writer.LEVEL_COUNT + 2):  # "LevelReached" runs to 101
        button = min(max(level - first, 1), PER_SEASON)
        named.setdefault(centring_place(season, level, min_level, max_level), button)
    items, button = [], 1
    for place in range(max(named) + 1):
        button = named.get(place, button)
        items.append(str(button))
    # The centring stops at the last item, so a run of the last button needs only its first.
    while len(items) > 1 and items[-1] == items[-2] == str(PER_SEASON):
        items.pop()
    return min_level, max_level, items


def level_list(season):
    buttons = [level_button(n, season) for n in range(1, PER_SEASON + 1)]
    top = LIST_SIZE[1] / 2
    min_level, max_level, items = centring_items(season)
    content = {
        "name": "Content", "position": [0, top], "components": [
            rect((LIST_SIZE[0], CONTENT_HEIGHT), (0.5, 1)),
            # lastLevel 0: the player's own level.
            {"type": "ShowLastCompleteLevel", "lastLevel": 0, "minLevel": min_level,
             "maxLevel": max_level, "Seasons": season, "buttons": items}],
        "children": buttons}
    scroll = {
        "name": "List", "position": [0, LIST_Y], "components": [
            rect(LIST_SIZE),
            {"type": "ScrollView", "content": "Window/Content", "viewport": "Window",
             "horizontal": False, "vertical": True, "movementType": "Clamped"},
            # The window, named: the buttons' own masks come first among the view's children.
            {"type": "SetButtonPos", "maskTransform": "Window"}],
        "children": [{"name": "Window", "components": [rect(LIST_SIZE), {"type": "RectMask"}],
                      "children": [content]}]}
    objects = header(season, season=season) + [scroll]
    return base(objects, season, "OpenLevels" + season)


# ---- The season-complete screens ----

def season_complete(i, season):
    last = i == len(SEASONS) - 1
    # After Winter, the whole year.
    target = FINALE if last else "Level%d" % (PER_SEASON * (i + 1) + 1)
    label = "Your year" if last else SEASONS[i + 1] + " begins"
    # The way home stays open whatever the next scene is (a season not built yet cannot load).
    objects = header("", back_to_list=False) + [
        text("Title", (0, 560), (1000, 160), season + " complete!", 88),
        {"name": "Card", "position": [0, 160], "components": [
            rect((900, 340)), image("season/card_" + season.lower(), SEASON_COLOURS[season])],
         "children": [text("Season", (-120, 0), (620, 140), season, 100),
                      {"name": "Badge", "position": [340, 80], "components": [
                          rect((130, 130)), image("UI/button_round", INK)],
                       "children": [{"name": "Status", "components": [
                           rect((88, 88)), image("UI/icon_tick")]}]}]},
        text("Solved", (0, -130), (900, 80), "All 25 levels passed", 52, bold=False),
        {"name": "NextButton", "position": [0, -520], "components": [
            rect((620, 180)), image("UI/button"), {"type": "Mask"},
            {"type": "BoxShape", "size": [620, 180]},
            {"type": "NextSeasonButton", "goHome": True, "background": "Panel",
             "upPos": [0, 190], "downPos": [0, 0], "seasonName": season,
             "targetScene": target}],
         "children": [text("Label", (0, 6), (580, 120), label, 60, PAPER),
                      {"name": "Panel", "position": [0, 190], "components": [
                          rect((620, 180)), image("UI/level_panel", CURTAIN)]}]},
        # A season's end is the game's one break for an interstitial: asked for when the screen
        # opens, shown as the player leaves it for the next season.
        {"name": "Break", "components": [
            {"type": "SimpleInterstitial", "adsManager": "AdsManager", "unit": "SeasonBreak",
             "showOnDisable": True}]},
    ]
    return base(objects, season, "Open" + season_complete_scene(season))


# ---- The finale: the player's own year ----

FINALE = "YearComplete"
TILE, TILE_STEP = 80, 88
BLOCKS = {"Spring": (-262, 250), "Summer": (262, 250), "Fall": (-262, -380),
          "Winter": (262, -380)}


def year_tile(n, season):
    row, col = divmod((n - 1) % PER_SEASON, 5)
    # Filled in the season's colour for a level passed, white with a dashed rim for one skipped
    # (YearSummary); the number is the level's own, and a tap plays it again.
    return {"name": str(n), "position": [(col - 2) * TILE_STEP, 176 - row * TILE_STEP],
            "components": [rect((TILE, TILE)), image("UI/level_panel", SEASON_COLOURS[season]),
                           {"type": "Button", "onClick": [
                               {"target": ".", "call": "LevelButton.OpenLevel", "arg": ""}]},
                           {"type": "LevelButton", "sceneFader": "/UI"}],
            "children": [text("Label", (0, 2), (TILE, 60), str(n), 34)]}


def year_block(season):
    x, y = BLOCKS[season]
    first = SEASONS.index(season) * PER_SEASON
    return {"name": season, "position": [x, y], "children": [
        {"name": "Emblem", "position": [-150, 270], "components": [
            rect((70, 70)), image("season/emblem_" + season.lower())]},
        text("Name", (30, 270), (330, 80), season, 54),
        *[year_tile(first + k, season) for k in range(1, PER_SEASON + 1)],
        text("Counts", (0, -250), (480, 60), "", 36, bold=False)]}


def finale():
    tiles = [f"/UI/Year/{s}/{n}" for i, s in enumerate(SEASONS)
             for n in range(i * PER_SEASON + 1, (i + 1) * PER_SEASON + 1)]
    year = {"name": "Year", "components": [
        {"type": "YearSummary", "tiles": tiles, "passedSprite": "UI/level_panel",
         "skippedSprite": "UI/level_tile",
         "seasonTexts": [f"/UI/Year/{s}/Counts" for s in SEASONS],
         "totalText": "/UI/Total"},
        # Every tile is unlocked by now; the selector keeps one ahead of the player shut.
        {"type": "LevelSelector", "fader": "/UI", "levelButtons": tiles}],
        "children": [year_block(s) for s in SEASONS]}
    objects = header("Your year", back_to_list=False) + [
        text("Total", (0, 690), (1000, 80), "", 46, bold=False),
        year,
        wide_button("HomeWide", (0, -790), "Home", go("MainScene"))]
    return base(objects, "Winter", "Open" + FINALE)


def season_complete_scene(season):
    return "SeasonComplete" + season


def scenes():
    yield build_list.START, start_scene()
    yield "MainScene", main_menu()
    yield "Levels", season_map()
    for season in SEASONS:
        yield "Levels" + season, level_list(season)
    for i, season in enumerate(SEASONS):
        yield season_complete_scene(season), season_complete(i, season)
    yield FINALE, finale()
