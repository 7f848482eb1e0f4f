/*
 * Gives level buttons their looks, opens the panel for a pressed one and plays what a win adds. A
 * look sets the lock flag together with the animation, and OnClick obeys that flag. For normal
 * levels, FinishLv compares the stars on show with those in the save, flies in the missing ones
 * and passes the completion on to DoFinishLv, where subclasses add their own steps. Special levels
 * run their unlocking and closing as routines that call the completion after a last pause.
 */
#include "map/buttons/level_buttons.h"

#include "data/archive.h"
#include "data/chapters_config.h"
#include "data/sound_const.h"
#include "framework/effects/animated_buttons.h"
#include "framework/popups/input_switches.h"
#include "framework/sound/sound_manager.h"
#include "hud/prelevel/platform_logic.h"
#include "hud/prelevel/start_panels.h"
#include "map/await.h"
#include "map/screen/flights.h"
#include "map/screen/map_canvas.h"

REGISTER_COMPONENT(MapLvBtt);
REGISTER_COMPONENT(MapSpecialLvBtt);

namespace {
constexpr float kStarInterval = 0.15f, kAfterStars = 0.4f;
constexpr float kBeforeSpecialUnlock = 0.5f, kAfterSpecialChange = 0.3f;
constexpr float kLabelSide = 110;
}  // namespace

void OpenPreLevelPanel(int lv, bool isSpecial) {
  const auto run = GameRunTimeData::Instance();
  // Neither panel is passed the level, so the choice is stored before one is shown.
  run->currentLv = lv;
  run->isSpecialLv = isSpecial;
  if (isSpecial) {
    UIBoosterSpecailCanvas::Instance()->Show();
  } else {
    PlatformLogic::LevelStartPanelShow({});
  }
}

bool IsClosedObstacleLv(int lv) {
  const ChapterSetting* chapter = ChaptersConfig::Instance().GetChapterByLv(lv);
  // A level outside every chapter has no setting and counts as not closed.
  return chapter && std::ranges::count(chapter->obLvs, lv) > 0 && !LvDao::HasUnLock(lv, false);
}

void AMapLvBtt::Bind(Fields& fields) {
  fields("lv", lv);
  fields("skAni", skAni);
  fields("comAni", comAni);
  fields("lvTxt", lvTxt);
}

void AMapLvBtt::Start() { comAni->onClickEvent.Add(this, &AMapLvBtt::OnClick); }

void AMapLvBtt::OnClick() {
  if (!_locked && !MapCanvas::Instance()->IsShowing()) ShowBeginLvCanvase();
}

void AMapLvBtt::ResetLvTextPos() {
  const Ref<Object> label = object->Find("lvTxt");
  label->anchorMin = label->anchorMax = Vec2(0.5f);
  label->size = Vec2(kLabelSide);
  label->position = Vec2(0);
}

void AMapLvBtt::PlayUnlockEffect() {
  PlaySound(SoundConst::next_level_show);
  LvBttUnLockEffectPool::instance()->PlayEffect(skAni->object->WorldPosition());
}

int MapLvBtt::SavedStars() const {
  const LvEntity* record = LvDao::GetLvData(lv, false);
  return record ? record->star : 0;
}

// A count of 2 plays "JS_XH2", and 0 plays plain "JS_XH".
void MapLvBtt::LoopStars(int count) { skAni->Play(count > 0 ? "JS_XH" + std::to_string(count) : "JS_XH", true); }

void MapLvBtt::ShowStars(int count) {
  _nowStarCount = count;
  LoopStars(count);
  // With no stars the skin is left as it was, so a button that needs a certain skin at 0 stars
  // must set it itself.
  if (count > 0) ComlepeteAllChangeSkin();
}

void MapLvBtt::FinishedShow(int starCount) {
  _locked = false;
  // Any negative count, such as kSavedStars, reads the save; 0 is taken literally.
  ShowStars(starCount < 0 ? SavedStars() : starCount);
}

