// The rules that every shipped level keeps, as a part of `playtest assets`.

#include <set>

#include "board/grid/hex.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "elements/designs/overlay_designs.h"
#include "elements/designs/special_designs.h"
#include "playtest/asset_checks.h"

namespace {

using enum CellColorType;

// Lower limits that themselves still pass: 12 steps are enough, and so are 5 levels for a kind.
constexpr int kFewestSteps = 12, kFewestLevelsOfAKind = 5;

// The gauges that a level's tutorial points at.
const std::map<int, std::vector<CellColorType>> kTaughtGauges{{5, {Red}},
                                                              {7, {Red}},
                                                              {8, {Green}},
                                                              {10, {Red, Green}},
                                                              {15, {Blue}},
                                                              {17, {Red, Green, Blue}},
                                                              {18, {Yellow}},
                                                              {19, {Red, Yellow}},
                                                              {20, {Red, Yellow, Green, Blue}},
                                                              {24, {Red, Yellow, Blue}}};
// Numbers of campaign levels whose lesson needs a certain setup, checked in CheckCampaignNeeds.
constexpr int kSwapLesson = 3, kPurchaseLesson = 7;

// What the chapters' side goals need of their levels.
struct BubbleQuota {
  // Both ends belong to the range, and each level in it must meet the count by itself: levels 62
  // to 65 need 40 red bubbles each.
  int from, to;
  CellColorType color;
  int count;
};
constexpr BubbleQuota kQuotas[] = {{62, 65, Red, 40}, {76, 80, Red, 40}, {141, 170, Blue, 25}};
constexpr int kFirstMagicGoalLv = 21, kLastMagicGoalLv = 40;

// False for a null design, so callers can pass on what DesignAt gives without a test.
template <class Kind>
bool Is(const AElementDesign* design) {
  return dynamic_cast<const Kind*>(design) != nullptr;
}

// Checks one level and logs what breaks a rule. It keeps a reference to the level, which must
// outlive it, and the list of filled positions, which the counting and holding rules share.
class LevelCheck {
 public:
  LevelCheck(const LvDesign& lv, int number, bool isSpecial) : lv_(lv), number_(number), isSpecial_(isSpecial) {
    // Goes row by row from the top, so that two levels of the same shape give equal lists; the
    // search for repeated shapes depends on it.
    for (int y = 0; y < lv.rowCount(); ++y) {
      for (int x = 0; x < kGridColumns; ++x) {
        if (lv.GetNode(x, y)) cells_.emplace_back(x, y);
      }
    }
  }

  void Run() const {
    CheckSettings();
    CheckGoal();
    CheckHold();
    if (!isSpecial_) CheckCampaignNeeds();
    // Visits every place in the rows and not just the filled ones, so that an overlay lying on no
    // cell is found too. With kGridColumns columns, key y * kGridColumns + x turns back into (x,
    // y).
    for (int key = 0; key < LvDesign::KeyOf(0, lv_.rowCount()); ++key) {
      const GridPos pos(key % kGridColumns, key / kGridColumns);
      if (lv_.GetNode(pos.x, pos.y)) CheckCell(pos);
      for (const int layer : {2, 3, 4}) {
        if (lv_.GetOverlayNode(layer, pos.x, pos.y)) CheckOverlay(layer, pos);
      }
    }
  }

  // A set, so a kind counts once for a level however often it occurs there. The name is that of
  // the design's actual class, and designs of one class are one kind.
  std::set<std::string> Kinds() const {
    std::set<std::string> kinds;
    for (const GridPos pos : cells_) {
      for (const int layer : {1, 2, 3, 4}) {
        if (const AElementDesign* design = DesignAt(layer, pos)) kinds.insert(typeid(*design).name());
      }
    }
    return kinds;
  }

  const std::vector<GridPos>& cells() const { return cells_; }

 private:
  // Logs and returns, so one run reports all that is wrong with a level. Code after a failed
  // expectation still runs and must cope with what failed.
  void Expect(bool holds, std::string_view otherwise, GridPos pos = kNoPos) const {
    if (holds) return;
    Log::Error("{}: {}{}", LvLoader::PathOf(number_, isSpecial_), otherwise,
               pos == kNoPos ? "" : fmt::format(" at ({}, {})", pos.x, pos.y));
  }

  // The test of the position comes first and guards the lookup, so neighbours beyond the edge may
  // be passed in.
  bool Filled(GridPos pos) const { return LvDesign::IsRightArrange(pos.x, pos.y) && lv_.GetNode(pos.x, pos.y); }
  bool IsRandom(GridPos pos) const { return Filled(pos) && lv_.GetNode(pos.x, pos.y)->rand; }
  // A random cell has no design, so it has to be asked for separately from the bubbles with a
  // fixed colour.
  bool IsPlain(GridPos pos) const { return IsRandom(pos) || Is<PrimitCellDesign>(DesignAt(1, pos)); }
  bool CanMatch(GridPos pos) const { return IsPlain(pos) || Is<ACollectCellDesign>(DesignAt(1, pos)); }
  bool IsRoute(GridPos pos) const {
    return Filled(pos) && lv_.GetNode(pos.x, pos.y)->cellName == LvDesign::kEscapeFishName;
  }

