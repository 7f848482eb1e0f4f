/*
 * Plays levels of the running game by touch and checks the board after each shot. AwaitTurn waits
 * for a quiet board and taps away what covers it; AimAt then turns angles into landings, Fan or
 * WidestGaps gathers those into a list, Best ranks the list with a BoardView, and ShootAt fires
 * and runs the check. The game's state is reached through globals such as Battle() and Grid(), so
 * a list of aims or a BoardView describes the board only until the next shot. Broken expectations
 * leave as a thrown PlayFailure.
 */
#include "playtest/bot.h"

#include <numbers>
#include <set>

#include "board/grid_content.h"
#include "board/shooting/aim_path.h"
#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "data/lv_design.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/popups/float_canvas.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/game_init.h"
#include "framework/screens/scene_loader.h"
#include "hud/battle/magic_ball_panel.h"
#include "hud/battle/score_bar.h"
#include "hud/battle/top_panel.h"
#include "playtest/board_view.h"
#include "tutorials/click_guide.h"

namespace {

constexpr int kPlainLevel = 2;
constexpr float kAimStep = 0.5f;  // degrees
// A person looks for gaps finer than the bot does.
constexpr float kGapStep = 0.25f;
// A finger is not steadier than this, in degrees, so the bot leaves narrower gaps alone.
constexpr float kLeeway = 1.5f;
constexpr float kHighestSeen = 570;  // the lower edge of the top panel
constexpr float kAimReach = 300;     // from the launcher to the finger
// The aim line shows no more than one bounce off a wall, and the bot plays only what it is shown.
constexpr std::size_t kMostPathPoints = 3;
// A shot worth less than this is better spent on a magic ball.
constexpr float kMagicWorth = 16;
constexpr float kGlideTime = 0.35f;
constexpr int kMostShots = 400;

Vec2 AimPoint(float angle) { return Battle().cellSpawn->shootPos->WorldPosition() + Direction(angle) * kAimReach; }

// What a touch above the launcher would hit instead of the board.
Ref<Object> Cover() {
  // The ray goes to the very point that ClearTheWay taps. A hit on the shoot handler's object, or
  // on something within it, means that the board is free.
  const Ref<Object> hit = Raycast(AimPoint(90));
  return hit && !hit->IsWithin(*Battle().shootHandler->object) ? hit : nullptr;
}

// `views` gathers the views of one whole CheckBoard pass. The empty slot has to return first,
// because the later checks read the element.
void CheckSlot(const AGridLayer& layer, const ARtElement* element, GridPos pos, std::set<const void*>& views) {
  const auto expect = [&](bool holds, const char* otherwise) {
    if (holds) return;
    throw PlayFailure(fmt::format("after shot {}, {} at ({}, {}) {}", ShotNumber(),
                                  element ? element->design()->name : "the empty slot", pos.x, pos.y, otherwise));
  };
  const Ref<AUILvGridNode> view = layer.GetUINode(pos);
  if (!element) return expect(!view, "has a view");
  expect(element->pos == pos, "believes it is elsewhere");
  expect(!element->hasRelease(), "has been released");
  expect(view && view->object->ActiveInHierarchy(), "has no view");
  expect(element->uiNode() == view, "has another view than its slot");
  expect(views.insert(view.Get()).second, "shares its view");
}

}  // namespace

const Player::Model Player::kMild{"mild", 0.5f, 0.75f}, Player::kTypical{"typical", 1, 0.5f},
    Player::kCareless{"careless", 1.5f, 0.4f};

// The reference is to a static model, so a Player can keep it for as long as it lives.
const Player::Model& Player::Named(const std::string& name) {
  for (const Model* model : {&kMild, &kTypical, &kCareless}) {
    if (model->name == name) return *model;
  }
  throw PlayFailure(fmt::format("there is no player \"{}\": mild, typical or careless", name));
}

float Player::Wobble(float angle) {
  // Box and Muller's way from two even draws to a normal one; the first is kept off 0.
  const float even = std::max(luck_.Value(), 1e-7f), turn = luck_.Value();
  // With `even` at 0.5 and `turn` at 0 the typical player is off by 1.18 degrees. The floor of
  // 1e-7 keeps the logarithm finite and the error below 5.7 times aimError.
  return angle + model.aimError * std::sqrt(-2 * std::log(even)) * std::cos(2 * std::numbers::pi_v<float> * turn);
}

