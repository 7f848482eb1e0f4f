#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

class AMapLvBtt;

// One stretch of a chapter, which the fish swims in one go and the fog gives up in one go.
struct FishGuidPath {
  void Bind(Fields& fields);

  Ref<AMapLvBtt> toLvBtt;
  // The fog's look while this stretch is closed, and its clearing. Either may be empty.
  std::string showAniName, unlockAniName;
};

// The stretches of a chapter in map order, and the fog over those still closed. Lookups give null for none.
class FishGuid : public Component {
 public:
  void Bind(Fields& fields) override { fields("paths", paths); }

  // The path that leads on from a button. One that ends at a special level counts as reached from the button before.
  const FishGuidPath* GetNextPath(Ref<AMapLvBtt> btt) const;
  // The path that ends there.
  const FishGuidPath* GetPath(Ref<AMapLvBtt> btt) const;
  const FishGuidPath* GetPath(int lv, bool isSpecial) const;
  bool IsAtPath(Ref<AMapLvBtt> btt) const { return GetPath(btt) != nullptr; }
  const FishGuidPath* GetNextShowPath(int index) const;

  // Sets the fog as it is when that path is the last one opened; -1 or null is before the first.
  void InitCloud(int index) const;
  void InitCloud(const FishGuidPath* path) const { InitCloud(IndexOf(path)); }
  void InitCloud(Ref<AMapLvBtt> btt) const { InitCloud(GetNextPath(btt)); }
  void UnLockPath(const FishGuidPath* path) const;
  void HideCloud() const;

  std::vector<FishGuidPath> paths;

 private:
  int IndexOf(const FishGuidPath* path) const { return path ? static_cast<int>(path - paths.data()) : -1; }
};

// The fog over the part of the chapter that is not open yet.
class MapAreaCloud : public Component {
 public:
  void Bind(Fields& fields) override { fields("skAni", skAni); }
  void PlayXHAni(const std::string& name);
  // With no next look the fog is gone after the clearing.
  void UnLockShow(const std::string& clearing, const std::string& next);
  void Hide() { object->SetActive(false); }

 private:
  Ref<Skeleton> skAni;
};

// The lantern fish who swims ahead of the marker. Input is off, and the camera with him, while he swims.
class MapLanternLvFish : public Component {
 public:
  void Bind(Fields& fields) override { fields("skAni", skAni); }
  void Show(bool value);
  void PlaceAt(Ref<AMapLvBtt> btt);
  // `onArrive` is told of each button but the first.
  void MoveByPath(const std::vector<Ref<AMapLvBtt>>& btts, Callback<Ref<AMapLvBtt>> onArrive, Action onFinish);
  void MoveTo(Ref<AMapLvBtt> btt, Action onFinish);

 private:
  Vec2 LocalStop(const AMapLvBtt& btt) const;
  void SetOff();
  Action Arrival(Action onFinish);
  Routine Swimming(Vec2 local, Action onFinish);

  Ref<Skeleton> skAni;
};

// A note that pops up on the map to explain a gift or an obstacle.
class MapAreaGuidCanvas : public Component {
 public:
  void Bind(Fields& fields) override;
  void Show();
  void Hide();
  void AutoLink();
  // For its owner's creation: starts it hidden, and keeps it so when there is nothing left to explain.
  void Prepare(bool ban);
  void ShowIfHidden();

  bool banShow = false;

 private:
  void LateUpdate() override;
  void OnDisable() override;

  Ref<Canvas> mRootsCanvas;
  std::vector<Ref<CanvasGroup>> cGroups;
  Ref<Animation> aniRoot;
  bool _hiding = false;
};
