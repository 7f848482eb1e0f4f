#pragma once

#include "engine/engine.h"

// A button that plays a clip when it shows, when it is clicked and when it hides. Each clip is optional.
class CommonAniBtt : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;

  void PlayClip(const Clip* clip);
  void Show();
  void Hide();
  void ClickAni();
  Ref<Animation> ani() const { return object->GetOrAdd<Animation>(); }

  Event<> onClickEvent;
  // Starts each activation at scale zero and plays the in-clip after `delay`.
  bool autoPlay = true;
  float delay = 0.4f;

 protected:
  void OnEnable() override;

 private:
  Routine PlayingInLater();

  Handler onClick;
  const Clip *_clickClip = nullptr, *_inClip = nullptr, *_outClip = nullptr;
};

// Forwards a clip's "Fire" event to a handler.
class CommonAniEvent : public Component {
 public:
  void Bind(Fields& fields) override;
  void Fire();

 private:
  Handler onFire;
};

// A tab with a selected and a normal look. Its owner selects it; a click does not.
class ToggleSingleBtn : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override { Refresh(); }
  void SetSelect(bool _isSelect);
  void Refresh();

 private:
  void OnEnable() override { Refresh(); }

  Ref<Image> icon;
  const Sprite *normalSprite = nullptr, *SelectSprtie = nullptr;
  bool misSelect = false;
};

// Keeps its object at a given offset from a target.
class FollowScript : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetTarget(Ref<Object> newTarget, Vec2 newOffSet);

  Ref<Object> target;
  Vec2 offSet{0};

 private:
  void LateUpdate() override;
};

// Keeps its object as far from a target as it was. It switches itself off when disabled: enable it after SetTarget.
class FollowTarget : public Component {
 public:
  void SetTarget(Ref<Object> newTarget);

 private:
  void LateUpdate() override;
  void OnDisable() override { SetEnabled(false); }

  Ref<Object> target;
  Vec2 _offsetPos{0};
};
