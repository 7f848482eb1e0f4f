/*
 * Lets a script open popups directly by a short name. The command looks its first word up in a
 * table of openers and hands the chosen one all the words, so an opener's own arguments start at
 * word 1. The openers are plain function pointers, so their lambdas cannot capture anything.
 */
#include "framework/text/language_util.h"
#include "map/gifts/gift_choice.h"
#include "map/goals/goal_tip.h"
#include "map/panels/chapter_tips.h"
#include "platform/host/stand_in_host.h"
#include "platform/identity/addiction_prevention_sys.h"
#include "playtest/commands.h"
#include "tutorials/role_guid_panel.h"

namespace {

using Opener = void (*)(const Words&);

// Popups that want more than a plain Show, and that lie too far into the game to play up to.
const std::map<std::string, Opener> kOpeners{
    {"chapter-end", [](const Words& w) { CommonChapterFinishTip::Show(w.Int(1) - 1, {}); }},
    {"chapter-intro", [](const Words& w) { CommonChapterDescriptionTip::Instance()->ShowDes("map_Desc" + w.Text(1)); }},
    {"clue", [](const Words& w) { Chapter3ClueTip::Instance()->ShowClue(w.Int(1), {}); }},
    {"goal-tip", [](const Words& w) { MapBattleShowCanvas::ShowChapterTipSubLoad(0, w.Text(1), w.Rest(2)); }},
    {"collect",
     [](const Words& w) {
       FinitCollectBBShowCanvas::Instance()->Show(Sprite::Load(w.Text(1)), 30, Tr(w.Text(2)), false);
     }},
    {"collect-all",
     [](const Words& w) { InfinitCollectBBShowCanvas::Instance()->Show(Sprite::Load(w.Text(1)), Tr(w.Text(2))); }},
    {"gift-choice", [](const Words&) { Map8GiftCanvas::Instance()->ShowGift({}); }},
    {"identity-page", [](const Words& w) { AddictionPreventionSys::Instance()->ShowCanvas(w.Int(1)); }},
    {"host-sheet", [](const Words& w) { StandInSheet::Open(w.Text(1), "", {}); }},
    {"talk",
     [](const Words& w) { RoleGuidPanel::Play(TalkData::Instance()->GetTalk(w.Int(1))->Speaker(), {w.Int(1)}); }},
};

// Chapters count from 1 in a script and from 0 in the call: "chapter-end 3" passes 2. "goal-tip
// 4_0 30" passes "4_0" and "30", and "talk 12" looks up the speaker of talk 12 before playing it.
const Command kShow("show WHAT [ARGUMENTS]", "opens a popup as the game would: chapter-end 3, goal-tip 4_0 30, talk 12",
                    [](Driver&, const Words& words) {
                      const auto opener = kOpeners.find(words.Text(0));
                      if (opener == kOpeners.end()) throw PlayFailure("there is no such popup");
                      opener->second(words);
                    });

}  // namespace