void OpenLevel(Driver& driver, int lv, bool isSpecial) {
  driver.Boot();
  GameInit::Init(SceneLoader::kPlayScene);
  LvDao::UnLockLv(lv, isSpecial);
  // The save never moves back: if it stands at 12 and level 5 is opened, it stays at 12 while the
  // run-time data below says 5.
  if (!isSpecial) ArchiveData::Data().currentLv = std::max(lv, LvDao::GetCurrentLv());
  GameRunTimeData::Instance()->currentLv = lv;
  GameRunTimeData::Instance()->isSpecialLv = isSpecial;
  driver.WaitUntil("the level", [] { return UILvGridContent::Instance() && Battle().lvDesign(); });
}

void OpenLevelFile(Driver& driver, const std::string& file) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) throw PlayFailure("cannot read " + file);
  // The asset has to be replaced before OpenLevel boots the game and waits for the level to load.
  driver.SetAsset(LvLoader::PathOf(kPlainLevel, false), *text);
  OpenLevel(driver, kPlainLevel);
}

void CheckBoard() {
  if (Battle().boomHandler->boomProcessCount() != 0 || Battle().dropHandler->droppingCount() != 0)
    throw PlayFailure(fmt::format("after shot {}, a blast or a drop is still counted", ShotNumber()));
  // One set serves the grid and its overlays, so a view shared between two layers is found as
  // well.
  std::set<const void*> views;
  for (int y = 0; y <= Grid().nowRowCount(); ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      CheckSlot(Grid(), Grid().GetRtCell({x, y}), {x, y}, views);
      for (const AOverlayLayer* layer : Battle().OverlayLayers())
        CheckSlot(*layer, layer->GetRtCell({x, y}), {x, y}, views);
    }
  }
}

bool Bot::IsAtRest() {
  return !Battle().shootHandler->shooting() && Battle().boomHandler->boomProcessCount() == 0 &&
         Battle().dropHandler->droppingCount() == 0 && !Grid().scrolling();
}

// A popup closes on the back key. A guide wants a tap on what it points at, and a speech a tap.
void Bot::ClearTheWay() {
  // While input is off nothing is tapped. A popup that is already hiding is left to finish, and
  // one that the back key doesn't close gets a tap.
  const Ref<Object> cover = UIEventSystem::EnableInput() ? Cover() : nullptr;
  if (!cover) return;
  const Ref<AFloatCanvas> popup = cover->GetInParent<AFloatCanvas>();
  if (popup && popup->IsHiding()) return;
  if (popup) driver_.Back();
  if (popup && popup->IsHiding()) return;
  const Ref<Component> catcher = FindInScene<ClickGuideSingleBtnClick>();
  driver_.TapAt(catcher ? catcher->object->WorldPosition() : AimPoint(90));
}

// The wait also ends when the level is decided, and that is tested before ClearTheWay, so that
// what appears after the end is left to AwaitResult.
bool Bot::AwaitTurn() {
  const auto ready = [] {
    return UILvGridContent::Instance() && Battle().shootHandler->CanAim() && Battle().cellSpawn->nowRtCell() &&
           IsAtRest() && UIEventSystem::EnableInput() && !Cover();
  };
  // What follows a shot is handed on from frame to frame, so one quiet frame proves nothing.
  constexpr int kQuietFrames = 3, kFramesBetweenTaps = 20;
  int quiet = 0, waited = 0;
  driver_.WaitUntil("the next turn", [&] {
    if (!UILvGridContent::Instance()) return false;
    if (Battle().HasFinish()) return true;
    if (++waited % kFramesBetweenTaps == 0) ClearTheWay();
    // One unready frame starts the count again: ready, ready, busy, ready, ready, ready ends the
    // wait on the sixth.
    quiet = ready() ? quiet + 1 : 0;
    return quiet == kQuietFrames;
  });
  return !Battle().HasFinish();
}

// CalAimPath has to run first, since the landing and the path are then read from the shared aim
// line. The path is copied into the Aim, because the next angle tried uses the same line.
std::optional<Bot::Aim> Bot::AimAt(float angle) {
  const UILvAimLineCalUtil& line = *UILvAimLineCalUtil::Instance();
  if (!Battle().shootHandler->CalAimPath(AimPoint(angle), true) || !line.hasHitPos() || line.hitPos() == kNoPos)
    return std::nullopt;
  const auto onMirror = [](GridPos pos) { return pos != kNoPos; };
  const bool mirrored = std::any_of(line.reBoundPath().begin(), line.reBoundPath().end() - 1, onMirror);
  // Three points are the start, one bounce and the landing; a path that meets a mirror may have a
  // fourth.
  if (line.path().size() > kMostPathPoints + mirrored || line.path().back().y > kHighestSeen) return std::nullopt;
  return Aim{AimPoint(angle), line.hitPos(), line.path()};
}