  // Null means an empty or invalid place, a random cell on layer 1, no overlay on that layer, or a
  // name that the catalogue does not give a design for. Overlays on an empty place also give null,
  // which CheckOverlay reports.
  const AElementDesign* DesignAt(int layer, GridPos pos) const {
    const LvCellConfig& catalogue = LvCellConfig::Instance();
    if (!Filled(pos)) return nullptr;
    if (layer == 1) return IsRandom(pos) ? nullptr : catalogue.GetCellByName(lv_.GetNode(pos.x, pos.y)->cellName);
    const LvOverlayNodeDesign* node = lv_.GetOverlayNode(layer, pos.x, pos.y);
    if (!node) return nullptr;
    if (layer == 2) return catalogue.GetSecondCellByName(node->cellName);
    if (layer == 3) return catalogue.GetThirdCellByName(node->cellName);
    return catalogue.GetFourCellByName(node->cellName);
  }
  const ChainShape* ChainAt(int layer, GridPos pos) const {
    return dynamic_cast<const ChainShape*>(DesignAt(layer, pos));
  }

  int Count(const std::function<bool(GridPos)>& holds) const {
    return static_cast<int>(std::ranges::count_if(cells_, holds));
  }
  static bool AnyNeighbor(GridPos pos, const std::function<bool(GridPos)>& holds) {
    return std::ranges::any_of(NeighborsOf(pos), holds);
  }
  // Gives the starting positions and all that can be reached from them through `next`. No position
  // enters twice, so it ends even when the links form a ring.
  static std::vector<GridPos> Flood(std::vector<GridPos> found,
                                    const std::function<std::vector<GridPos>(GridPos)>& next) {
    // By index, because the list grows while it is walked and an iterator would not survive that.
    for (std::size_t i = 0; i < found.size(); ++i) {
      for (const GridPos pos : next(found[i])) {
        if (std::ranges::count(found, pos) == 0) found.push_back(pos);
      }
    }
    return found;
  }

  void CheckSettings() const {
    Expect(lv_.stepCount >= kFewestSteps, "has too few steps");
    Expect(!lv_.primitCells.empty(), "has no colour for random bubbles");
    Expect(Count([&](GridPos pos) { return CanMatch(pos); }) > 0, "has nothing to match");
    // Relies on the order of the enumerators: colours up to Blue have an aim line, later ones do
    // not.
    for (const auto& entry : lv_.primitCells) Expect(entry.colorType <= Blue, "draws a colour that has no aim line");
    for (const auto& gauge : lv_.magicBalls) {
      // With 12 steps a gauge may ask for 1 to 11.
      Expect(gauge.count > 0 && gauge.count < lv_.stepCount, "has a gauge that cannot fill in time");
      Expect(std::ranges::count(lv_.primitCells, gauge.colorType, &PrimitCellSettingDomain::colorType) > 0,
             "has a gauge for a colour that it lacks");
    }
  }

  void CheckGoal() const {
    const int fish = Count([&](GridPos pos) { return Is<ACollectCellDesign>(DesignAt(1, pos)); });
    const int coins = Count([&](GridPos pos) { return Is<Gold2ndCellDesign>(DesignAt(2, pos)); });
    const int route = Count([&](GridPos pos) { return IsRoute(pos); });
    // Each comparison adds 0 or 1, so the numbers themselves do not matter: 5 fish and no coins or
    // route give 1, while 5 fish and 2 coins give 2 and fail.
    Expect((fish > 0) + (coins > 0) + (route > 0) == 1, "needs exactly one kind of goal");
    // Comparing the two truths catches both mistakes, a special level without coins and a campaign
    // level with them. The next line does the same for the route and the level type.
    Expect((coins > 0) == isSpecial_, "coins are the goal of special levels, and only of those");
    Expect((route > 0) == (lv_.lvType == LvDesign::kChaseLvType), "its type does not fit its cells");
  }

  // A cell is held when a row of touching filled cells leads from it to the top row or to an
  // anchor.
  void CheckHold() const {
    std::vector<GridPos> roots;
    std::ranges::copy_if(cells_, std::back_inserter(roots),
                         [&](GridPos pos) { return pos.y == 0 || Is<HoldAnchor4ndCellDesign>(DesignAt(4, pos)); });
    // An empty place has no onward neighbours, so a hold does not pass across a gap. Empty places
    // may end up in the result, which does no harm, as only filled cells are looked up in it.
    const auto held =
        Flood(roots, [&](GridPos pos) { return Filled(pos) ? NeighborsOf(pos) : std::vector<GridPos>(); });
    for (const GridPos pos : cells_) Expect(std::ranges::count(held, pos) > 0, "nothing holds the cell", pos);
  }

