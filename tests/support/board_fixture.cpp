/*
 * Turns a board drawn in letters into a level, plays it and reads the board back in the same
 * letters. LevelOf builds the level, Open puts it in place of level kLevel and launches the game,
 * and Begin also waits until the player can aim and subscribes to the battle's events. The other
 * methods of BoardTest work on the running battle, so it must have been opened first. `flights`,
 * `blasted` and `blasting_` carry what the events tell about the latest shot.
 */
#include "support/board_fixture.h"

#include "board/shooting/aim_path.h"
#include "data/game_run_time_data.h"
#include "data/lv_cell_config.h"
#include "elements/boosters/boosters.h"

namespace {

constexpr int kLevel = 2;  // has no tutorial

// Read by letter in LevelOf and by name in LetterOf, so two letters for one name would not both
// come back in a picture.
const std::map<char, std::string> kLegend{
    {'R', "red"},       {'Y', "yellow"},    {'G', "green"}, {'B', "blue"},     {'a', "air"},     {'V', "airConverter"},
    {'b', "BowieCell"}, {'c', "cloneBall"}, {'~', "cloud"}, {'i', "ironBall"}, {'s', "seaweed"}, {'x', "spikedBall"}};

LvDesign LevelOf(const Sketch& sketch) {
  LvDesign level;
  level.SetRowCount(static_cast<int>(sketch.rows.size()));
  level.primitCells = {{.colorType = CellColorType::Red}};
  level.magicBalls = sketch.gauges;
  if (sketch.chase) level.lvType = LvDesign::kChaseLvType;
  // The place in "RYGB" is cast to the colour, so that order must match CellColorType: G gives 2.
  // Other letters have no place there.
  for (const char ball : sketch.balls)
    level.shootOrders.push_back(static_cast<CellColorType>(std::string_view("RYGB").find(ball)));
  // Stripped drops empty rows at the bottom, but the row count was set above from the unstripped
  // sketch, so they still belong to the level.
  for (int y = 0; const std::string& row : Stripped(sketch.rows)) {
    for (int x = 0; x < std::ssize(row); ++x) {
      if (row[x] != '.') level.SetNode(x, y, LvNodeDesign{.cellName = kLegend.at(row[x]), .hp = 1});
    }
    ++y;
  }
  for (const auto& [layer, pos, id, hp] : sketch.extras) {
    if (layer == 1) {
      level.SetNode(pos.x, pos.y, LvNodeDesign{.cellName = id, .hp = hp});
    } else {
      level.SetOverlayNode(layer, pos.x, pos.y, LvOverlayNodeDesign{.cellName = id, .hp = hp});
    }
  }
  level.OnBeforeSave();
  return level;
}

char LetterOf(const ARuntimeCell* cell) {
  if (!cell) return '.';
  const auto entry = std::ranges::find(kLegend, cell->design()->name, &decltype(kLegend)::value_type::second);
  return entry == kLegend.end() ? '?' : entry->first;
}

void ExpectDrawnInSlot(const ARtElement& element) {
  SCOPED_TRACE(fmt::format("{} at {},{}", element.design()->name, element.pos.x, element.pos.y));
  // ASSERT_TRUE leaves the function when there is no view, so the lines below can dereference it.
  ASSERT_TRUE(element.uiNode());
  EXPECT_FALSE(element.hasRelease());
  EXPECT_EQ(element.uiNode(), element.layer().GetUINode(element.pos));
  EXPECT_TRUE(element.uiNode()->root->ActiveInHierarchy());
  EXPECT_EQ(element.uiNode()->object->Parent(), element.layer().root);
  EXPECT_LT(Distance(element.WorldPosition(), Grid().GetUIWordPos(element.pos)), 1);
}

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the namespace of the type
// behind GridPos.
void glm::PrintTo(const GridPos& pos, std::ostream* out) { *out << pos.x << ',' << pos.y; }

std::vector<std::string> Stripped(std::vector<std::string> rows) {
  for (std::string& row : rows) {
    std::erase(row, ' ');
    // For a row of dots alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // row goes. "R . Y ." becomes "R.Y".
    row.erase(row.find_last_not_of('.') + 1);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

void BoardTest::Open(const Sketch& sketch) {
  LvDesign level = LevelOf(sketch);
  game.SetAsset(LvLoader::PathOf(kLevel, false), ToJson(level));
  game.onBoot.emplace_back([] { GameRunTimeData::Instance()->currentLv = kLevel; });
  game.Launch("gamePlay");
}

void BoardTest::Begin(const Sketch& sketch) {
  Open(sketch);
  Battle().endless = true;
  game.WaitUntil("the level's start", [] { return Battle().shootHandler->CanAim(); });

  UILvGridContent& battle = Battle();
  battle.shootHandler->onShootEvent.Add(&battle, [this] {
    flights.clear();
    blasted.clear();
    blasting_ = true;
  });
  battle.shootHandler->onShootUseAimDataEvent.Add(
      &battle, [this](const ShootAimLinePathData& flight) { flights.push_back(flight); });
  // The controller's own subscription, which drops what is loose, comes before any of ours.
  battle.cellEventManager.onDropCollectCell.Add(
      &battle, [this](ARuntimeCell&) { blasting_ &= Battle().boomHandler->boomProcessCount() > 0; });
  // blasting_ is set at each shot and the &= above can only clear it, at the first drop with no
  // boom process left; cells collected after that are not noted as blasted.
  battle.cellEventManager.onFisrtCellCollect.Add(&battle, [this](ARuntimeCell& cell) {
    if (blasting_) blasted.push_back(cell.pos);
  });
}

void BoardTest::Load(const std::string& id) {
  const auto& tools = LvCellConfig::Instance().tools;
  const auto design = std::ranges::find(tools, id, &ALvToolDesign::name);
  if (design == tools.end()) return Battle().cellSpawn->UseMagicBall(LvCellConfig::Instance().GetCellByName(id));
  // Kept in a map outside this call, so the tool outlives it and a second Load of the same id in
  // that state uses the same one.
  auto& tool = RunState<std::map<std::string, std::unique_ptr<ARuntimeLvTool>>>()[id];
  if (!tool) tool = (*design)->CreateRuntimeTool();
  tool->gridContent = &Battle();
  tool->Execute();
}

// Tries angles outwards from the straight line in steps of 0.25, to both sides in turn, and takes
// the first whose path ends in the slot. It throws PlayFailure when none does.
Vec2 BoardTest::AimFor(GridPos slot) const {
  const Vec2 launcher = Battle().cellSpawn->shootPos->WorldPosition();
  const float direct = AngleOf(Grid().GetUIWordPos(slot) - launcher);
  for (float off = 0; off < 140; off += 0.25f) {
    for (const float angle : {direct + off, direct - off}) {
      const Vec2 aim = launcher + Direction(angle) * 200.f;
      if (!Battle().shootHandler->CalAimPath(aim, true)) continue;
      const ShootAimLinePathData path = UILvAimLineCalUtil::Instance()->CreateCurrentPathData();
      if (path.hasHitPos() && path.hitPos == slot) return aim;
    }
  }
  throw PlayFailure(fmt::format("no shot reaches {},{}", slot.x, slot.y));
}

void BoardTest::Launch(Vec2 aim) {
  // Read before the touch, so that the wait can see the number rise. Without that wait
  // AwaitShotEnd could find CanAim still true and return before the shot has begun.
  const int before = ShotNumber();
  game.Touch(aim);
  game.Release(aim);
  game.WaitUntil(
      "the launch", [before] { return ShotNumber() > before; }, 1);
}

void BoardTest::AwaitShotEnd() {
  game.WaitUntil(
      "the shot's end", [] { return Battle().shootHandler->CanAim() && !Grid().scrolling(); }, 60);
}

void BoardTest::Shoot(GridPos slot) {
  Launch(AimFor(slot));
  AwaitShotEnd();
}

std::vector<std::string> BoardTest::Picture() const {
  std::vector<std::string> rows(Grid().nowRowCount());
  for (int y = 0; y < std::ssize(rows); ++y) {
    for (int x = 0; x < kGridColumns; ++x) rows[y] += LetterOf(Grid().GetRtCell({x, y}));
  }
  return Stripped(rows);
}

std::vector<std::string> BoardTest::Overlays(int layer) const {
  std::vector<std::string> found;
  // Overlay layers count from 2, as LevelOf puts layer 1 among the cells: layer 2 is index 0.
  for (const ARtOverlayCell* overlay : Battle().OverlayLayers()[layer - 2]->GetRtCells()) {
    found.push_back(fmt::format("{} {},{}", overlay->design()->name, overlay->pos.x, overlay->pos.y));
  }
  return found;
}

void BoardTest::ExpectBoardInOrder() {
  game.Wait(2.5f);
  AwaitShotEnd();
  for (const ARuntimeCell* cell : Grid().mAllCells()) {
    ExpectDrawnInSlot(*cell);
    EXPECT_FALSE(cell->locked || cell->mIsLinkToDead) << cell->design()->name;
  }
  for (const AOverlayLayer* layer : Battle().OverlayLayers()) {
    for (const ARtOverlayCell* overlay : layer->GetRtCells()) {
      ExpectDrawnInSlot(*overlay);
      EXPECT_TRUE(overlay->firstCell()) << overlay->design()->name << " lies on nothing";
    }
  }
  // The loops above go from cells to views; this one goes from views to cells and so finds views
  // left behind. Those under cellSpawn's root are exempt.
  for (const Ref<AUILvGridNode>& view : Scenes::Root().GetAllInChildren<AUILvGridNode>()) {
    if (!view->Cell() || view->object->IsWithin(*Battle().cellSpawn->root)) continue;
    EXPECT_TRUE(view->Cell()->IsInSlot())
        << "a view of " << view->Cell()->design()->name << " is left at " << view->object->Path();
  }
}
