#include "playtest/result_checks.h"

#include <fmt/ranges.h>

#include "board/grid_content.h"
#include "economy/magic_ball_buy_canvas.h"
#include "economy/tool_buy_canvas.h"
#include "framework/screens/set_canvas.h"
#include "hud/battle/tool_dialogs.h"
#include "hud/result/lv_fail_buy_step_canvas.h"
#include "hud/result/lv_fail_canvas.h"
#include "hud/result/lv_win2_canvas.h"
#include "hud/result/quit_battle_canvas.h"
#include "map/goals/armour.h"
#include "map/goals/goal_tip.h"
#include "tutorials/battle_guid_canvas.h"
#include "tutorials/click_guide.h"
#include "tutorials/guid_hand.h"
#include "tutorials/role_guid_panel.h"
#include "tutorials/role_simple_guid_panel.h"

namespace {

// Long enough for whatever the decision of the level sent away to have gone, and for a tip shown at it to play out.
constexpr float kRestTime = 2, kTipTime = 5;

template <typename... Kinds>
bool IsAny(const Object& object) {
  return std::ranges::any_of(object.components(), [](const auto& component) {
    return ((dynamic_cast<const Kinds*>(component.get()) != nullptr) || ...);
  });
}

// The battle's own guides, tips and dialogs, after the screen has been up so long. A panel shows only while something
// under it does: a tip keeps its object up when its bubble has gone.
bool IsOfTheLevel(const Object& object, float secondsUp) {
  if (IsAny<GuidHandEffect, ClickGuideTemplate>(object)) return true;
  const bool showing = std::ranges::any_of(object.children(), [](const auto& child) { return child->ActiveSelf(); });
  if (!showing) return false;
  if (IsAny<MapBattleShowCanvas, ACollectBBShowCanvas>(object)) return secondsUp >= kTipTime;
  return IsAny<RoleSimpleGuidPanel, RoleGuidPanel, BattleGuidCanvas, ToolBuyCanvas, MagicBallBuyCanvas,
               ToolWatchAdsCanvas, QuitBattleCanvas, SetCanvas, Map5BuffCanvas, Map5ArmorCanvas>(object);
}

void CollectLeftOver(const Object& parent, float secondsUp, std::vector<std::string>& found) {
  for (const auto& child : parent.children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (IsOfTheLevel(*child, secondsUp)) found.push_back(child->Path());
    CollectLeftOver(*child, secondsUp, found);
  }
}

// The result screen that is up, if one is; one over another is left over too.
std::string ScreenUp() {
  std::vector<std::string> up;
  if (LvWin2Canvas::InstanceIsActive()) up.emplace_back("the win");
  if (LvFailCanvas::InstanceIsActive()) up.emplace_back("the fail");
  // The same popup offers steps early, while the level is still in play.
  const Ref<UILvGridContent> battle = UILvGridContent::Instance();
  if (LvFailBuyStepCanvas::InstanceIsActive() && battle && battle->HasFinish()) up.emplace_back("the revive");
  return fmt::format("{}", fmt::join(up, " and "));
}

}  // namespace

ResultWatch::ResultWatch(Driver& driver) : driver_(driver) {
  driver_.onStep.push_back([this] { Look(); });
}

ResultWatch::~ResultWatch() { driver_.onStep.pop_back(); }

void ResultWatch::Look() {
  if (!driver_.Running()) return;
  const std::string screen = ScreenUp();
  framesUp_ = screen == std::exchange(screen_, screen) ? framesUp_ + 1 : 0;
  const auto secondsUp = static_cast<float>(framesUp_ * Driver::kStep);
  if (screen.empty() || secondsUp < kRestTime || !found_.empty()) return;
  std::vector<std::string> found;
  if (screen.find(" and ") != screen.npos) found.push_back(screen);
  CollectLeftOver(Scenes::Root(), secondsUp, found);
  if (!found.empty()) found_ = fmt::format("left over {}: {}", screen, fmt::join(found, ", "));
}
