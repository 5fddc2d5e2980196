"""The help panel that every level's chrome includes, and the interlude that plays full-screen ads.

HelpPanel: a dimmed screen tagged "Popup" (the board takes no presses behind it) with a card of
three rows, hint, solution and skip, each in its passive, active and used look, and the two
picture pages. A tap on the dimmed part, the close button or the back key closes it; opening it
again starts from the card.

AdInterlude: one object kept across scenes (the game builds it the first time an ad shows): a
season's landscape with things drifting through it, what plays and a countdown, a close button;
and the strip a banner takes at the bottom of the view.

Everything is on the 1080 x 1920 interface canvas, units from the screen's centre, y up.
"""
INK, PAPER, MUTED = "#2C3440FF", "#F5F2EBFF", "#4A5568FF"
DIM = "#2C344099"
FULL = (10800, 19200)  # covers the view at any shape, a phone held sideways included
SEASONS = ["Spring", "Summer", "Fall", "Winter"]
PICTURE = (780, 840)  # the hint and solution pictures' own size


def levels():
    return []


def rect(size):
    return {"type": "UIRect", "size": list(size)}


def image(sprite, color=None):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    return c


def text(name, at, size, words, font, color=INK, bold=True):
    return {"name": name, "position": list(at), "components": [
        rect(size), {"type": "Text", "text": words, "fontSize": font, "bold": bold,
                     "color": color}]}


def icon(sprite, at=(0, 0), size=96):
    return {"name": "Icon", "position": list(at), "components": [rect((size, size)),
                                                                 image(sprite)]}


def round_button(name, at, sprite, actions, size=140, back_key=False):
    o = {"name": name, "position": list(at), "components": [
        rect((size, size)), image("UI/button_round"), {"type": "Button", "onClick": actions}],
        "children": [icon(sprite, size=size * 0.62)]}
    if back_key:
        o["components"].append({"type": "KeyShortcut", "key": "back",
                                "onKey": [{"target": ".", "call": "Button.Press"}]})
    return o


# ---- The help panel ----

def close_actions(panel):
    """Close the panel from an object: `panel` is the path to HelpPanel from it."""
    return [{"target": panel, "call": "ClosePanel.CloseToPanel"},
            {"target": panel + "/MainPage", "call": "OpenPanel.OpenToPanel"},
            {"target": panel + "/HintPage", "call": "ClosePanel.CloseToPanel"},
            {"target": panel + "/SolutionPage", "call": "ClosePanel.CloseToPanel"}]


LOOKS = {  # look: (row picture, icon, label colour, line under the name)
    "Passive": ("help/row_passive", "help/icon_lock", INK, "no video yet"),
    "Active": ("help/row_active", "help/icon_video", PAPER, "watch a short video"),
    "Used": ("help/row_used", "help/icon_tick", PAPER, "open it again"),
}


def row(name, at, kind, number, label, fields, looks=("Passive", "Active", "Used")):
    children = []
    for look in looks:
        picture, sprite, colour, line = LOOKS[look]
        if look == "Passive" and number > 1:
            line = "after the " + ("hint" if number == 2 else "solution")
        if look == "Used" and kind == "SkipButton":
            continue
        children.append({"name": look, "active": look == "Passive", "components": [
            rect((720, 180)), image(picture)], "children": [
            icon(sprite, (-270, 6), 100),
            text("Label", (50, 30), (480, 80), f"{number}  {label}", 60, colour),
            text("Line", (50, -34), (480, 56), line, 36, colour, bold=False)]})
    component = {"type": kind, "adsManager": "AdsManager", "passive": "Passive",
                 "active": "Active", "mainPanel": ".."}
    component.update(fields)
    if "Used" in [c["name"] for c in children]:
        component["used"] = "Used"
    return {"name": name, "position": list(at), "components": [
        rect((720, 180)), {"type": "Button", "onClick": [{"target": ".", "call": kind + ".OnWatch"}]},
        component], "children": children}


def picture_page(name, title, display):
    back = [{"target": "..", "call": "ClosePanel.CloseToPanel"},
            {"target": "../../MainPage", "call": "OpenPanel.OpenToPanel"}]
    return {"name": name, "active": False, "components": [
        rect((960, 1240)), image("UI/panel"), {"type": "Button", "onClick": []},
        {"type": "ClosePanel", "panel": "."}], "children": [
        text("Title", (0, 520), (560, 110), title, 72),
        round_button("BackButton", (-360, 520), "help/icon_back", back, 120),
        round_button("CloseButton", (360, 520), "help/icon_close", close_actions("../.."), 120),
        {"name": "Picture", "position": [0, -60], "components": [
            rect(PICTURE), {"type": "Image", "sprite": ""}, {"type": display}]}]}


