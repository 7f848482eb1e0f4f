/*
 * Shows the goal tips of a battle and the collect announcements, and flies their icons to the
 * counter. The chapter tips share one pair of callbacks in RunState<Tips>, which the routine, the
 * closing of the canvas and a failed load all empty with Take, so whichever comes first runs a
 * callback and the others find nothing. The announcements carry no callbacks and run on two
 * delays, one until they leave and one until they vanish.
 */
#include "map/goals/goal_tip.h"

#include "board/grid_content.h"
#include "data/common_config.h"
#include "framework/core/delay.h"
#include "framework/effects/fades.h"
#include "framework/popups/input_switches.h"
#include "framework/text/language_switches.h"
#include "hud/battle/cell_fly_ani.h"
#include "hud/battle/collect_counter.h"
#include "hud/battle/top_panel.h"
#include "map/await.h"

REGISTER_COMPONENT(MapBattleShowCanvas);
REGISTER_COMPONENT(FinitCollectBBShowCanvas);
REGISTER_COMPONENT(InfinitCollectBBShowCanvas);

namespace {

constexpr float kFadeTime = 0.4f, kReadingTime = 1.25f;
constexpr float kAnnounceTime = 2;

struct Tips {
  std::map<int, Ref<MapBattleShowCanvas>> _map;
  Action mFilishCallBack, mFlyHitCallBack;

  // Take empties the slot before the call, so a callback isn't run again if it closes the canvas
  // itself.
  void RunPending() {
    mFlyHitCallBack.Take()();
    mFilishCallBack.Take()();
  }
};

}  // namespace

void MapBattleShowCanvas::ShowChapterTip(int chapterIndex, std::string _countStr, Action _onfilish, Action _onflyHit) {
  ShowChapterTipSubLoad(chapterIndex, std::to_string(chapterIndex + 1), std::move(_countStr), std::move(_onfilish),
                        std::move(_onflyHit));
}

void MapBattleShowCanvas::ShowChapterTipSubLoad(int _chapterIndex, std::string_view _indexStr, std::string _countStr,
                                                Action _onfilish, Action _onflyHit) {
  Tips& tips = RunState<Tips>();
  // The slot goes by chapter, not by tip name, and is filled again when its canvas has gone.
  Ref<MapBattleShowCanvas>& tip = tips._map[_chapterIndex];
  const std::string path = fmt::format("Prefabs/Canvas/Chapter/MapBattleTip{}", _indexStr);
  if (!tip) tip = Instantiate(LoadTemplate<MapBattleShowCanvas>(path));
  tips.mFilishCallBack = std::move(_onfilish);
  tips.mFlyHitCallBack = std::move(_onflyHit);
  // The callbacks are stored by now, so a tip that can't be loaded still lets the level start.
  if (!tip) return tips.RunPending();
  tip->SetCountStr(std::move(_countStr));
  tip->Show();
}

void MapBattleShowCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("showRoot", showRoot);
  fields("iconImg", iconImg);
  fields("hasFly", hasFly);
  fields("mCountText", mCountText);
  fields("mUIAnimation", mUIAnimation);
  fields("mUIFade", mUIFade);
}

void MapBattleShowCanvas::Show() {
  // Replaces the token that the last flight's landing is bound to, so an icon still in the air
  // can't switch off this new showing.
  showing_.emplace();
  object->SetActive(true);
  ChooseIcon();
  iconImg->object->SetActive(true);
  showRoot->SetActive(true);
  StopAllRoutines();
  StartRoutine(DoPlay());
}

void MapBattleShowCanvas::ChooseIcon() {
  const Ref<LanguageSwitch> languages = object->GetInChildren<LanguageSwitch>();
  if (!languages || CommonConfig::Instance().mLanguageSet != eLanguageSetting::Chinese) return;
  // Replaces iconImg itself, so that Fly later copies the icon the player sees. Without a
  // counterpart the icon stays as it is.
  if (const Ref<Object> chinese = languages->GetMappingObjByChinese(iconImg->object)) iconImg = chinese->Get<Image>();
}

Routine MapBattleShowCanvas::DoPlay() {
  UIEventSystem::EnableInput(false);
  mUIFade->FadeIn(kFadeTime);
  co_await PlayOnce(mUIAnimation, "RC");
  mUIAnimation->Play("XH", true);
  co_await Seconds(kReadingTime);

  // A win's bonus throws keep touch off until the win screen; the tip of chapters five and eight plays during them.
  if (Battle().battleStatus() != BattleStatus::Win) UIEventSystem::EnableInput(true);
  // With a flight, the landing switches the canvas off, and OnDisable then runs the fly callback.
  // Without one, it runs here.
  hasFly ? Fly() : RunState<Tips>().mFlyHitCallBack.Take()();
  mUIFade->FadeOut(kFadeTime);
  co_await PlayOnce(mUIAnimation, "TC");
  // Hides just the inner root: the flying copy hangs under the canvas object, which has to stay on
  // until it lands.
  showRoot->SetActive(false);
  RunState<Tips>().mFilishCallBack.Take()();
}