// The angles go outward from straight up, so the first aim kept for a slot is its most direct one.
// At turn 0 both sides are the same aim, and the second is dropped as a duplicate.
std::vector<Bot::Aim> Bot::Fan(float leeway) {
  std::vector<Aim> aims;
  for (float turn = 0; turn < 90; turn += kAimStep) {
    for (const float side : {-1.f, 1.f}) {
      const std::optional<Aim> aim = AimAt(90 + side * turn);
      if (!aim || std::ranges::count(aims, aim->landing, &Aim::landing) > 0) continue;
      // The slip is tested only outward: with a leeway of 1.5, an aim at 100 degrees needs 101.5
      // to reach the same slot. An aim that fails isn't recorded, so a flatter one may still win
      // the slot. A leeway of 0 lets each aim through.
      const std::optional<Aim> slipped = AimAt(90 + side * (turn + leeway));
      if (slipped && slipped->landing == aim->landing) aims.push_back(*aim);
    }
  }
  return aims;
}

// Samples the half circle, joins neighbouring samples with one landing into runs, and keeps the
// widest run for each slot. `aims` and `widths` go by the same index and must change together.
std::vector<Bot::Aim> Bot::WidestGaps(float leeway) {
  struct Run {
    GridPos landing;
    int first, last;
  };
  std::vector<Run> runs;
  const int samples = static_cast<int>(180 / kGapStep);
  for (int sample = 0; sample <= samples; ++sample) {
    const std::optional<Aim> aim = AimAt(sample * kGapStep);
    if (!aim) continue;
    // A sample without an aim splits a run, even if the same slot follows.
    if (!runs.empty() && runs.back().landing == aim->landing && runs.back().last == sample - 1)
      runs.back().last = sample;
    else
      runs.push_back({aim->landing, sample, sample});
  }
  std::vector<Aim> aims;
  std::vector<float> widths;
  for (const Run& run : runs) {
    // Samples 400 to 408 cover 100 to 102 degrees, a width of 2; a single sample has width 0.
    const float width = (run.last - run.first) * kGapStep;
    if (width < leeway) continue;
    const auto known = std::ranges::find(aims, run.landing, &Aim::landing);
    if (known != aims.end() && widths[known - aims.begin()] >= width) continue;
    // The exact middle of an even run lies between two samples, which both land there.
    std::optional<Aim> middle = AimAt((run.first + run.last) * kGapStep / 2);
    // Integer division picks a sample from the run, such as 403 for 400 to 407. That one has
    // already landed there, so `middle` holds a value below.
    if (!middle || middle->landing != run.landing) middle = AimAt((run.first + run.last) / 2 * kGapStep);
    if (known == aims.end()) {
      aims.push_back(*middle);
      widths.push_back(width);
    } else {
      *known = *middle;
      widths[known - aims.begin()] = width;
    }
  }
  return aims;
}

// Without a ball or an aim the choice is straight up at minus infinity, which loses to any real
// worth. Ties go to the earlier aim, in Fan's order the more direct one.
Bot::Choice Bot::Best(const BoardView& board, const std::vector<Aim>& aims, const ARuntimeCell* ball, float sign) {
  Choice best{AimPoint(90), -std::numeric_limits<float>::infinity()};
  if (!ball) return best;
  for (const Aim& aim : aims) {
    const float worth = sign * board.Worth(*ball, aim.landing, aim.path);
    if (worth > best.worth) best = {aim.point, worth};
  }
  return best;
}

// True means that a gauge was tapped, the first ready one in this order of colours.
bool Bot::UseFullGauge() {
  if (!Battle().cellSpawn->CanUseMBOrTool()) return false;
  for (const CellColorType color :
       {CellColorType::Red, CellColorType::Yellow, CellColorType::Green, CellColorType::Blue}) {
    const auto gauge = Battle().magicBallPanel->GetShowByColor(color);
    if (!gauge || !gauge->IsReady()) continue;
    driver_.TapAt(gauge->object->WorldPosition());
    return true;
  }
  return false;
}

void Bot::Swap() {
  driver_.TapAt(Battle().cellSpawn->stepCount->object->WorldPosition());
  driver_.Wait(kGlideTime);
}