def help_panel():
    # The card pops in; the dimmed screen behind it takes every tap at its full size at once.
    main = {"name": "MainPage", "components": [
        rect((920, 1180)), image("UI/panel"), {"type": "Button", "onClick": []},
        {"type": "OpenPanel", "panel": "."}, {"type": "PopIn"}], "children": [
        text("Title", (0, 470), (600, 120), "Stuck?", 84),
        round_button("CloseButton", (360, 470), "help/icon_close", close_actions("../.."), 120),
        text("Body", (0, 360), (820, 70), "Each help is a short video, in turn:", 40, MUTED,
             bold=False),
        row("HintRow", (0, 180), "HintButton", 1, "Hint", {"hintPanel": "../../HintPage"}),
        row("SolutionRow", (0, -30), "SolutionButton", 2, "Solution",
            {"solutionPanel": "../../SolutionPage"}),
        row("SkipRow", (0, -240), "SkipButton", 3, "Skip", {}),
        text("Note", (0, -420), (820, 110),
             "A hint or solution you have seen opens again\nfree until you leave the level.", 34,
             MUTED, bold=False)]}
    return {"object": {
        "name": "HelpPanel", "tag": "Popup", "active": False,
        "components": [rect(FULL), {"type": "Image", "color": DIM},
                       {"type": "Button", "onClick": close_actions(".")},
                       {"type": "ClosePanel", "panel": "."},
                       {"type": "KeyShortcut", "key": "back",
                        "onKey": [{"target": ".", "call": "Button.Press"}]}],
        "children": [main, picture_page("HintPage", "Hint", "DisplayHint"),
                     picture_page("SolutionPage", "Solution", "DisplaySolution")]}}


# ---- The interlude ----

DRIFT_STARTS = [(-430, 1050), (-250, 1250), (-60, 980), (130, 1180), (320, 1020), (470, 1300),
                (-340, 1500), (240, 1560)]


def season_group(season):
    drifters = [{"name": f"Drift{i + 1}", "position": [x, y], "components": [
        rect((80, 80)), image("help/drift_" + season.lower())]}
        for i, (x, y) in enumerate(DRIFT_STARTS)]
    return {"name": season, "active": season == "Spring", "components": [rect((10, 10))],
            "children": [{"name": "Landscape", "components": [
                rect((1500, 2600)), image("help/scene_" + season.lower())]}] + drifters}


def interlude():
    drifters = [f"Screen/{s}/Drift{i + 1}" for s in SEASONS for i in range(len(DRIFT_STARTS))]
    screen = {"name": "Screen", "tag": "Popup", "active": False, "components": [
        rect(FULL), {"type": "Image", "color": INK},
        # Takes every press: nothing under the interlude is hit while it plays.
        {"type": "Button", "onClick": []},
        {"type": "KeyShortcut", "key": "back", "onKey": [{"target": "..", "call": "AdInterlude.Close"}]}],
        "children": [season_group(s) for s in SEASONS] + [
            {"name": "Card", "position": [0, 430], "components": [
                rect((900, 560)), image("UI/panel", "#FFFFFFE6")], "children": [
                text("Title", (0, 150), (820, 160), "", 46),
                text("Countdown", (0, -60), (400, 200), "", 150, "#2F6FAEFF"),
                text("Seconds", (0, -190), (400, 50), "seconds", 34, MUTED, bold=False)]},
            round_button("CloseButton", (400, 820), "help/icon_close",
                         [{"target": "../..", "call": "AdInterlude.Close"}], 130)]}
    strip = {"name": "BannerStrip", "active": False, "position": [0, -905], "components": [
        rect((1080, 110)), image("help/banner_strip")], "children": [
        text("Label", (0, 2), (900, 60), "A banner from the local ad network", 34, MUTED,
             bold=False)]}
    return {"object": {
        "name": "AdInterlude",
        "components": [
            {"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 100},
            {"type": "AdInterlude", "screen": "Screen", "title": "Screen/Card/Title",
             "countdown": "Screen/Card/Countdown", "bannerStrip": "BannerStrip",
             "seasons": [f"Screen/{s}" for s in SEASONS], "drifters": drifters}],
        "children": [screen, strip]}}


def templates():
    yield "HelpPanel", help_panel()
    yield "AdInterlude", interlude()
