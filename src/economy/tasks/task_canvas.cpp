/*
 * Fills the daily task panel from the archived tasks and turns a tap on a row into a claimed
 * reward or a jump to a level. TaskCanvas gives each row its index and its task and the row draws
 * itself; a tap later reads the archive again through that index. Refresh runs on every show and,
 * while the panel is enabled, whenever the task data raises its refresh event. The guide flag has
 * to be set before Show and lasts until the panel is disabled.
 */
#include "economy/tasks/task_canvas.h"

#include "data/archive.h"
#include "data/chapters_config.h"
#include "data/common_config.h"
#include "data/task_config.h"
#include "economy/common_gift_panel.h"
#include "economy/packs/pack_goods.h"
#include "economy/tasks/task_listener.h"
#include "framework/text/language_util.h"
#include "map/buttons/level_buttons.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"
#include "tutorials/click_guide.h"
#include "tutorials/guid_hand.h"
#include "tutorials/role_simple_guid_panel.h"

REGISTER_COMPONENT(TaskItem);
REGISTER_COMPONENT(TaskCanvas);

namespace {

constexpr int kHandOrder = 100;

}  // namespace

// The check on needCount also protects the division in ShowProgress, and needIndex must lie
// between 0 and kTasksPerDay - 1 because the designs are asked for text and icon by it.
const ABaseTaskDesign* DesignOf(const TaskDomain& task) {
  const ABaseTaskDesign* design = TaskConfig::Instance().GetTaskByName(task.taskName);
  if (design && task.needIndex >= 0 && task.needIndex < kTasksPerDay && task.needCount > 0) return design;
  Log::Warning("the stored task \"{}\" does not fit the catalogue", task.taskName);
  return nullptr;
}

void TaskItem::Bind(Fields& fields) {
  fields("icon", icon);
  fields("countTxt", countTxt);
  fields("desTxt", desTxt);
  fields("bar", bar);
  fields("fullBarWidth", fullBarWidth);
  fields("finishTip", finishTip);
  fields("mGoToPlayBtn", mGoToPlayBtn);
  fields("taskRoot", taskRoot);
  fields("maskRoot", maskRoot);
  fields("rootAni", rootAni);
  fields("NormalIconRoot", NormalIconRoot);
  fields("ComboIconRoot", ComboIconRoot);
  fields("gifts", gifts);
}

void TaskItem::Show(const TaskDomain& task) {
  const ABaseTaskDesign* design = DesignOf(task);
  // Refresh has already switched the row on, so a task without a usable design has to switch it
  // off again here.
  object->SetActive(design != nullptr);
  if (!design) return;
  ShowProgress(task);
  // Slots past the end of the gift list are switched off: a single gift leaves only slot 0
  // visible. Gifts beyond the last slot are not drawn.
  for (std::size_t i = 0; i < gifts.size(); ++i) {
    gifts[i]->object->SetActive(i < task.gift.list.size());
    if (i < task.gift.list.size()) gifts[i]->Show(task.gift.list[i]);
  }
  const bool combo = design->name == "maxComboCount";
  ComboIconRoot->SetActive(combo);
  NormalIconRoot->SetActive(!combo);
  // The row index serves as the need index here. CreateTasks stores the two as equal, so the order
  // of the tasks must not change.
  icon->sprite = design->GetIconbyLanguage(index);
  desTxt->Convert(design->GetDescription(index));
}

void TaskItem::ShowProgress(const TaskDomain& task) {
  const bool finished = task.count >= task.needCount, claimed = finished && task.hasReceiveGift;
  // The count is capped before it is drawn: 12 of 10 reads as 10/10 with a full bar, while 5 of 10
  // at a width of 518 gives 259.
  const int count = std::min(task.count, task.needCount);
  countTxt->text = fmt::format("{}/{}", count, task.needCount);
  bar->size.x = fullBarWidth * Clamp01(static_cast<float>(count) / static_cast<float>(task.needCount));
  taskRoot->SetActive(!claimed);
  maskRoot->SetActive(claimed);
  mGoToPlayBtn->SetActive(!finished);
  finishTip->SetActive(CanClaim(task));
  rootAni->SetEnabled(CanClaim(task));
  rootAni->object->ResetPose();
  if (CanClaim(task)) rootAni->Play("jump");
}

