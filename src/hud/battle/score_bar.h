#pragma once

#include <vector>

#include "engine/engine.h"

class UILvScoreBarStar : public Component {
 public:
  void Bind(Fields& fields) override;
  void Reset();
  void Refresh(float shownValue);

  float finishValue = 0;  // the share of the bar at which it is earned

 private:
  Ref<Image> icon;
  const Sprite *emptySprite = nullptr, *finishSprite = nullptr;
  bool _hasFinish = false;
};

// Shows the score as a share of the level's goal score, and lights the stars.
class UILvScoreBar : public Component {
 public:
  void Bind(Fields& fields) override;
  void Init();
  void AddScore(int score);
  // In the middle, or on the left to make room for a side goal's counter.
  void SetPos(bool middle);

  int nowScore() const { return _nowScore; }
  int goalScore() const { return _goalScore; }
  // Right even while the bar is still catching up.
  int starCount() const;
  bool HasFinishShow() const { return _showValue == _value; }

 private:
  void Update() override;
  void Refresh();

  Ref<Object> mLeftPos, mMidPos;
  Ref<Image> bar;
  Ref<Text> scoreTxt;
  std::vector<Ref<UILvScoreBarStar>> stars;
  float _value = 0, _showValue = 0, _speed = 1;
  int _goalScore = 0, _nowScore = 0;
};
