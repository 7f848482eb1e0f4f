/*
 * Gives the sound events names that the compiler can check, so that callers need not spell out
 * paths. The folder in a path groups the events: core, element, ui and voice, with the two BG
 * tracks outside any folder. The constants are plain character pointers, so == between two of them
 * compares addresses and not text.
 */
#pragma once

// The sound events, each a file below assets/Audio.
namespace SoundConst {

inline constexpr auto BG_MAP = "map";
inline constexpr auto BG_BATTLE = "fight";
// The constant and its file are spelled differently here and in the next line, so search for the
// path as well as the name when renaming either.
inline constexpr auto UI_BTT_CLICK = "ui/ui_btn_click";
inline constexpr auto UI_WINDOW_SHOW = "ui/ui_pop_show";
inline constexpr auto bubble_clear = "core/bubble_clear";
inline constexpr auto bubble_drop = "core/bubble_drop";
inline constexpr auto bubble_placed = "core/bubble_placed";
inline constexpr auto bubble_shoot = "core/bubble_shoot";
inline constexpr auto bubble_switch = "core/bubble_switch";
inline constexpr auto collect_fish = "core/collect_fish";
inline constexpr auto skill_bomb = "core/skill_bomb";
inline constexpr auto skill_column = "core/skill_column";
inline constexpr auto skill_row = "core/skill_row";
inline constexpr auto skill_mul_bomb = "core/skill_mul_bomb";
inline constexpr auto skill_combine_bomb = "core/skill_combine_bomb";
inline constexpr auto skill_used = "core/skill_used";
inline constexpr auto skill_ready = "core/skill_ready";
inline constexpr auto special_becker_open = "element/special_becker_open";
inline constexpr auto special_bounce = "element/special_bounce";
inline constexpr auto special_colored = "element/special_colored";
inline constexpr auto special_ghost_fly = "element/special_ghost_fly";
inline constexpr auto special_ice_break = "element/special_colored";
// The capital in the middle of the path counts wherever file names are case-sensitive.
inline constexpr auto special_lockLine_unlock = "element/special_lockLine_unlock";
inline constexpr auto special_num_add = "element/special_num_add";
inline constexpr auto special_num_min = "element/special_num_min";
inline constexpr auto special_spike = "element/special_spike";
inline constexpr auto special_arrow = "element/special_arrow";
inline constexpr auto special_octopus = "element/special_octopus";
inline constexpr auto item1 = "ui/item1";
inline constexpr auto item2 = "ui/item2";
inline constexpr auto item3 = "ui/item3";
inline constexpr auto item4 = "ui/item4";
inline constexpr auto level_start = "ui/level_start";
inline constexpr auto lose = "ui/lose";
inline constexpr auto out_of_bubbles = "ui/out_of_bubbles";
inline constexpr auto win = "ui/win";
// Not a whole path by itself: 2 stars make "ui/star2". Build a string first, since adding a number
// to the bare constant would move the pointer instead of appending a digit.
inline constexpr auto win_star = "ui/star";  // followed by 1, 2 or 3
inline constexpr auto win_end_swim_away = "ui/win_end_swim_away";
inline constexpr auto level_star_fly = "ui/level_star_fly";
inline constexpr auto next_level_show = "ui/next_level_show";
inline constexpr auto text_show = "ui/text_show";
inline constexpr auto loading = "ui/loading";
// A coin flight plays this at each landing icon, for diamonds as well as gold, so one flight can
// sound it up to ten times.
inline constexpr auto collect_coin = "ui/collect_coin";
inline constexpr auto revive = "ui/revive";
inline constexpr auto reward_show = "ui/reward_show";
inline constexpr auto mermaid_amazing = "voice/mermaid_amazing";
inline constexpr auto mermaid_welldone = "voice/mermaid_welldone";
inline constexpr auto mermaid_cry = "voice/mermaid_cry";
inline constexpr auto mermaid_laugh = "voice/mermaid_laugh";
inline constexpr auto mermaid_show = "voice/mermaid_show";
inline constexpr auto mermaid_start_point = "voice/mermaid_start_point";
inline constexpr auto mermaid_launch_skillAndItem = "voice/mermaid_launch_skillAndItem";
// The file name lacks the "left" of the constant.
inline constexpr auto hint5left = "ui/hint5";

}  // namespace SoundConst
