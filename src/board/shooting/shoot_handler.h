#pragma once

#include <array>
#include <memory>
#include <optional>

#include "board/shooting/shot_path.h"

class UILvAimLine;

// The touch area over the board, and the owner of every shot. Aiming is in shoot_handler.cpp, and all that follows the
// release in shot_flight.cpp.
class UILvShootHander : public Component, public PressHandler, public ClickHandler, public DragHandler {
 public:
  void Bind(Fields& fields) override;

  bool enableShoot() const { return _enableShoot; }
  // Disabling also ends the wait for what the last shot set off.
  void enableShoot(bool value);
  // From the release until everything that the shot set off has ended.
  bool shooting() const { return _shooting; }
  // From the release until the ball leaves the launcher, a moment later.
  bool launching() const;
  bool CanAim() const;
  // The shots launched in this level; elements compare against it to do something once a shot.
  int shootCount() const { return _shootCount; }
  float minAimLineRate() const { return _minAimLineRate; }
  const std::array<Ref<UILvAimLine>, 3>& aimLines() const { return _aimLines; }

  // Forgets the shot under way, wherever it has got to. Its balls' views are left to the caller.
  void CancelShot();
  void AfterCreateMap();
  void HideAllAims();
  // Whether a world point is high and steep enough, seen from the launcher, to be aimed at.
  bool IsValidAimPos(Vec2 point) const;
  // Leaves the path through a world point in UILvAimLineCalUtil.
  bool CalAimPath(Vec2 point, bool checkValid) const;
  // Where the two side lines of a three-line ball aim.
  std::array<Vec2, 2> Cal2And3AimLinePos(Vec2 point) const;

  Action onClickEvent;
  Event<> onShootEvent, afterShootEvent, onFinishShootEvent;
  Event<const ShootAimLinePathData&> onShootUseAimDataEvent;

 private:
  struct Flight {
    ARuntimeCell* ball;
    ShootAimLinePathData data;
  };

  void OnCreate() override;
  void Update() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnDrag(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override { StopAiming(); }
  void OnPointerClick(const PointerEvent&) override { onClickEvent(); }
  float DragThreshold() const override { return 0; }

  void UpdateAimLine();
  void UpdateAimLineAtPos(UILvAimLine& line, Vec2 point);
  void StopAiming();
  void DoClickUpShoot(Vec2 point);

  void DoShoot(Vec2 point);
  ARuntimeCell* MulShootLineCellProxy(const ARuntimeCell& ball) const;
  void ShootUseAimData(ARuntimeCell& ball);
  void Shoot(const std::shared_ptr<Flight>& flight);
  void ShootByPath(const std::shared_ptr<Flight>& flight);
  static void DoPassThoughBubble(Flight& flight, float reach);
  void Land(Flight& flight);
  void MoveToRightPos(GridPos slot);
  void OnFinishOneShootLine();
  void OnFinishShoot();
  Routine WaitFinishShoot();

  Ref<Object> minAnchor;
  Ref<UILvAimLine> aimLine;
  std::array<Ref<UILvAimLine>, 3> _aimLines;
  std::vector<GridPos> _showTipList;
  float _shootSpeed = 2500, _minAimLineRate = 0.4f;
  bool _enableShoot = false, _shooting = false;
  bool _needInitAfterDown = false;  // a finger is down, waiting until it may aim
  int _shootCount = 0;
  int _shootLineCount = 0;  // balls of this shot that have yet to settle
  // Owns every step of the present shot, from the release until its balls have settled.
  std::optional<Tracked> shot_;
  RoutineId chain_ = RoutineId::None;
};
