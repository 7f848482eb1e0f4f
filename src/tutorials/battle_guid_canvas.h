#pragma once

#include <optional>
#include <vector>

#include "framework/popups/float_canvas.h"

class GuidHandEffect;

// The card that explains something new when a level starts. A level has one if Prefabs/Canvas/BattleGuid holds a
// template named "guid", or "s_guid" for a special level, and its number. Once closed, the canvas may go on pointing at
// the HUD; all of that ends when the level is decided, for a hand left on a control would point through the result.
class BattleGuidCanvas : public AFloatCanvas {
 public:
  BattleGuidCanvas() { _showBannerAds = false; }
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  void Hide() override;

 protected:
  // Runs when the card first closes. The canvas then stays in the scene, inactive, and may go on watching the HUD.
  virtual void SetUp() {}
  // Ends the guide: what it heard from the HUD, its hands and the click guide.
  virtual void EndGuide();

  // The owner of every subscription to the HUD, which ends with the guide.
  Owner Watcher() const { return &*watching_; }
  Ref<GuidHandEffect> PointAt(Ref<Object> target, bool faceLeft);
  void LetGo(Ref<GuidHandEffect> hand);
  // Keeps a hand on the target until the event next passes the test.
  template <class... Args, class Test>
  void PointUntil(Ref<Object> target, bool faceLeft, Event<Args...>& event, Test passes) {
    const Ref<GuidHandEffect> hand = PointAt(target, faceLeft);
    const Owner watcher = Watcher();
    event.Add(watcher, [=, this, &event](Args... args) {
      if (!passes(args...)) return;
      event.Remove(watcher);
      LetGo(hand);
    });
  }

 private:
  void OnCreate() override;

  Ref<Skeleton> skAni;
  bool isSetUp_ = false;
  std::optional<Tracked> watching_{std::in_place};
  std::vector<Ref<GuidHandEffect>> hands_;  // out now
};
