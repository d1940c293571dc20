"""The names the game code uses: projects with their movements and bones, the
images, fonts, particles, sounds and tip keys. check.py verifies resources/
against this table; the C++ asset check carries the same list."""

PROJECT_FILES = (
    ("Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml"),
    ("Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml"),
    ("Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson"),
)

# project: (movements, bones, movements that must report completion, looping movements)
PROJECTS = {
    "fruit": (["fruit1_luoxia1", "fruit1_luoxia2", "fruit1_tishi", "fruit1_dead"], ["jelly"],
              ["fruit1_luoxia1", "fruit1_luoxia2", "fruit1_dead"], []),
    "scenenormal": (["blockscene2"],
                    ["box_score", "box_target", "box_starnum", "main_diamond", "box_bomb", "box_paint",
                     "box_rainbow", "box_pause", "box_congrat", "box_congrat1", "box_congrat2"],
                    ["blockscene2"], []),
    "scenetime": (["blockscene1"],
                  ["box_score", "main_time_bar", "main_time_clock", "main_diamond", "box_bomb", "box_paint",
                   "box_rainbow", "box_starnum", "option_btn", "back_btn", "box_congrat", "box_congrat1",
                   "box_congrat2"], [], []),
    "scenetime_bar1": (["time2", "time1"], [], [], []),
    "scene_cover": (["cover1", "cover2"], [], ["cover2"], []),
    "scene_popup": (["popup5_1", "popup6_1", "popup1", "popup2", "popup4"], ["box_num_guan", "box_num_fen"],
                    ["popup1", "popup2"], []),
    "popup_word": (["word1_1", "word1_2", "word2_1", "word2_2", "word3_1", "word3_2", "word4_1", "word4_2"], [],
                   ["word1_1", "word1_2", "word2_1", "word2_2", "word3_1", "word3_2", "word4_1", "word4_2"], []),
    "popup_pause": (["pause1"], ["box_back", "btn_back", "btn_goon"], ["pause1"], []),
    "popup_over": (["over1", "over2"], ["box_back", "box_num3", "box_num4"], ["over1"], []),
    "layer_paint": (["wait1"], ["red", "yellow", "blue", "green", "purple", "back"], [], []),
    "popup_result": (["result1", "result2", "result3"],
                     ["main_highscore_kuang0", "main_health_kuang0", "box_back", "box_num3", "box_num4", "box_num5",
                      "box1", "box2", "box3", "box4", "box5", "box_diamond0", "box_stamina0", "box_secleft0"],
                     ["result1", "result2", "result3"], []),
    "select_dia": (["dia1"], [], ["dia1"], []),
    "scene_main": (["main2", "main3", "main4", "main5"],
                   ["main_highscore_kuang", "main_health_kuang", "main_btn_help", "main_btn_sound", "main_stage",
                    "main_time", "box_tousu", "box_btn_draw", "box_btn_gift", "box_diamond", "box_stamina",
                    "box_secleft"], ["main2", "main3", "main4", "main5"], []),
    "arma_draw": (["box_jump1"], [], [], ["box_jump1"]),
    "arma_gift": (["box_jump1"], [], [], ["box_jump1"]),
    "popup_stamina": (["stamina1"], ["box_stamina_btn1", "box_stamina_btn2", "popup_close"], [], []),
    "popup_draw1": (["draw1", "draw2", "draw3", "roll1", "roll2", "roll3"] + ["roll3_%d" % k for k in range(1, 9)],
                    ["box_back", "box_menu", "text_draw_title", "box_fire"],
                    ["draw1", "roll1", "roll2", "roll3"] + ["roll3_%d" % k for k in range(1, 9)], []),
    "popup_buy": (["buy1"], ["popup_close", "box_num3"], ["buy1"], []),
    "popup_newgift": (["newgift1", "newgift2", "newgift3", "newgift5", "newgift6"], ["box_back", "box_num3"],
                      ["newgift1", "newgift2", "newgift3", "newgift5", "newgift6"], []),
    "popup_help": (["popuphelp1", "popuphelp2"], ["box_back"], ["popuphelp1"], []),
    "popup_award": (["award"], ["box_card"], ["award"], []),
    "arma_card": (["close2"] + ["open%d" % k for k in range(1, 9)], [], ["close2"], []),
}