void MapLvBtt::LatestLvShow() {
  _locked = false;
  ShowStars(0);
}

void MapLvBtt::UnFinishedShow() {
  _locked = true;
  _nowStarCount = 0;
  skAni->Play("WJS_XH", true);
}

void MapLvBtt::UnLockShow(Action onFinish) {
  // The button takes presses from here on, before "RC" has ended. The completion waits for the
  // clip and runs after the star loop has started.
  _locked = false;
  _nowStarCount = 0;
  PlayUnlockEffect();
  const auto onOpen = [this, onFinish] {
    LoopStars(0);
    onFinish();
  };
  skAni->Play("RC", false, {this, onOpen});
}

void MapLvBtt::FinishLv(Action onFinish) {
  const int stars = SavedStars();
  // With 1 star on show and 3 saved, stars 2 and 3 fly in. If nothing is missing, the look is
  // refreshed and DoFinishLv follows at once.
  if (_nowStarCount < stars) {
    StartRoutine(FlyingStars(stars, std::move(onFinish)));
  } else {
    ShowStars(stars);
    DoFinishLv(std::move(onFinish));
  }
}

Routine MapLvBtt::FlyingStars(int count, Action onFinish) {
  UIEventSystem::EnableInput(false);
  const Tracked flight;
  int outstanding = 0;
  // Landings change a local of this routine by reference, so the routine must not end while a star
  // is in the air.
  const auto land = [this, &outstanding](int star) {
    --outstanding;
    LoopStars(star);
  };
  for (int star = _nowStarCount + 1; star <= count; ++star) {
    ++outstanding;
    MapFinishLvStarUtil::instance()->PlayStar(skAni->object->WorldPosition(), star, {&flight, land});
    co_await Seconds(kStarInterval);
  }
  co_await NextFrame();
  co_await Seconds(kAfterStars);
  _nowStarCount = count;
  // The pauses above are fixed and may be shorter than a flight, so the count decides when the
  // last star is down.
  co_await Until([&] { return outstanding == 0; });

  ComlepeteAllChangeSkin();
  // Input is back on before DoFinishLv, so an override that needs it off has to switch it off
  // itself.
  UIEventSystem::EnableInput(true);
  DoFinishLv(std::move(onFinish));
}

void MapSpecialLvBtt::Bind(Fields& fields) {
  AMapLvBtt::Bind(fields);
  fields("bgEffect", bgEffect);
  fields("_afterLv", _afterLv);
}

void MapSpecialLvBtt::OnCreate() {
  AMapLvBtt::OnCreate();
  // The base call fills in the label first; special buttons then keep it hidden.
  lvTxt->object->SetActive(false);
}

void MapSpecialLvBtt::Look(std::string_view animation, bool open) {
  skAni->Play(animation, true);
  _locked = !open;
  bgEffect->SetActive(open);
}

void MapSpecialLvBtt::UnLockShow(Action onFinish) { StartRoutine(Then(Unlocking(), std::move(onFinish))); }

Routine MapSpecialLvBtt::Unlocking() {
  co_await Seconds(kBeforeSpecialUnlock);
  PlayUnlockEffect();
  _locked = false;
  co_await PlayOnce(skAni, "RC");
  // Replaces the finished "RC" clip with the open loop and turns on bgEffect, which the steps
  // above leave alone.
  LatestLvShow();
  co_await Seconds(kAfterSpecialChange);
}

void MapSpecialLvBtt::FinishLv(Action onFinish) { StartRoutine(Then(Closing(), std::move(onFinish))); }

Routine MapSpecialLvBtt::Closing() {
  // Locked before the clip starts, so that a press during "TC" cannot open the level again.
  _locked = true;
  co_await PlayOnce(skAni, "TC");
  FinishedShow(kSavedStars);
  co_await Seconds(kAfterSpecialChange);
}
