#pragma once

#include <vector>

#include "engine/engine.h"
#include "framework/core/singleton.h"

// Lets a popup stop reacting while it closes: with `ban` set, only its background still catches the pointer.
class MyGraphicRaycaster : public Raycaster {
 public:
  void Bind(Fields& fields) override;
  bool Accepts(const Object& hit) const override { return !ban || &hit == bg.Get(); }

  Ref<Object> bg;
  bool ban = false;
};

// A window that can be shown and hidden.
class ICanvas : public Component {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Called once, when the window is next disabled: after its close, or when its scene ends.
  virtual Action& HideFun() = 0;
};

// The base of every popup: it opens and closes with a clip and a fade, shows the banner ad meanwhile, and closes on the
// back key. A class that overrides Show adds `using AFloatCanvas::Show;` to keep the form that takes a callback.
class AFloatCanvas : public ICanvas {
 public:
  void Bind(Fields& fields) override;

  void Show() override;
  void Show(Action onHide);
  void ShowNoSound();
  // Hides `oldPanel` for as long as this popup is open, then shows it again and calls `callFun`.
  virtual void ShowOverlay(Ref<ICanvas> oldPanel, Action callFun = {});
  void Hide() override;
  // Hides the popup; one that waits under an overlay is told it has closed, and stays closed when the overlay goes.
  void Withdraw();
  Action& HideFun() final { return _onHide; }
  bool IsHiding() const { return _hiding; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnEscKey() { Hide(); }
  virtual void PlayShowSound();
  virtual void AfterHideAni() { object->SetActive(false); }

  Ref<MyGraphicRaycaster> myRayCaster;
  bool _showBannerAds = true;
  bool _listenEscKey = true;
  Ref<Object> root;
  std::vector<Ref<CanvasGroup>> cGroups;
  bool _hiding = false;
  Action _onHide;

 private:
  void RestoreCovered();

  // Owns the pending end of a close, so that a new Show can cancel that and nothing else.
  std::optional<Tracked> closing_;
};

// A popup of which there is one, loaded from the template that its kPath names.
template <class T>
using ABaseSingletonFloatCanvas = ANeedLoadSingleton<T, AFloatCanvas>;

struct FloatCanvasEvent {
  static FloatCanvasEvent& Get() { return RunState<FloatCanvasEvent>(); }
  static void ShowFloatCanvas(Ref<AFloatCanvas> popup);

  // The popup most recently enabled.
  Ref<AFloatCanvas> canvas;
  Event<Ref<AFloatCanvas>> showEvent;
};
