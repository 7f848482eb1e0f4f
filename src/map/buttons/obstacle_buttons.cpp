/*
 * Stands obstacles on level buttons and takes them down when their goal is met. The template runs
 * the button's own look first and then lets ShowObstacle draw the obstacle open or closed. After a
 * win, DoFinishLv either breaks the chapter 3 clue open or sends blue balls to the next chapter 7
 * obstacle, which breaks if enough were collected. Whether an obstacle stands is read from its
 * active objects, so ShowObstacle changes state as well as looks.
 */
#include "map/buttons/obstacle_buttons.h"

#include "data/archive.h"
#include "data/lv_cell_config.h"
#include "framework/popups/input_switches.h"
#include "map/await.h"
#include "map/goals/chapter_daos.h"
#include "map/panels/chapter_panel.h"
#include "map/screen/fish_guide.h"
#include "map/screen/flights.h"
#include "map/screen/map_canvas.h"

REGISTER_COMPONENT(Chapter3ObLvBtt);
REGISTER_COMPONENT(Map7NormalLvBtt);
REGISTER_COMPONENT(Chapter7ObLvBtt);

namespace {

constexpr auto kStanding = "XH0_1_2_3_4", kBreaking = "TC_1_2_4";
constexpr float kPopTime = 0.3f;

constexpr int kFirstBlueLv = 141;
constexpr int kBallCount = 5;
constexpr float kBallInterval = 0.1f, kAfterBalls = 0.5f;

Ref<Chapter7ObLvBtt> NextStandingObstacle(Ref<AMapLvBtt> from) {
  const std::vector<Ref<AMapLvBtt>>& btts = from->chapterPanel->lvBtts();
  // The search starts at the button itself, so an obstacle that still stands receives its own
  // balls. Earlier obstacles are not considered, and the result is null if none stands from here
  // on.
  for (auto btt = std::ranges::find(btts, from); btt != btts.end(); ++btt) {
    if (const auto obstacle = btt->As<Chapter7ObLvBtt>(); obstacle && obstacle->IsLocked()) return obstacle;
  }
  return nullptr;
}

void ThrowBlueBall(Vec2 from, Ref<Object> target, Action onArrive) {
  const Ref<MapFlyBB> ball = MapFlyBBPool::instance()->TakeAt(MapCanvas::Instance()->bbFlyCanvas, from);
  ball->SetIcon(LvCellConfig::Instance().GetPrimitByColorType(CellColorType::Blue)->icon, 1);
  // The steps chain through completions: show, fly, then hide and report. They run after this
  // function has returned, hence the captures by copy. Arrival is reported without waiting for the
  // hiding to end.
  const auto land = [ball, onArrive] {
    ball->Hide({});
    onArrive();
  };
  const auto fly = [=] {
    // The target's position is read when the flight starts, not when the ball is taken from the
    // pool.
    MapBBFlyAniUtil::Instance()->PlayFlyAni(ball->object, target->WorldPosition(), {ball, land});
  };
  ball->Show({target, fly});
}

}  // namespace

template <class Button>
void AObstacleLvBtt<Button>::Bind(Fields& fields) {
  Button::Bind(fields);
  fields("guidCanvas", guidCanvas);
}

template <class Button>
void AObstacleLvBtt<Button>::OnCreate() {
  Button::OnCreate();
  // The note is optional: a button without a guidCanvas skips it here and in OpenGuid.
  if (guidCanvas) guidCanvas->Prepare(this->CanUnLock());
}

template <class Button>
void AObstacleLvBtt<Button>::OpenGuid() {
  if (guidCanvas) guidCanvas->ShowIfHidden();
}

template <class Button>
void AObstacleLvBtt<Button>::FinishedShow(int starCount) {
  Button::FinishedShow(starCount);
  // A won level stays closed only while it is the last one won. For lv 150 that means the save
  // stands at 151 and the goal is unmet; at 152 the obstacle is gone without a look at the goal.
  ShowObstacle(LvDao::GetCurrentLv() == this->lv + 1 && !this->CanUnLock());
}

template <class Button>
void AObstacleLvBtt<Button>::LatestLvShow() {
  Button::LatestLvShow();
  ShowObstacle(true);
  OpenGuid();
}

template <class Button>
void AObstacleLvBtt<Button>::UnFinishedShow() {
  Button::UnFinishedShow();
  ShowObstacle(true);
}

template <class Button>
void AObstacleLvBtt<Button>::UnLockShow(Action onFinish) {
  Button::UnLockShow(std::move(onFinish));
  ShowObstacle(true);
  OpenGuid();
}

