/*
 * Applies the battle boosters: one turns on the shooter's second ready position, the other three
 * swap a special ball in for the one about to be shot. A booster that cannot be applied returns
 * false before any click is reported.
 */
#include "elements/boosters/boosters.h"

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/sound_const.h"
#include "elements/designs/booster_designs.h"
#include "framework/sound/sound_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"

namespace {

using KvFBLogManager::ToolType;

void ReportClick(const UILvGridContent& battle, ToolType type) {
  KvFBLogManager::ToolClick(battle.CurrentLv(), battle.IsSpecailLv(), type);
}

template <class BallDesign>
bool LoadBall(ARuntimeLvTool& tool, ToolType type) {
  UILvCellSpawn& shooter = *tool.gridContent->cellSpawn;
  shooter.ReadyToUseMagicBallOrTool();
  if (!shooter.CanUseMBOrTool()) return false;
  shooter.ReplaceShootBall(LvCellConfig::Instance().GetCell<BallDesign>(), &tool);
  ReportClick(*tool.gridContent, type);
  return true;
}

}  // namespace

// The tool keeps a bare pointer to this design, so the design must outlive it. The grid is not set
// here and must be filled in before Execute, which dereferences it.
std::unique_ptr<ARuntimeLvTool> ALvToolDesign::CreateRuntimeTool() const {
  std::unique_ptr<ARuntimeLvTool> tool = DoCreateRuntimeTool();
  tool->design = this;
  return tool;
}

bool RtTowReadyCellTool::Execute() {
  // A second use in the same battle ends here and is not paid for.
  if (gridContent->cellSpawn->enableReadyPos2()) return false;
  gridContent->cellSpawn->enableReadyPos2(true);
  PlaySound(SoundConst::item1);
  ReportClick(*gridContent, ToolType::Tool1);
  return true;
}

bool RtAllColorTool::Execute() { return LoadBall<AllColorPrimitCellDesign>(*this, ToolType::Tool2); }
bool RtFourthTool::Execute() { return LoadBall<FourthToolCellDesign>(*this, ToolType::Tool3); }
bool RtNineBombTool::Execute() { return LoadBall<NineRowBombCellDesign>(*this, ToolType::Tool4); }
