/*
 * Runs the booster buttons: what each one shows and what a tap on it spends. A button works out
 * its look from the lock, the tutorial, the free uses and the bag count, and refreshes when its
 * tool's count changes. A tap goes to the panel, which checks the same sources in the same order,
 * executes the runtime tool and charges for it only if Execute returned true. Icon animations are
 * queued on the button's object, so one waits for another.
 */
#include "hud/battle/tool_panel.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "data/lv_cell_config.h"
#include "economy/tool_buy_canvas.h"
#include "elements/boosters/boosters.h"
#include "framework/core/simple_queue.h"
#include "framework/text/language_util.h"
#include "hud/battle/tool_dialogs.h"
#include "hud/battle/top_panel.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"
#include "tutorials/click_guide.h"

REGISTER_COMPONENT(UILvToolBtt);
REGISTER_COMPONENT(UILvToolPanel);

namespace {
constexpr float kTipAboveButton = 90;
}

UILvToolBtt::UILvToolBtt() = default;
UILvToolBtt::~UILvToolBtt() = default;

void UILvToolBtt::Bind(Fields& fields) {
  fields("slot", slot);
  fields("countTxt", countTxt);
  fields("mCoreIcon", mCoreIcon);
  fields("mIconAni", mIconAni);
  fields("addIcon", addIcon);
  fields("mBackItemNumber", mBackItemNumber);
  fields("mSpBack", mSpBack);
  fields("infinitIcon", infinitIcon);
  fields("freeUseIcon", freeUseIcon);
  fields("mLockIcon", mLockIcon);
  fields("mIsLocked", mIsLocked);
}

const ALvToolDesign* UILvToolBtt::toolDesign() const { return LvCellConfig::Instance().GetToolByIndex(slot); }

// Made at the first call and kept by the button, so later taps work on the same runtime tool. The
// grid and the button are set before the tool is handed out.
ARuntimeLvTool& UILvToolBtt::rtTool() {
  if (!_rtTool) {
    _rtTool = toolDesign()->CreateRuntimeTool();
    _rtTool->gridContent = &Battle();
    _rtTool->uiBtt = this;
  }
  return *_rtTool;
}

// Slots count from 1, so slot 1 reads entry 0.
int UILvToolBtt::GuideLevel() const { return CommonConfig::Instance().toolGuidSet.guidLvs.at(slot - 1); }

bool UILvToolBtt::inGuid() const {
  const int furthest = ArchiveData::Data().currentLv;
  // Replaying the guide level counts too: with guide level 12 and a furthest level of 30, level 12
  // still gives true. A furthest level of 5 does not, though one below 1 does.
  return !Battle().IsSpecailLv() && Battle().CurrentLv() == GuideLevel() && (furthest >= GuideLevel() || furthest < 1);
}

void UILvToolBtt::SetFreeUseCount(int count) {
  _freeUseCount = count;
  Refresh();
}

void UILvToolBtt::OnEnable() {
  ToolDao::onToolChangeEvent().Add(this, &UILvToolBtt::OnToolChange);
  // Makes the Refresh below set the icon outright, with no entrance or exit animation.
  mState = State::Unshown;
  Refresh();
}

void UILvToolBtt::OnDisable() { ToolDao::onToolChangeEvent().Remove(this); }

void UILvToolBtt::OnToolChange(const std::string& toolName) {
  if (toolName == toolDesign()->name) Refresh();
}

void UILvToolBtt::Refresh() {
  const int count = ToolDao::GetToolCountByName(toolDesign()->name);
  // Lock comes before tutorial, tutorial before free uses, and those before the bag, so exactly
  // one of the four holds. With 2 free uses and 5 in the bag, the button shows the free look and
  // not the count.
  const bool open = !mIsLocked, taught = open && inGuid(), free = open && !taught && _freeUseCount > 0;
  const bool fromBag = open && !taught && !free;
  mLockIcon->SetActive(!open);
  infinitIcon->SetActive(taught);
  freeUseIcon->SetActive(free);
  mSpBack->SetActive(taught || free);
  mBackItemNumber->SetActive(fromBag && count > 0);
  addIcon->SetActive(fromBag && count <= 0);
  countTxt->text = fmt::format("x{}", count);

  const State state = taught || free || (fromBag && count > 0) ? State::Stocked : State::Empty;
  const State before = std::exchange(mState, state);
  // When the stock runs out the icon is left on, so that the exit animation started below can be
  // seen.
  if (state == State::Stocked || before == State::Unshown) mIconAni->SetActive(state == State::Stocked);
  if (before == State::Empty && state == State::Stocked) PlayRCAnimation();
  if (before == State::Stocked && state == State::Empty) PlayTCAnimation();
}

void UILvToolBtt::QueueAnimation(const char* name) {
  const auto queue = SimpleQueueMono::Pack(object);
  queue->Add([icon = mCoreIcon, name](bool first) {
    if (first) icon->Play(name);
    // A disabled icon counts as done too, or a clip that cannot run would hold up the queue.
    return !icon->IsPlaying() || !icon->ActiveAndEnabled();
  });
  queue->Play(false);
}

