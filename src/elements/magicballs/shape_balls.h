#pragma once

#include "elements/magicballs/magic_ball.h"

// The balls of one and two colours, which are put together from the four colours' shapes: red's two rings, yellow's
// one ring, green's column and blue's row.
class ARtShapeMagicBall : public ARuntimeMagicBall {
 protected:
  using PosList = std::vector<GridPos>;
  // Without yellow, a pair's column or row is three cells wide.
  enum class Width { One, Three };

  static void CalRedShow(GridPos at, PosList& posList);
  static void CalYellowShow(GridPos at, PosList& posList);
  static void CalGreenShow(GridPos at, Width width, PosList& posList);
  static void CalBlueShow(GridPos at, Width width, PosList& posList);

  Routine DoBoomRed();
  Routine DoBoomYellow();
  Routine DoBoomGreen(Width width);
  Routine DoBoomBlue(Width width);
  // Runs two shapes side by side; `longer` is the one that ends last.
  static void StartPair(Routine shorter, Routine longer);

 private:
  // The slots that the column or columns cover `step` rows above the ball.
  static PosList ColumnStep(GridPos at, Width width, int step);
  // The slots in the ball's column from which the row or rows are swept.
  static PosList RowOrigins(GridPos at, Width width, int rowCount);
  void ShowGreenBoomAniEffect(Width width) const;
  static void ShowBlueBoomAniEffect(const PosList& origins);
};

class RtRedMagicBall : public ARtShapeMagicBall {
 public:
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;
  void BoomAni() override;

 private:
  void Blast() override { StartFinalPart(DoBoom()); }
  Routine DoBoom();
};

// These three go without the pop's sound, since each has one of its own.

class RtYellowMagicBall : public ARtShapeMagicBall {
 public:
  bool HasThreeShootLine() const override { return true; }
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;
  void BoomAni() override { RelaseUINode(); }

 private:
  void Blast() override;
};

class RtGreenMagicBall : public ARtShapeMagicBall {
 public:
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;
  void BoomAni() override { RelaseUINode(); }

 private:
  void Blast() override;
};

class RtBlueMagicBall : public ARtShapeMagicBall {
 public:
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;
  void BoomAni() override { RelaseUINode(); }

 private:
  void Blast() override;
};

// The pairs. Yellow gives each of its pairs the three-way shot.

class RtRedAndYellowMagicBall : public ARtShapeMagicBall {
 public:
  bool HasThreeShootLine() const override { return true; }
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;

 private:
  void Blast() override;
};

class RtRedAndGreenMagicBall : public ARtShapeMagicBall {
 public:
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;

 private:
  void Blast() override { StartPair(DoBoomRed(), DoBoomGreen(Width::Three)); }
};

class RtRedAndBlueMagicBall : public ARtShapeMagicBall {
 public:
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;

 private:
  void Blast() override { StartPair(DoBoomRed(), DoBoomBlue(Width::Three)); }
};

class RtYellowAndBlueMagicBall : public ARtShapeMagicBall {
 public:
  bool HasThreeShootLine() const override { return true; }
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;

 private:
  void Blast() override { StartPair(DoBoomYellow(), DoBoomBlue(Width::One)); }
};

class RtYellowAndGreenMagicBall : public ARtShapeMagicBall {
 public:
  bool HasThreeShootLine() const override { return true; }
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;

 private:
  void Blast() override { StartPair(DoBoomYellow(), DoBoomGreen(Width::One)); }
};

class RtGreenAndBlueMagicBall : public ARtShapeMagicBall {
 public:
  void CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const override;

 private:
  void Blast() override { StartPair(DoBoomGreen(Width::Three), DoBoomBlue(Width::Three)); }
};
