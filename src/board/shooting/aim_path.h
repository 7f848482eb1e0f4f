#pragma once

#include <map>
#include <optional>
#include <vector>

#include "board/shooting/shot_path.h"
#include "framework/core/singleton.h"

class UILvCellManager;

// Works out where a shot would go: off the walls and mirrors, to the cell that it touches and the slot that it takes.
// The path's points are in world space; everything else is in the grid root's.
class UILvAimLineCalUtil : public SingletonScript<UILvAimLineCalUtil> {
 public:
  // From the launcher through `toPos`. A ball that comes back below the world height `minY` is lost.
  void CalPath(Vec2 fromPos, Vec2 toPos, float minY);
  ShootAimLinePathData CreateCurrentPathData() const;
  void ClearPath();

  AimStatus aimStatus() const { return result_.status; }
  bool isCross() const { return result_.isCross(); }
  bool hasHitPos() const { return result_.hasHitPos(); }
  GridPos crossPos() const { return result_.crossPos; }
  Vec2 hitPoint() const { return result_.hitPoint; }
  GridPos hitPos() const { return result_.hitPos; }
  const std::vector<Vec2>& path() const { return result_.path; }
  // For each point, the cell behind it or kNoPos.
  const std::vector<GridPos>& reBoundPath() const { return result_.reboundPath; }
  bool isNullPath() const { return result_.path.empty(); }

  // Set from a debugger: shows the last path again, whole.
  bool debug = false;

 private:
  struct Touch {
    GridPos cell;
    Vec2 point, shownPoint;
    std::optional<Vec2> newDirection;  // from a mirror
  };
  // The segment under test and the columns that it can reach.
  struct CheckHitData {
    Vec2 fromPos, toPos;
    int startX, endX, addX;
  };

  void Update() override;
  // Each of these three follows one straight stretch, and says whether the path goes on.
  bool CalLinePath();
  bool MeetEdge(Vec2 end);
  bool MeetCell(const Touch& touch);
  std::optional<Touch> CheckHit(Vec2 from, Vec2 to) const;
  std::optional<Touch> CheckHitAtRow(const CheckHitData& segment, int y) const;
  bool NeedIgnoreCheckHit(GridPos pos) const { return pos == _ignoreHitPos; }
  void AddPoint(Vec2 point, GridPos cell = kNoPos);
  bool End(AimStatus status);
  bool IsTooLong() const;
  void SmoothPath();
  void CountPassThoughBall();
  GridPos CalExperctHitPos() const;
  GridPos CalNeigborsHitPos() const;
  GridPos CalTopNullPos() const;

  const UILvCellManager* grid_ = nullptr;
  Affine toWorld_;
  ShootAimLinePathData result_;
  std::map<int, int> _reBoundsCellCountMap;  // how often each mirror was met, by its slot's key
  bool _hasReboundInPath = false;
  Vec2 _nowFromPos{0}, _directionV{0};
  float slope_ = 0;
  GridPos _ignoreHitPos = kNoPos;  // the mirror that the present stretch starts on
  int _ignoreDirectionCount = 0;
  float _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;  // the bounds of the ball's centre
  Vec2 _lastCalFromPos{0}, _lastCalToPos{0};
  float _lastMinY = 0;
};
