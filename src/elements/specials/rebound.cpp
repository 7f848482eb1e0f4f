/*
 * Works out how a shot or aim line bounces off a mirror. For each segment the open edges are
 * rebuilt from the mirrors next door, those on the far side are struck out, and the nearest
 * crossing among the rest gives the bounce. The view is told of a hit separately, through
 * PlayHitAni.
 */
#include "elements/specials/rebound.h"

#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/designs/special_designs.h"
#include "elements/specials/rebound_edges.h"
#include "framework/sound/sound_manager.h"

REGISTER_COMPONENT(UILvReboundNodeUI);

namespace {

constexpr std::array kTilts{0.f, -60.f, 60.f};  // by ReboundDirection

// Names the slanted and side edges on the far side of the mirror: a line going right and up gets
// HexRightTop, RightTop and HexRight.
std::array<ReflexDirection, 3> EdgesFacing(Vec2 travel) {
  using enum ReflexDirection;
  if (travel.x > 0)
    return travel.y > 0 ? std::array{HexRightTop, RightTop, HexRight}
                        : std::array{HexRightBottom, RightBottom, HexRight};
  return travel.y > 0 ? std::array{HexLeftTop, LeftTop, HexLeft} : std::array{HexLeftBottom, LeftBottom, HexLeft};
}

}  // namespace

// An empty slot gives null, which the cast passes on, so it counts as no mirror. A mirror of any
// kind counts.
bool RtReboundCell::IsNeighbor(GridPos slot) { return dynamic_cast<RtReboundCell*>(Grid().GetRtCell(slot)); }

int RtReboundCell::GetNeighborValue() const {
  int mask = 0;
  // Mirrors at RightTop and Left set bits 0 and 2, which gives mask 5.
  for (std::size_t bit = 0; bit < kMirrorMaskOrder.size(); ++bit)
    mask |= IsNeighbor(Neighbor(pos, kMirrorMaskOrder[bit])) << bit;
  return mask;
}

// This copies the shared outline, so CheckValidEdges can strike edges out without changing the
// table.
void RtReboundCell::TakeEdgesOf(ReboundDirection kind) { reflexDirList = OpenEdges(kind, GetNeighborValue()); }

void RtReboundCell::CheckValidEdges(Vec2 travel) {
  for (const ReflexDirection edge : EdgesFacing(travel)) std::erase(reflexDirList, edge);
}

std::optional<RtReboundCell::Bounce> RtReboundCell::CalCross(Vec2 fromPos, Vec2 toPos) {
  const Vec2 center = Grid().GetUILocalPos(pos);
  const float radius = Grid().nodeRadius();
  if (LineAndPointUtil::DistanceToLine(fromPos, toPos, center) > radius) return std::nullopt;

  const Vec2 travel = toPos - fromPos;
  // The refill must come before the strike-out, which depends on the direction of this one segment
  // and would otherwise carry over to the next.
  RefreshEdges();
  CheckValidEdges(travel);
  // After a bounce off the mirror next door, the segment may start just past the edge that it should meet.
  if (Distance(fromPos, center) < radius) fromPos -= Normalized(travel) * radius;

  std::optional<Bounce> nearest;
  for (const ReflexDirection edge : reflexDirList) {
    const std::optional<Vec2> point = ReboundHelp::IsCrossLine(pos, fromPos, toPos, edge);
    // With >= an equally near edge does not replace the earlier one, which keeps the order of the
    // outline decisive at corners.
    if (!point || (nearest && Distance(*point, fromPos) >= Distance(nearest->hitPoint, fromPos))) continue;
    nearest = Bounce{*point, ReboundHelp::GetOffSetPointByDirection(pos, *point, edge),
                     ReboundHelp::GetReflexDirection(ReboundHelp::GetNormalLineByDirection(edge), travel)};
  }
  return nearest;
}

void RtReboundCell::PlayHitAni(Vec2 hitPoint) {
  CustomView<UILvReboundNodeUI>()->PlayHitAni(Grid().root->ToWorld(hitPoint));
  PlaySound(SoundConst::special_bounce);
}

void UILvReboundNodeUI::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("skAni", skAni);
}

void UILvReboundNodeUI::OnInit() {
  _direction = Cell().DesignAs<ReboundCellDesign>().direction;
  skAni->object->rotation = kTilts[static_cast<int>(_direction)];
  skAni->Play("zhu_3", true);
}

void UILvReboundNodeUI::PlayHitAni(Vec2 hitPoint) {
  const Vec2 up = Rotated({0, 1}, kTilts[static_cast<int>(_direction)] / 2);
  skAni->Play(Dot(hitPoint - object->WorldPosition(), up) > 0 ? "zhu_1" : "zhu_2");
  // The hit animation has replaced the loop from OnInit, so the loop is queued to follow it.
  skAni->Queue("zhu_3", true);
}
