/*
 * Builds the asset name tables and hands each out by const reference. A table is a function-local
 * static, so it is filled on the first call of its function and the reference stays good until the
 * program exits. stillBones() looks several of its bone lists up in projects(), so a bone edited
 * there carries over to those rows. hudRules() spells its bones out again and has to be edited by
 * hand alongside projects(). The small helpers numbered() and joined() write out the regular runs
 * of names.
 */
#include "assets/AssetNames.h"

namespace assetcheck {

namespace {

// Both ends are included: numbered("box", 1, 5) gives box1 to box5. If first is greater than last,
// the list is empty.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// The first list is taken by value, so it can grow here without changing the caller's. Order is
// kept, with b after a, and duplicates are not removed.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

const std::vector<ProjectFile>& projectFiles() {
    // The fields are plain pointers, which is fine for string literals because they live as long
    // as the program. In the last row the image and frame list are named fruit0 but the project is
    // fruit.ExportJson, so one path cannot be derived from another.
    static const std::vector<ProjectFile> files = {
        {"Scenes/Scenes1.png", "Scenes/Scenes1.plist", "Scenes/Scenes1.xml"},
        {"Scenes/Scenes2.png", "Scenes/Scenes2.plist", "Scenes/Scenes2.xml"},
        {"Scenes/fruit0.png", "Scenes/fruit0.plist", "Scenes/fruit.ExportJson"},
    };
    return files;
}

// In each row, the names in mustComplete and looping also appear in movements, and no movement is
// in both. A movement in neither list, such as fruit1_tishi, carries no demand about looping.
const std::vector<ProjectNames>& projects() {
    // The shared lists come before the table because its initializer copies from them.
    static const std::vector<std::string> words = {"word1_1", "word1_2", "word2_1", "word2_2",
                                                   "word3_1", "word3_2", "word4_1", "word4_2"};
    // Eleven names: roll1, roll2, roll3, then roll3_1 to roll3_8. popup_draw1 puts three draw
    // names before them in its movements (14) but just draw1 in mustComplete (12).
    static const std::vector<std::string> rolls = joined({"roll1", "roll2", "roll3"}, numbered("roll3_", 1, 8));
    // There is no newgift4 in this run, so numbered() would not give the right list.
    static const std::vector<std::string> gifts = {"newgift1", "newgift2", "newgift3", "newgift5", "newgift6"};
    static const std::vector<std::string> result = {"result1", "result2", "result3"};
    static const std::vector<std::string> menuIdle = {"main2", "main3", "main4", "main5"};
    // The braces follow the field order of ProjectNames: name, movements, bones, mustComplete,
    // looping. The three middle lists and the last have the same type, so swapping two of them
    // still compiles and changes what is demanded.
    static const std::vector<ProjectNames> all = {
        {"fruit",
         {"fruit1_luoxia1", "fruit1_luoxia2", "fruit1_tishi", "fruit1_dead"},
         {"jelly"},
         {"fruit1_luoxia1", "fruit1_luoxia2", "fruit1_dead"},
         {}},
        {"scenenormal",
         {"blockscene2"},
         {"box_score", "box_target", "box_starnum", "main_diamond", "box_bomb", "box_paint", "box_rainbow", "box_pause",
          "box_congrat", "box_congrat1", "box_congrat2"},
         {"blockscene2"},
         {}},
        {"scenetime",
         {"blockscene1"},
         {"box_score", "main_time_bar", "main_time_clock", "main_diamond", "box_bomb", "box_paint", "box_rainbow",
          "box_starnum", "option_btn", "back_btn", "box_congrat", "box_congrat1", "box_congrat2"},
         {},
         {}},
        {"scenetime_bar1", {"time2", "time1"}, {}, {}, {}},
        {"scene_cover", {"cover1", "cover2"}, {}, {"cover2"}, {}},
        {"scene_popup",
         {"popup5_1", "popup6_1", "popup1", "popup2", "popup4"},
         {"box_num_guan", "box_num_fen"},
         {"popup1", "popup2"},
         {}},
        {"popup_word", words, {}, words, {}},
        {"popup_pause", {"pause1"}, {"box_back", "btn_back", "btn_goon"}, {"pause1"}, {}},
        {"popup_over", {"over1", "over2"}, {"box_back", "box_num3", "box_num4"}, {"over1"}, {}},
        {"layer_paint", {"wait1"}, {"red", "yellow", "blue", "green", "purple", "back"}, {}, {}},
        {"popup_result",
         result,
         joined({"main_highscore_kuang0", "main_health_kuang0", "box_back", "box_num3", "box_num4", "box_num5",
                 "box_diamond0", "box_stamina0", "box_secleft0"},
                numbered("box", 1, 5)),
         result,
         {}},
        {"select_dia", {"dia1"}, {}, {"dia1"}, {}},
        {"scene_main",
         menuIdle,
         {"main_highscore_kuang", "main_health_kuang", "main_btn_help", "main_btn_sound", "main_stage", "main_time",
          "box_tousu", "box_btn_draw", "box_btn_gift", "box_diamond", "box_stamina", "box_secleft"},
         menuIdle,
         {}},
        {"arma_draw", {"box_jump1"}, {}, {}, {"box_jump1"}},
        {"arma_gift", {"box_jump1"}, {}, {}, {"box_jump1"}},
        {"popup_stamina", {"stamina1"}, {"box_stamina_btn1", "box_stamina_btn2", "popup_close"}, {}, {}},
        {"popup_draw1",
         joined({"draw1", "draw2", "draw3"}, rolls),
         {"box_back", "box_menu", "text_draw_title", "box_fire"},
         joined({"draw1"}, rolls),
         {}},
        {"popup_buy", {"buy1"}, {"popup_close", "box_num3"}, {"buy1"}, {}},
        {"popup_newgift", gifts, {"box_back", "box_num3"}, gifts, {}},
        {"popup_help", {"popuphelp1", "popuphelp2"}, {"box_back"}, {"popuphelp1"}, {}},
        {"popup_award", {"award"}, {"box_card"}, {"award"}, {}},
        {"arma_card", joined({"close2"}, numbered("open", 1, 8)), {}, {"close2"}, {}},
    };
    return all;
}

// The bones are a subset of the project's list in projects(). The three box_congrat bones are left
// out of both rows, so the edge limit is not asked of them.
const std::vector<HudRule>& hudRules() {
    // Classic board top reaches 349 on 4:3 screens; the timed board 401 on 3:2 screens.
    static const std::vector<HudRule> rules = {
        {"scenenormal",
         "blockscene2",
         {"main_diamond", "box_bomb", "box_paint", "box_rainbow", "box_pause", "box_score", "box_target",
          "box_starnum"},
         349.0f},
        {"scenetime",
         "blockscene1",
         {"main_diamond", "box_bomb", "box_paint", "box_rainbow", "option_btn", "back_btn", "box_score", "box_starnum",
          "main_time_bar", "main_time_clock"},
         401.0f},
    };
    return rules;
}

// The last three rows measure against the end of a movement, which is not repeated in the row's
// own movements: scene_main compares main3, main4 and main5 with main2. The rows before them use
// the setup pose.
const std::vector<StillBones>& stillBones() {
    // Finds a project by its exact name and returns a copy of its bones, so the rows below do not
    // depend on the lifetime of the projects() table.
    auto bonesOf = [](const std::string& project) {
        for (const ProjectNames& p : projects())
            if (p.name == project) return p.bones;
        // An unknown name gives an empty list and no error, so a project renamed in projects()
        // must be renamed in the calls below too, or its row names no bones.
        return std::vector<std::string>{};
    };
    // Rows that spell their bones out may name fewer than the project has: scenenormal lists 3 of
    // its 11. Rows using bonesOf() take the project's whole list, including bones added later.
    static const std::vector<StillBones> rules = {
        {"scenenormal", "", {"blockscene2"}, {"box_score", "box_target", "box_starnum"}},
        {"scenetime", "", {"blockscene1"}, bonesOf("scenetime")},
        {"scene_popup", "", {"popup5_1", "popup6_1"}, {"box_num_guan", "box_num_fen"}},
        {"layer_paint", "", {"wait1"}, bonesOf("layer_paint")},
        {"popup_result", "", {"result1", "result2", "result3"}, bonesOf("popup_result")},
        {"popup_stamina", "", {"stamina1"}, bonesOf("popup_stamina")},
        {"popup_award", "", {"award"}, {"box_card"}},
        {"scene_main", "main2", {"main3", "main4", "main5"}, bonesOf("scene_main")},
        {"popup_newgift", "newgift1", {"newgift2", "newgift3", "newgift5", "newgift6"}, bonesOf("popup_newgift")},
        {"popup_over", "over1", {"over2"}, bonesOf("popup_over")},
    };
    return rules;
}

const std::vector<std::string>& fruitFrames() {
    // The lambda is called on the spot, which lets loops fill a list that is const afterwards.
    static const std::vector<std::string> frames = [] {
        std::vector<std::string> out;
        // Five fruits times four looks give 20 names, grouped by fruit: apple.png, apple_open.png,
        // apple_dead.png, apple_open1.png, then mango.png and so on. The empty look stands for the
        // plain frame.
        for (const char* fruit : {"apple", "mango", "blueberry", "watermelon", "grape"})
            for (const char* look : {"", "_open", "_dead", "_open1"}) out.push_back(std::string(fruit) + look + ".png");
        return out;
    }();
    return frames;
}

const std::vector<std::string>& particleFiles() {
    static const std::vector<std::string> files = {"particle/popup1",     "particle/popup2",     "particle/popstars01",
                                                   "particle/popstars02", "particle/popstars03", "particle/popstars04",
                                                   "particle/popstars05"};
    return files;
}

// These names include folder and extension, unlike particleFiles(), which leaves the extension
// off.
const std::vector<std::string>& soundFiles() {
    static const std::vector<std::string> files = {"music/coin.mp3",    "music/contnuousMatch.mp3", "music/nice.mp3",
                                                   "music/pretty.mp3",  "music/amazing.mp3",        "music/1003.mp3",
                                                   "music/readygo.mp3", "music/pang.mp3",           "music/pop.mp3"};
    return files;
}

const std::vector<std::string>& tipKeys() {
    static const std::vector<std::string> keys = {"game_scene_lian",   "game_scene_fen",   "game_scene_jiang",
                                                  "game_scene_left",   "game_scene_block", "game_scene_bomb",
                                                  "game_scene_paint1", "game_scene_paint2"};
    return keys;
}

// The characters string is a set of single characters, so the space that ends the second one
// counts as a needed character.
const std::vector<FontNeed>& fontNeeds() {
    // Numbers printed with "%d" (a negative sign is possible), the clock and countdowns.
    static const std::vector<FontNeed> needs = {{"gold_big.fnt", "0123456789-"}, {"018.fnt", "0123456789: "}};
    return needs;
}

}  // namespace assetcheck