  // Run for campaign levels alone, since special levels have numbers of their own that would match
  // the same tables.
  void CheckCampaignNeeds() const {
    if (const auto taught = kTaughtGauges.find(number_); taught != kTaughtGauges.end()) {
      // Each colour of the entry needs its gauge: level 10 must have both a red and a green one.
      for (const CellColorType color : taught->second)
        Expect(std::ranges::count(lv_.magicBalls, color, &MagicBallSettingDomain::colorType) > 0,
               "lacks its tutorial's gauge");
    }
    if (number_ == kSwapLesson)
      Expect(lv_.shootOrders.size() > 1 && lv_.shootOrders[0] != lv_.shootOrders[1], "gives nothing to swap");
    if (number_ == kPurchaseLesson) {
      for (const auto& gauge : lv_.magicBalls) Expect(!gauge.preFill && gauge.count >= 5, "fills its gauge too soon");
    }
    if (number_ >= kFirstMagicGoalLv && number_ <= kLastMagicGoalLv) Expect(!lv_.magicBalls.empty(), "needs a gauge");
    for (const BubbleQuota& quota : kQuotas) {
      const auto counts = [&](GridPos pos) {
        // Only bubbles with a fixed colour count. A random one has no design, and its colour is
        // not known before the level is played.
        return Is<PrimitCellDesign>(DesignAt(1, pos)) && DesignAt(1, pos)->colorType == quota.color;
      };
      if (number_ >= quota.from && number_ <= quota.to)
        Expect(Count(counts) >= quota.count, "has too few bubbles for its side goal");
    }
  }

  void CheckCell(GridPos pos) const {
    const AElementDesign* design = DesignAt(1, pos);
    // A random cell rightly has no design. For other cells a null design means an unknown name or
    // a position that Filled refuses.
    Expect(design || IsRandom(pos), "an unknown cell, or one outside the grid", pos);
    // Random cells are left out because CheckSettings has already tested the colours they are
    // drawn from.
    if (design && CanMatch(pos)) Expect(design->colorType <= Blue, "a colour that has no aim line", pos);
    if (Is<CloneBallCellDesign>(design))
      Expect(AnyNeighbor(pos, [&](GridPos near) { return CanMatch(near); }), "a clone with nothing to copy", pos);
    if (Is<TurnplateDesign>(design)) CheckTurnplate(pos);
    if (IsRoute(pos)) {
      // The count includes this cell, so 1 means it is alone in its row. With two, both are
      // reported.
      Expect(Count([&](GridPos other) { return other.y == pos.y && IsRoute(other); }) == 1, "two waypoints in a row",
             pos);
      Expect(!Is<Bat2ndCellDesign>(DesignAt(2, pos)) && !Is<Bat4ndCellDesign>(DesignAt(4, pos)), "a bat on the route",
             pos);
    }
  }

  void CheckTurnplate(GridPos pos) const {
    // In a row of width 11 the allowed columns are 1 to 9, and the top row is ruled out.
    Expect(pos.y > 0 && pos.x > 0 && pos.x < LvDesign::RowWidth(pos.y) - 1, "a turnplate at the edge", pos);
    Expect(AnyNeighbor(pos, [&](GridPos near) { return Filled(near); }), "a turnplate with an empty ring", pos);
    for (const GridPos near : NeighborsOf(pos)) {
      // Another turnplate is looked for around each place of the ring, empty places included. That
      // finds one two steps away, whose ring overlaps this one; the turnplate itself borders on
      // its ring and must be left out.
      const auto isAnother = [&](GridPos other) { return other != pos && Is<TurnplateDesign>(DesignAt(1, other)); };
      Expect(!ChainAt(2, near) && !ChainAt(3, near) && !IsRoute(near), "a chain or the route on a turnplate's ring",
             near);
      Expect(!AnyNeighbor(near, isAnother), "two turnplates share a place", near);
    }
  }

  // Called for overlays whose place may be empty or whose name may be unknown; the later tests
  // then see a null design and pass over it.
  void CheckOverlay(int layer, GridPos pos) const {
    const AElementDesign* design = DesignAt(layer, pos);
    Expect(design != nullptr, "an unknown overlay, or one on no cell", pos);
    if (Is<Bat2ndCellDesign>(design))
      Expect(!DesignAt(3, pos) && !DesignAt(4, pos), "a small bat under an overlay", pos);
    if (Is<RandomBall2ndCellDesign>(design)) Expect(IsPlain(pos), "a random colour on no plain bubble", pos);
    // The top row holds itself, so an anchor there would have no use; lower down it needs at least
    // one filled neighbour.
    if (Is<HoldAnchor4ndCellDesign>(design))
      Expect(pos.y > 0 && AnyNeighbor(pos, [&](GridPos near) { return Filled(near); }),
             "an anchor with nothing to hold", pos);
    if (ChainAt(layer, pos)) CheckChain(layer, pos);
  }

