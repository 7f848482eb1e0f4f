#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/popups/float_canvas.h"

class ShakeScript;
class UILvRole;

// What both win screens share: the board sinks as the sea's surface comes down, stars appear, and the screen stays up
// across the switch to the map so that it can dive away over it.
class AWinCanvas : public AFloatCanvas {
 public:
  void Bind(Fields& fields) override;
  using AFloatCanvas::Show;
  void Show() override;
  void Hide() override;

  void GoToHomeScene();
  void PlayAgain();
  void DoGoToLv(int nextLv);

 protected:
  // A copy of what the battle reported, for the screen outlives the battle.
  struct Result {
    int level = 0;
    bool special = false;
    int stars = 1, score = 0, needCount = 0;
  };

  // Grants and saves the win, a moment after the opening.
  virtual void Record() = 0;
  // Runs beside the sea from the opening on.
  virtual Routine Showing() = 0;
  virtual void OnSeaEvent(const std::string& name);
  virtual std::string StarAnimation(std::string_view phase) const = 0;
  virtual void OnStarsAppear() {}
  // The last moment at which the battle still exists.
  virtual void BeforeLeaving() {}
  virtual bool MermaidStars() const { return true; }

  // Shows the skeleton, plays `intro` once and then loops `loop`.
  static void Enter(Ref<Skeleton> skeleton, std::string_view intro, std::string_view loop);
  // Plays the animation and then hides the skeleton.
  static void Exit(Ref<Skeleton> skeleton, std::string_view animation);
  void BringMermaidUp();

  Ref<Skeleton> star;
  Ref<Object> waterPs;
  Result result_;
  bool _isGoing = false;

 private:
  void OnEscKey() override {}
  void PlayShowSound() override {}
  void OnDisable() override;

  void ReadResult();
  void ClearStage();
  void CallMermaidAway();
  Routine Effects();
  Routine Surfacing();
  Routine Stars();
  Routine StarSounds();
  Routine Leaving();

  Ref<Image> bg;
  Ref<Skeleton> sea, seaWave, effect;
  Ref<Object> roleWinPos, seaFollowPos, sidePs, firworks, endEffectRoot;
  Ref<ShakeScript> shakeScript;
  std::vector<Ref<Object>> starsPs;
  Ref<UILvRole> mermaid_;
};

// The decoration in front of the board, which makes way for the win screen.
class LvWinFrontPanel : public SingletonNoNewScript<LvWinFrontPanel> {
 public:
  void Bind(Fields& fields) override;
  void OnWin();

 private:
  Ref<Object> root, seaBedRoot;
  Ref<Skeleton> glassAni;
};