FRUIT_FRAMES = [k + look + ".png" for k in ("apple", "mango", "blueberry", "watermelon", "grape")
                for look in ("", "_open", "_dead", "_open1")]

BUTTON_IMAGES = [
    "btns/Btn_Boom_Normal.png", "btns/Btn_Boom_Highlight.png", "btns/Btn_Brush_Normal.png",
    "btns/Btn_Brush_Highlight.png", "btns/Btn_Change_Normal.png", "btns/Btn_Change_Highlight.png",
    "btns/paint_arrow.png", "btns/btn_changecolour_normal.png", "btns/btn_changecolour_highlight.png",
    "btns/btn_main_return.png", "btns/btn_main_return_hl.png", "btns/btn_fail_continue.png",
    "btns/btn_fail_continue_hl.png", "btns/btn_result_restart.png", "btns/btn_result_restart_hl.png",
    "btns/main_btn_sound.png", "btns/main_btn_sound_hl.png", "btns/main_btn_sound_off.png",
    "btns/main_btn_sound_off_hl.png", "btns/main_stage.png", "btns/main_stage_hl.png", "btns/main_time.png",
    "btns/main_time_hl.png", "btns/main_btn_help.png", "btns/main_btn_help_hl.png", "btns/btn_back.png",
    "btns/btn_back_highlight.png", "btns/stamina_popup_btn1.png", "btns/stamina_popup_btn1_hl.png",
    "btns/stamina_popup_btn2.png", "btns/stamina_popup_btn2_hl.png", "btns/btn_draw_drawlayer.png",
    "btns/btn_draw_drawlayer_hl.png", "btns/btn_buy_buylayer.png", "btns/btn_buy_buylayer_hl.png",
]
OTHER_IMAGES = ["bg_back.jpg", "popup_bg.png", "menu_bg1.png", "020.png"]

PARTICLES = ["particle/popup1", "particle/popup2"] + ["particle/popstars%02d" % k for k in range(1, 6)]

SOUNDS = ["music/coin.mp3", "music/contnuousMatch.mp3", "music/nice.mp3", "music/pretty.mp3",
          "music/amazing.mp3", "music/1003.mp3", "music/readygo.mp3", "music/pang.mp3", "music/pop.mp3"]

TIP_KEYS = ["game_scene_lian", "game_scene_fen", "game_scene_jiang", "game_scene_left", "game_scene_block",
            "game_scene_bomb", "game_scene_paint1", "game_scene_paint2"]

GOLD_CHARS = "0123456789-+:"
CLOCK_CHARS = "0123456789: "

# HUD rules: (project, bones, lowest allowed bottom edge)
HUD_INTERACTIVE = {
    "scenenormal": (["main_diamond", "box_bomb", "box_paint", "box_rainbow", "box_pause",
                     "box_score", "box_target", "box_starnum"], 349),
    "scenetime": (["main_diamond", "box_bomb", "box_paint", "box_rainbow", "option_btn", "back_btn",
                   "box_score", "box_starnum", "main_time_bar", "main_time_clock"], 401),
}
# bones whose rectangles are read right after the opening movement starts
READ_AT_CREATION = {
    "scenenormal": ("blockscene2", ["box_score", "box_target", "box_starnum"]),
    "scenetime": ("blockscene1", PROJECTS["scenetime"][1]),
    "scene_popup": (None, ["box_num_guan", "box_num_fen"]),
    "layer_paint": ("wait1", PROJECTS["layer_paint"][1]),
    "popup_result": (None, PROJECTS["popup_result"][1]),
    "popup_stamina": ("stamina1", PROJECTS["popup_stamina"][1]),
    "popup_award": ("award", ["box_card"]),
}
# bones read at the end of the opening movement, which later idle movements must not move
READ_AT_END = {
    "scene_main": ("main2", ["main3", "main4", "main5"]),
    "popup_newgift": ("newgift1", ["newgift2", "newgift3", "newgift5", "newgift6"]),
    "popup_over": ("over1", ["over2"]),
}