  // The positions that this piece's arms point at on the same layer. No chain there gives an empty
  // list, which is what lets CheckChain ask about any position.
  std::vector<GridPos> ArmsOf(int layer, GridPos pos) const {
    std::vector<GridPos> reached;
    const ChainShape* piece = ChainAt(layer, pos);
    // The number of names of the enumeration serves as the number of directions.
    for (int way = 0; piece && way < std::ssize(EnumNames(HexagonDirection{})); ++way) {
      if (piece->HasArm(HexagonDirection(way))) reached.push_back(Neighbor(pos, HexagonDirection(way)));
    }
    return reached;
  }

  void CheckChain(int layer, GridPos pos) const {
    const auto arms = [&](GridPos from) { return ArmsOf(layer, from); };
    // Links must be mutual: if this piece has an arm towards a neighbour, a piece there must have
    // one back. An arm that points at an empty place fails as well, because nothing there has
    // arms.
    for (const GridPos near : arms(pos))
      Expect(std::ranges::count(arms(near), pos) > 0, "a chain's arm is not met", pos);
    const auto opens = [&](GridPos at) { return ChainAt(layer, at) && ChainAt(layer, at)->head && CanMatch(at); };
    // Follows the arms from this piece through the whole chain. One head on a cell that can be
    // matched is enough, wherever it sits. The test runs for every piece, so a chain of 4 without
    // such a head is reported at 4 positions.
    Expect(std::ranges::any_of(Flood({pos}, arms), opens), "a chain with no head that can be matched", pos);
  }

  const LvDesign& lv_;
  int number_;
  bool isSpecial_;
  std::vector<GridPos> cells_;
};

// Needs the counts of all levels, so it can run only after the last one. Kinds not shown in the
// editor may be rare or absent.
void CheckVariety(const std::map<std::string, int>& levelsByKind) {
  const auto check = [&](const auto& designs) {
    for (const auto& design : designs) {
      const AElementDesign& kind = *design;
      // Looks up by the same class name that Kinds stored; a class met in no level has no entry,
      // which is as bad as too few.
      const auto found = levelsByKind.find(typeid(kind).name());
      if (kind.ShowInEditor() && (found == levelsByKind.end() || found->second < kFewestLevelsOfAKind))
        Log::Error("the kind of \"{}\" appears in fewer than {} levels", kind.name, kFewestLevelsOfAKind);
    }
  };
  const LvCellConfig& catalogue = LvCellConfig::Instance();
  check(catalogue.cellDesigns);
  check(catalogue.secondCellDesigns);
  check(catalogue.thirdCellDesigns);
  check(catalogue.fourCellDesigns);
}

// Checks the campaign levels, then the special ones, and gathers two things across both: how many
// levels use each kind, and the shapes seen so far. The result is the number of levels that could
// be loaded.
const AssetCheck kLevels([] {
  std::map<std::string, int> levelsByKind;
  std::vector<std::vector<GridPos>> silhouettes;
  for (const bool isSpecial : {false, true}) {
    const auto files = Assets::List(isSpecial ? "Map/Special" : "Map/Lv");
    // Numbers run from 1 to the number of files, so a gap shows: with files 1, 2 and 4 it asks for
    // 1 to 3 and reports 3 as missing.
    for (int number = 1; number <= std::ssize(files); ++number) {
      const std::string path = LvLoader::PathOf(number, isSpecial);
      const LvDesign* lv = LvLoader::Load(number, isSpecial);
      // The loader has named the field of a damaged file; the other levels are checked all the same.
      if (!lv && !Assets::Exists(path)) Log::Error("{} is missing", path);
      if (!lv) continue;
      const LevelCheck check(*lv, number, isSpecial);
      check.Run();
      // Adds 1 for each level and kind, since Kinds names a kind once.
      for (const std::string& kind : check.Kinds()) ++levelsByKind[kind];
      // Only the filled positions are compared, not what lies on them. The shape is added after
      // the test, so a level is not compared with itself.
      if (std::ranges::count(silhouettes, check.cells()) > 0)
        Log::Error("{}: an earlier level has the same shape", path);
      silhouettes.push_back(check.cells());
    }
  }
  CheckVariety(levelsByKind);
  return static_cast<int>(silhouettes.size());
});

}  // namespace
