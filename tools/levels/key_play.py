"""Keyboard play in every level's chrome (LevelChrome includes the KeyPlay template): the focus
ring drawn round a board piece (a world sprite) or round a chrome button (on the canvas), and the
controls card, a dimmed screen tagged "Popup" with a card of key caps and what each does, and the
pointer's gestures below. The rows' words are the game's (game/input/controls_card.cpp), written
in for the board the card opens on; rows past that board's lines are hidden.

Everything but the ring is on a canvas of its own drawn over the chrome, 1080 x 1920 units from
the screen's centre, y up.
"""
from helps import DIM, FULL, INK, MUTED, image, rect, text

ROWS = 7                  # the most key lines a board has (its own, then the level's)
ROW_Y0, ROW_STEP = 350, 104
CAP_X, CAP_SIZE = -250, (300, 92)
DOES_X, DOES_SIZE = 170, (520, 100)
POINTER_LINES = 2


def levels():
    return []


def row(i):
    return {"name": f"Row{i + 1}", "position": [0, ROW_Y0 - i * ROW_STEP], "components": [
        rect((860, ROW_STEP))], "children": [
        {"name": "Cap", "position": [CAP_X, 0], "components": [
            rect(CAP_SIZE), image("UI/keycap")], "children": [
            text("Label", (0, 4), (CAP_SIZE[0] - 24, 60), "", 36)]},
        {"name": "Does", "position": [DOES_X, 0], "components": [
            rect(DOES_SIZE), {"type": "Text", "text": "", "fontSize": 32, "bold": False,
                              "color": INK, "alignment": "Left"}]}]}


def card():
    rows = [row(i) for i in range(ROWS)]
    pointer = [text(f"Pointer{i + 1}", (60, -466 - i * 52), (700, 56), "", 32, MUTED, bold=False)
               for i in range(POINTER_LINES)]
    return {"name": "Card", "tag": "Popup", "active": False, "components": [
        rect(FULL), {"type": "Image", "color": DIM},
        # A tap anywhere closes it, and nothing under it is hit while it is shown.
        {"type": "Button", "onClick": [{"target": ".", "call": "ControlsCard.Hide"}]},
        {"type": "ControlsCard", "rows": [f"Panel/Row{i + 1}" for i in range(ROWS)],
         "pointerLines": [f"Panel/Pointer{i + 1}" for i in range(POINTER_LINES)]}],
        "children": [{"name": "Panel", "position": [0, 0], "components": [
            rect((960, 1340)), image("UI/panel")], "children": [
            text("Title", (0, 560), (700, 110), "Controls", 72),
            text("Hint", (0, 462), (860, 60), "Play by keys alone, or by pointer", 32, MUTED,
                 bold=False)] + rows + [
            {"name": "PointerIcon", "position": [-330, -440], "components": [
                rect((96, 96)), image("UI/icon_pointer")]},
            text("PointerTitle", (60, -410), (700, 56), "With a finger or the mouse", 34)] +
            pointer + [
            text("Close", (0, -600), (860, 50), "Space, Enter, Esc or a tap closes this card",
                 28, MUTED, bold=False)]}]}


def key_play():
    return {"object": {
        "name": "KeyPlay",
        "components": [
            {"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 30},
            {"type": "FocusRing", "ring": "Ring", "buttonRing": "ButtonRing", "card": "Card"}],
        "children": [
            {"name": "Ring", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "UI/focus_ring", "order": 90,
                 "size": [10, 10]}]},
            {"name": "ButtonRing", "active": False, "components": [
                rect((200, 200)), image("UI/focus_frame", "#EFD35AFF")]},
            card()]}}


def templates():
    yield "KeyPlay", key_play()
