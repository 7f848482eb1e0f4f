#pragma once

#include "board/shooting/shot_path.h"

// The touch area over the board, and the owner of every shot.
class UILvShootHander : public Component {
 public:
  bool enableShoot() const { return _enableShoot; }
  void enableShoot(bool value);
  // From the release until everything that the shot set off has ended.
  bool shooting() const { return _shooting; }
  // The shots launched in this level; elements compare against it to do something once a shot.
  int shootCount() const { return _shootCount; }

  void AfterCreateMap();

  Action onClickEvent;
  Event<> onShootEvent, afterShootEvent, onFinishShootEvent;
  Event<const ShootAimLinePathData&> onShootUseAimDataEvent;

 private:
  // TODO: aiming, flight, landing and the after-shot chain.
  bool _enableShoot = false, _shooting = false;
  int _shootCount = 0;
};
