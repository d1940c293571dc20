"""The tips dictionary. Values are glued to numbers by the game, so their
leading and trailing spaces matter."""
from . import plist

TIPS = {
    "game_scene_lian": " tiles, ",
    "game_scene_fen": " points",
    "game_scene_jiang": "Bonus: ",
    "game_scene_left": "Left: ",
    "game_scene_block": " tiles",
    "game_scene_bomb": "Tap a fruit to blast it!",
    "game_scene_paint1": "Tap a fruit to repaint it",
    "game_scene_paint2": "Pick a new colour",
}


def write(out):
    out.text("All_infoTips.plist", plist.dumps(TIPS))
