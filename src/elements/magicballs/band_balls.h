#pragma once

#include "elements/magicballs/magic_ball.h"

// The balls that blast a band of whole rows.
class ARtBandMagicBall : public ARuntimeMagicBall {
 public:
  void CalHitShowArea(GridPos hitPos, std::vector<GridPos>& posList, const std::vector<Vec2>&) const final;

 protected:
  // The band's rows, for a ball in row `y` of a grid of `rowCount` rows. Some may lie outside the grid.
  virtual std::vector<int> Rows(int y, int rowCount) const = 0;
  virtual Routine DoBoom() = 0;
  void Blast() override;

  // Row `y`, then the rows below and above it in turn.
  static std::vector<int> RowsOutwards(int y, int reach);
  std::vector<int> CurrentRows() const;
  void DoBoomAtRow(int y);

 private:
  // Dooms the band's bubbles at once, so that nothing picks one as a target while the blast is on its way.
  void SignAllCell() const;
  static void SignAtRow(int y);
  static void CalShowPosAtRow(int y, std::vector<GridPos>& posList);
};

// Seven rows, from the middle outwards.
class ARt7RowBoomMagicBall : public ARtBandMagicBall {
 protected:
  virtual void PlayBoomAni() {}
  void PlayCombineEffect(std::string_view animation) const;

 private:
  static constexpr int kReach = 3;

  std::vector<int> Rows(int y, int) const override { return RowsOutwards(y, kReach); }
  Routine DoBoom() override;
};

// Nine rows, opening sideways from the ball's column.
class ARt9RowBoomMagicBall : public ARtBandMagicBall {
 private:
  static constexpr int kReach = 4;

  std::vector<int> Rows(int y, int) const override { return RowsOutwards(y, kReach); }
  void Blast() override { StartFinalPart(DoBoom()); }
  Routine DoBoom() override;
  void ShowBoomAniEffect(int y) const;
};

// Eleven rows from the top down. At the top or bottom of the grid the band shifts rather than shrinks.
class ARt11RowBoomMagicBall : public ARtBandMagicBall {
 public:
  void OnFlyToHitPoint(GridPos, const ShootAimLinePathData&) override;

 protected:
  std::vector<int> Rows(int y, int rowCount) const override { return GetValidRange(y, rowCount); }
  virtual void PlayScreenEffect(Vec2 position);
  void AnnounceBlast();

 private:
  static std::vector<int> GetValidRange(int y, int rowCount);
  Routine DoBoom() override;
};

// The same eleven rows from the bottom up; their cells fall instead of bursting.
class ARt11RowSpecialBoomMagicBall : public ARt11RowBoomMagicBall {
 private:
  Routine DoBoom() override;
  void DoSpecialBoomAtPos(GridPos target);
};

// The balls of three colours differ only in the colours of their effect.

class RtRedGreenBlueMagicBall : public ARt7RowBoomMagicBall {
  void PlayBoomAni() override { PlayCombineEffect("ZHJ_HO_LAN_ZI"); }
};
class RtRedYellowBlueMagicBall : public ARt7RowBoomMagicBall {
  void PlayBoomAni() override { PlayCombineEffect("ZHJ_H_HO_LAN"); }
};
class RtRedYellowGreenMagicBall : public ARt7RowBoomMagicBall {
  void PlayBoomAni() override { PlayCombineEffect("ZHJ_H_HO_ZI"); }
};
class RtYellowGreenBlueMagicBall : public ARt7RowBoomMagicBall {
  void PlayBoomAni() override { PlayCombineEffect("ZHJ_H_ZI_LAN"); }
};

// All four colours. It rushes along the first leg of its path, growing from nothing, and leaves seaweed alone.
class RtAllColorMagicBall : public ARt11RowSpecialBoomMagicBall {
 public:
  bool CanProxyShootPath() const override { return true; }
  void ProxyShootPath(const ShootAimLinePathData& pathData, float speed, Callback<int> onWaypointChange,
                      Action onFinish) override;

 private:
  Tween ShootPath1(Vec2 from, Vec2 to, float speed);
  Tween ShootRest(const std::vector<Vec2>& path, float speed, Callback<int> onWaypointChange);
};