void TaskItem::OnClickEvent() {
  const auto& tasks = ArchiveData::Data().task.tasks;
  // The list can be shorter than the panel or replaced since the last draw, so the index and the
  // claim are both checked at the moment of the tap.
  if (index < std::ssize(tasks) && CanClaim(tasks[index])) return Claim(tasks[index]);
  TaskCanvas::Instance()->Hide();
  GoToNextLevel();
}

// The reference points into the archive's own list. The gift is received first, so that the redraw
// through the same reference sees the new state.
void TaskItem::Claim(const TaskDomain& task) {
  TaskDao::ReceiveGift(index);
  Show(task);
  for (const GiftDomain& gift : task.gift.list) {
    if (const int slot = ToolSlot(gift.type)) KvTarvoLogManager::EToolBuyGet(KvTarvoLogManager::kMission, slot);
  }
  // The callback holds the one-based row number by value, so row 0 is logged as "1" and the
  // callback needs nothing from this object.
  CommonGiftPanel::Instance()->ShowGift(
      task.gift, IsChannel(eSDKType::Tarvo), true, {},
      Unowned{[row = index + 1](bool) { KvFBLogManager::GetTaskReward(std::to_string(row)); }});
}

// With a current level of 21 the passed one is 20. An unplayed special level after 20 comes first;
// otherwise 21 opens, or 20 again if it counts as a closed obstacle level, and never more than the
// last level.
void TaskItem::GoToNextLevel() const {
  const ChaptersConfig& chapters = ChaptersConfig::Instance();
  const int furthest = LvDao::GetCurrentLv(), passed = furthest - 1;
  const std::optional<int> special = chapters.IsSpecialAfterLv(passed);
  if (special && !LvDao::HashPlaySpecialLv(*special)) return OpenPreLevelPanel(*special, true);
  if (mIsGuideLevel) RoleSimpleGuidPanel::Instance()->StartShow(Tr("guide_sptalk_2"), false);
  OpenPreLevelPanel(std::min(chapters.GetLastLv(), IsClosedObstacleLv(passed) ? passed : furthest), false);
}

void TaskCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("items", items);
  fields("timeTxt", timeTxt);
  fields("mClickGuideTemplate", mClickGuideTemplate);
}

void TaskCanvas::Show() {
  AFloatCanvas::Show();
  mClickGuideTemplate->object->SetActive(false);
  // The check on hand_ keeps a repeated Show from adding a second hand while the first still
  // points.
  if (mIsGuide && !hand_) {
    hand_ = GuidHandEffect::PointAt(items[0]->object, false);
    hand_->SetHandLayer(Layer::FrontUI, kHandOrder);
    mClickGuideTemplate->GuideTaskClick(items[0]);
  }
  KvFBLogManager::MirtaPostCustomEvent("taskPage");
  Refresh();
}

void TaskCanvas::Refresh() {
  const auto& tasks = ArchiveData::Data().task.tasks;
  for (int i = 0; i < std::ssize(items); ++i) {
    // The index must be set before Show, which picks the icon and the description by it.
    items[i]->index = i;
    items[i]->object->SetActive(i < std::ssize(tasks));
    if (i < std::ssize(tasks)) items[i]->Show(tasks[i]);
  }
}

void TaskCanvas::OnEnable() {
  AFloatCanvas::OnEnable();
  TaskDao::onRefreshDataEvent().Add(this, &TaskCanvas::Refresh);
}

void TaskCanvas::OnDisable() {
  TaskDao::onRefreshDataEvent().Remove(this);
  // hand_ is emptied as the hand is released, so a later guide can create a new one. While scenes
  // unload, the release is skipped.
  if (hand_ && !Scenes::IsUnloading()) std::exchange(hand_, nullptr)->CommonSpineEffect::Release();
  mIsGuide = false;
  AFloatCanvas::OnDisable();
}

void TaskCanvas::Update() {
  // The row moves while the panel opens.
  if (hand_) hand_->object->SetWorldPosition(items[0]->object->WorldPosition());
  const Deadline& next = TaskListener::Instance()->nextRefreshTime();
  // After the deadline has passed the last text stays until TaskListener sets the next deadline.
  if (!next.Passed()) timeTxt->text = next.HoursText();
}