void MapBattleShowCanvas::Fly() {
  FlyIconToCounter(iconImg, object, {&*showing_, [this] { object->SetActive(false); }});
  iconImg->object->SetActive(false);
}

// The icon may land before the tip has played out, and the level's start must not be lost with it.
void MapBattleShowCanvas::OnDisable() {
  AFloatCanvas::OnDisable();
  // While a scene unloads the callbacks are left alone, as they would act on a battle that is
  // being torn down.
  if (!Scenes::IsUnloading()) RunState<Tips>().RunPending();
}

void FlyIconToCounter(Ref<Image> icon, Ref<Object> canvas, Action onArrive) {
  const Ref<UILvBBCollectShow> counter = Battle().topPanel->mLvBBCollectShow;
  // A copy flies, so the original can be hidden at once and used again by the next showing.
  const Ref<Object> copy = Instantiate(icon->object, canvas);
  copy->SetWorldPosition(icon->object->WorldPosition());
  copy->SetActive(true);
  const auto land = [copy, counter, onArrive] {
    Destroy(copy);
    counter->PlayCollectAni();
    onArrive();
  };
  CommonCellFlyAniUtil::Instance()->PlayFlyAni(copy, counter->iconImg->object->WorldPosition(), {copy, land},
                                               [](auto& set) { set.changeParent = false; });
}

void ACollectBBShowCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("defaultIconSize", defaultIconSize);
  fields("scaleRoot", scaleRoot);
  fields("ani", ani);
  fields("iconImg", iconImg);
  fields("desTxt", desTxt);
}

void ACollectBBShowCanvas::Announce(const Sprite* icon, std::string des, bool hasFly) {
  scaleRoot->SetActive(true);
  object->SetActive(true);
  _hasFly = hasFly;
  iconImg->sprite = icon;
  iconImg->object->SetActive(true);
  desTxt->text = std::move(des);
  ani->Play("taskCollectShow");
  // A timer left from an earlier announcement, for leaving or for vanishing, would otherwise end
  // this one early.
  KillDelay(this);
  const auto leave = [this] { HideRoot(); };
  Delay(this, leave, kAnnounceTime);
}

void ACollectBBShowCanvas::FitIcon() {
  iconImg->SetNativeSize();
  Vec2& size = iconImg->object->size;
  // Scales the longer side to defaultIconSize and keeps the proportions: at a default of 80, a 200
  // by 100 icon becomes 80 by 40. Starting from the native size keeps an earlier icon's scaling
  // out of it.
  size *= defaultIconSize / std::max(size.x, size.y);
}

void ACollectBBShowCanvas::HideRoot() {
  if (_hasFly) {
    Fly();
    iconImg->object->SetActive(false);
  }
  ani->Play("taskCollectHide");
  // After a flight only the inner root goes, since the landing switches off the whole object.
  // Without one nothing else would, so it happens here.
  const auto vanish = [this] { (_hasFly ? scaleRoot : object)->SetActive(false); };
  Delay(this, vanish, kAnnounceTime);
}

void ACollectBBShowCanvas::Fly() {
  FlyIconToCounter(iconImg, object, {this, [this] { object->SetActive(false); }});
}

void FinitCollectBBShowCanvas::Bind(Fields& fields) {
  ACollectBBShowCanvas::Bind(fields);
  fields("countTxt", countTxt);
}

void FinitCollectBBShowCanvas::Show(const Sprite* icon, int needCount, std::string des, bool hasFly) {
  Announce(icon, std::move(des), hasFly);
  // ShowNoCount may have hidden the text on this same canvas.
  countTxt->object->SetActive(true);
  countTxt->text = fmt::format("0/{}", needCount);
}

void FinitCollectBBShowCanvas::ShowNoCount(const Sprite* icon, std::string des, bool hasFly) {
  Announce(icon, std::move(des), hasFly);
  countTxt->object->SetActive(false);
  // Needs the sprite that Announce has set, because the native size comes from it.
  FitIcon();
}

void InfinitCollectBBShowCanvas::Show(const Sprite* icon, std::string des) {
  Announce(icon, std::move(des), true);
  FitIcon();
}