void UILvToolBtt::PlayRCAnimation() {
  QueueAnimation("RC");
  PlayXHAnimation();
}

void UILvToolBtt::PlayXHAnimation() {
  const auto queue = SimpleQueueMono::Pack(object);
  queue->Add([icon = mCoreIcon](bool) {
    icon->Play("XH", true);
    // Done at once, because a looping clip never ends and would block whatever is queued after it.
    return true;
  });
  queue->Play(false);
}

void UILvToolBtt::OnPointerClick(const PointerEvent&) {
  KvTarvoLogManager::EToolBuyClick(toolDesign());
  onClick(*this);
}

void UILvToolPanel::Bind(Fields& fields) {
  fields("bttRoot", bttRoot);
  fields("showPos", showPos);
  fields("hidePos", hidePos);
  fields("mLevelNumberRoot", mLevelNumberRoot);
  fields("mLevelNumber", mLevelNumber);
  fields("btts", btts);
  fields("mGuideTemplate", mGuideTemplate);
  fields("mToolTips", mToolTips);
}

void UILvToolPanel::OnCreate() {
  for (int i = 0; i < std::ssize(btts); ++i) {
    btts[i]->onClick = {this, &UILvToolPanel::OnBttClick};
    // Counts from 0, unlike slot.
    btts[i]->index = i;
  }
}

void UILvToolPanel::Init() {
  mGuideTemplate->object->SetActive(false);
  mLevelNumberRoot->SetActive(IsChannel(eSDKType::Mirta));
  mLevelNumber->text = Tr(Battle().IsSpecailLv() ? "map_enter_splevel" : "map_enter_level", Battle().CurrentLv());
}

void UILvToolPanel::Show(bool value) { SlidePanel(object, value, showPos, hidePos); }

Ref<UILvToolBtt> UILvToolPanel::GetToolByIndex(int index) const {
  // Matches the design's own index, which need not be the button's place in the list.
  const auto found = std::ranges::find_if(btts, [index](const auto& btt) { return btt->toolDesign()->index == index; });
  return found == btts.end() ? nullptr : *found;
}

// Goes by place in the list, and runs the booster without touching the bag or the free uses.
bool UILvToolPanel::GetTool3() { return btts.at(2)->rtTool().Execute(); }

void UILvToolPanel::OnBttClick(UILvToolBtt& btt) {
  if (Battle().HasFinish()) return;
  if (btt.isLock()) return ShowLockedTip(btt);
  if (btt.inGuid()) return UseInTutorial(btt);
  if (btt.freeUseCount() <= 0) return UseFromBag(btt);
  if (!btt.rtTool().Execute()) return;
  // Reached only after a successful Execute, so a refused booster costs nothing. Setting the count
  // also refreshes the button, which falls back to the bag's look after the last free use.
  btt.SetFreeUseCount(btt.freeUseCount() - 1);
  TriggerUse(btt);
}

void UILvToolPanel::ShowLockedTip(const UILvToolBtt& btt) {
  // On other channels a tap on a locked button ends here without a tip.
  if (!IsChannel(eSDKType::Mirta)) return;
  mToolTips->Show(btt.object->WorldPosition() + Vec2(0, kTipAboveButton),
                  Tr("battle_tips_toolunlock", btt.GuideLevel()));
}

// Takes nothing from the bag or the free uses: during the tutorial the booster can be used without
// limit.
void UILvToolPanel::UseInTutorial(UILvToolBtt& btt) {
  if (!btt.rtTool().Execute()) return;
  btt.PlayUsedAnimation();
  btt.PlayXHAnimation();
  TriggerUse(btt);
  // A booster that makes a ball makes one for every shot from here on.
  if (mGuideToolBt || btt.toolDesign()->index == 1) return;
  // Once this is set, the check above returns early, which keeps OnFinishShoot from being added
  // again by further uses.
  mGuideToolBt = &btt;
  Battle().shootHandler->onFinishShootEvent.Add(this, &UILvToolPanel::OnFinishShoot);
}

void UILvToolPanel::UseFromBag(UILvToolBtt& btt) {
  const ALvToolDesign* design = btt.toolDesign();
  // An empty bag turns the tap into an offer to buy, and nothing is executed.
  if (ToolDao::GetToolCountByName(design->name) <= 0) return ToolBuyCanvas::Instance()->Show(design);
  if (!btt.rtTool().Execute()) return;
  btt.PlayUsedAnimation();
  btt.PlayXHAnimation();
  // Taken only once the booster has worked, and saved straight away, so the use is on record
  // however the battle ends.
  ToolDao::AddTool(design->name, -1);
  ToolDao::Save();
  TriggerUse(btt);
  KvFBLogManager::ToolUseMirta(Battle().CurrentLv(), Battle().IsSpecailLv(),
                               static_cast<KvFBLogManager::eItemType>(design->index));
  KvTarvoLogManager::EToolsUsed(design->index);
}