void Bot::Shoot() {
  if (player_) return ShootAsPlayer();
  if (!AwaitTurn()) return;
  const BoardView board;
  const std::vector<Aim> aims = Fan(kLeeway);
  const UILvCellSpawn& queue = *Battle().cellSpawn;
  const float now = Best(board, aims, queue.nowRtCell()).worth, next = Best(board, aims, queue.readyRtCell()).worth;
  // The gauge is tapped only if both balls are poor: at 10 and 14 it is tried, and the swap
  // follows only if no gauge was ready.
  const bool magic = std::max(now, next) < kMagicWorth && UseFullGauge();
  if (!magic && next > now) Swap();
  // The ball may have changed, so Best is asked again. The aims and the board still hold, as no
  // shot has been fired since.
  if (AwaitTurn()) ShootAt(Best(board, aims, queue.nowRtCell()).point);
}

void Bot::ShootAsPlayer() {
  if (!AwaitTurn()) return;
  const BoardView board;
  std::vector<Aim> seen, gaps = WidestGaps(kLeeway);
  // Sight is drawn once for each gap, in order, so the number of gaps decides how far the player's
  // random stream moves on.
  std::ranges::copy_if(gaps, std::back_inserter(seen), [&](const Aim&) { return player_->Sees(); });
  if (seen.empty() && !gaps.empty()) seen.push_back(gaps[player_->Pick(static_cast<int>(gaps.size()))]);
  // A full gauge is taken as the bot takes it, though the next ball stays where it is.
  const UILvCellSpawn& queue = *Battle().cellSpawn;
  if (std::max(Best(board, seen, queue.nowRtCell()).worth, Best(board, seen, queue.readyRtCell()).worth) < kMagicWorth)
    UseFullGauge();
  if (!AwaitTurn()) return;
  const Vec2 meant = Best(board, seen, queue.nowRtCell()).point;
  // Turns the chosen point back into its angle, because the wobble is in degrees.
  const float angle = AngleOf(meant - Battle().cellSpawn->shootPos->WorldPosition());
  const Vec2 wobbled = AimPoint(player_->Wobble(angle));
  // The game would not fire a shot that flat, and a person who sees the line turn grey corrects it.
  ShootAt(Battle().shootHandler->CalAimPath(wobbled, true) ? wobbled : meant);
}

void Bot::ShootAt(Vec2 point) {
  if (!AwaitTurn()) return;
  const int shot = ShotNumber();
  driver_.Touch(point);
  driver_.Release(point);
  // Without this wait AwaitTurn could take the quiet board from before the shot for the next turn.
  // The count is read before the touch for the same reason.
  driver_.WaitUntil(
      "the ball to leave", [&] { return ShotNumber() > shot; }, 2);
  // A level decided by this shot is not checked.
  if (AwaitTurn()) CheckBoard();
}

void Bot::ShootInto(GridPos slot) {
  if (!AwaitTurn()) throw PlayFailure("the level is over");
  // With no leeway, even slots behind narrow gaps can be reached.
  const std::vector<Aim> aims = Fan(0);
  const auto aim = std::ranges::find(aims, slot, &Aim::landing);
  if (aim == aims.end()) throw PlayFailure(fmt::format("no aim lands at ({}, {})", slot.x, slot.y));
  ShootAt(aim->point);
}

bool Bot::Play() {
  while (AwaitTurn()) {
    // Hang is a kind of PlayFailure, so callers can count endless levels apart from other
    // failures.
    if (ShotNumber() > kMostShots) throw Hang("the level goes on for ever");
    Shoot();
  }
  return Battle().battleStatus() == BattleStatus::Win;
}

// The sign of -1 makes the least worthy landing the best: 0 beats -12. Balls are never swapped and
// gauges never used.
bool Bot::PlayToLose() {
  while (AwaitTurn()) ShootAt(Best(BoardView(), Fan(kLeeway), Battle().cellSpawn->nowRtCell(), -1).point);
  return Battle().battleStatus() == BattleStatus::Win;
}

// Has to be called before the game raises finishLvEvent, since the listener is added only here.
Bot::Outcome Bot::AwaitResult() {
  const Tracked owner;
  std::optional<bool> won;
  Battle().finishLvEvent.Add({&owner, [&](bool result) { won = result; }});
  int waited = 0;
  driver_.WaitUntil("the result screen", [&] {
    // The tapping stops once the result is known, so the result screen isn't tapped away.
    if (!won && ++waited % 60 == 0) ClearTheWay();
    return won.has_value();
  });
  const auto& bar = *Battle().topPanel->scoreBar;
  return {*won, Battle().winLeftStep(), bar.nowScore(), bar.goalScore(), bar.starCount()};
}