// The template's bodies live in this source file, so each base used elsewhere needs its
// instantiation here, or its buttons will not link.
template class AObstacleLvBtt<MapLvBtt>;
template class AObstacleLvBtt<AChaper7LvBtt>;

void Chapter3ObLvBtt::Bind(Fields& fields) {
  AObstacleLvBtt::Bind(fields);
  fields("clueOpen", clueOpen);
  fields("clueAni", clueAni);
}

// The save has to be past this level first, so a combo alone does not open a level that is not yet
// won.
bool Chapter3ObLvBtt::CanUnLock() const { return lv < LvDao::GetCurrentLv() && Chapter3Dao::HasCombo(lv); }

void Chapter3ObLvBtt::ShowObstacle(bool closed) {
  clueOpen->object->SetActive(!closed);
  closed ? ShowLooping(clueAni, kStanding) : clueAni->object->SetActive(false);
}

void Chapter3ObLvBtt::DoFinishLv(Action onFinish) {
  // An active clueOpen means that the clue is already out, so a replay does not break the
  // barricade twice.
  if (clueOpen->object->ActiveSelf() || !CanUnLock()) return onFinish();
  StartRoutine(Then(OpeningClue(), std::move(onFinish)));
}

Routine Chapter3ObLvBtt::OpeningClue() {
  clueAni->object->SetActive(true);
  co_await PlayOnce(clueAni, kBreaking);
  ShowObstacle(false);
  // ShowObstacle has just switched the clue on at full size. It is made invisible before the
  // routine next yields, and the tweens then pop it in. The completion does not wait for them.
  clueOpen->color.a = 0;
  clueOpen->object->scale = Vec2(0);
  TweenFade(clueOpen, 1, kPopTime);
  TweenScale(clueOpen->object, 1, kPopTime);
}

void AChaper7LvBtt::DoFinishLv(Action onFinish) { StartRoutine(Then(DoFlyBB(), std::move(onFinish))); }

Routine AChaper7LvBtt::DoFlyBB() {
  const Ref<Chapter7ObLvBtt> obstacle = NextStandingObstacle(this);
  // With no obstacle left the routine ends at once, and Then still calls the completion.
  if (!obstacle) co_return;
  const Tracked flight;
  int arrived = 0;
  for (int i = 0; i < kBallCount; ++i) {
    ThrowBlueBall(object->WorldPosition(), obstacle->needRoot, {&flight, [&arrived] { ++arrived; }});
    co_await Seconds(kBallInterval);
  }
  // Arrivals write to a local of this routine, so it stays until all five balls have reported.
  co_await Until([&] { return arrived == kBallCount; });
  co_await Seconds(kAfterBalls);
}

void Chapter7ObLvBtt::Bind(Fields& fields) {
  AObstacleLvBtt::Bind(fields);
  fields("needCount", needCount);
  fields("obSkAni", obSkAni);
  fields("needRoot", needRoot);
  fields("needShowTxt", needShowTxt);
}

int Chapter7ObLvBtt::GetNowTotalCount() const {
  int total = 0;
  // Counts won levels up to this button only, so later wins do not alter its total. With lv 150
  // and the save at 146, levels 141 to 145 are added; with the save at 141 the loop does not run
  // and the total is 0.
  for (int level = kFirstBlueLv; level <= std::min(lv, LvDao::GetCurrentLv() - 1); ++level) {
    total += Chapter7Dao::GetBlueBBCount(level);
  }
  return total;
}

void Chapter7ObLvBtt::ShowNeedShow() {
  needRoot->SetActive(true);
  // Bubbles beyond the need open nothing more, so a met goal reads as met.
  needShowTxt->text = fmt::format("{}/{}", std::min(GetNowTotalCount(), needCount), needCount);
}

void Chapter7ObLvBtt::ShowObstacle(bool closed) {
  if (closed) {
    ShowLooping(obSkAni, kStanding);
    ShowNeedShow();
  } else {
    obSkAni->object->SetActive(false);
    needRoot->SetActive(false);
  }
}

void Chapter7ObLvBtt::DoFinishLv(Action onFinish) { StartRoutine(Then(Feeding(), std::move(onFinish))); }

Routine Chapter7ObLvBtt::Feeding() {
  UIEventSystem::EnableInput(false);
  co_await DoFlyBB();
  // IsLocked keeps an obstacle that is already open from breaking again on a replay. The check
  // comes after the flight, so the crystals stand until the balls have arrived.
  if (IsLocked() && CanUnLock()) {
    // The breaking clip is not awaited: input and the completion come back while it plays, and its
    // end hides the obstacle.
    obSkAni->Play(kBreaking, false, {this, [this] { ShowObstacle(false); }});
    TweenScale(needRoot, 0, kPopTime);
  }
  UIEventSystem::EnableInput(true);
}
