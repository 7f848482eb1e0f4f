#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <functional>

#include "engine/engine.h"
#include "framework/motion/ease_tween.h"

// Tweens that their owner holds by value and steps itself, once a frame. Each step reports a value and whether it is
// the last.

enum class SimplemotionStatus { None, Success, Running, Pause };

using Event_ValueCount = std::function<void(float _value, bool isDone)>;
using Event_Vector3Tween = std::function<void(glm::vec3 _value, bool isDone)>;
using ColorTweenCallBack = std::function<void(Color _value, bool isDone)>;
using Event_ValueAnimationClipTween = Event_ValueCount;

class ValueTween {
 public:
  void Start(float _form, float _to, float _time, Event_ValueCount _action, EaseType _type);
  void Update();
  void Stop();
  void SetTarget(float _to) { mToValue = _to; }
  // Jumps to this fraction of the run.
  void SetTimeScale(float _scale) { mRunTime = mMaxTime * std::max(_scale, 0.f); }
  float Value() const { return mValue; }
  bool IsEnd() const { return mIsEnd; }

 private:
  EasingFunction mEaseFunc = nullptr;
  float mRunTime = 0, mMaxTime = 0, mFromValue = 0, mToValue = 0, mValue = 0;
  Event_ValueCount mCallBack;
  bool misRunning = false, mIsEnd = false;
};

class Vector3Tween {
 public:
  void Start(glm::vec3 _org, glm::vec3 _tar, float _time, Event_Vector3Tween _action, EaseType _type);
  void Update();
  void Stop() { misRunning = false; }
  void SetTarget(glm::vec3 _tar);

 private:
  std::array<ValueTween, 3> mTweenList;
  Event_Vector3Tween mCallBack;
  bool misRunning = false;
};

// Fades between two colours, once or back and forth without end.
class ColorTween {
 public:
  ColorTween() = default;
  ColorTween(const ColorTween&) = delete;

  void StartOnce(Color _form, Color _to, float _time, EaseType _type) { Start(State::Once, _form, _to, _time, _type); }
  void StartBreathe(Color _form, Color _to, float _time, EaseType _type) {
    Start(State::Breathing, _form, _to, _time, _type);
  }
  // Puts a started fade out of step with others like it.
  void RandomStart();
  void Update();
  void Stop() { mTotalState = State::Idle; }
  Color Value() const { return mRunColor; }

  ColorTweenCallBack mTweenCallBack;

 private:
  enum class State { Idle, Once, Breathing };

  void Start(State state, Color from, Color to, float time, EaseType type);
  void StartLeg();
  void CallBack(float _value, bool isDone);

  State mTotalState = State::Idle;
  bool mBreatheState = false;  // the present leg runs forward
  bool mIsChange = false;
  float mMaxTime = 0;
  Color mFromColor, mToColor, mRunColor;
  EaseType mEaseType = EaseType::linear;
  ValueTween mTimeTween;
};

// Follows a curve instead of an ease; an empty curve is linear.
class ValueAnimationCurveTween {
 public:
  void Start(float _form, float _to, float _time, Event_ValueAnimationClipTween _action, Curve _animationCurve);
  void Update();
  void Stop() { mStatus = SimplemotionStatus::None; }
  void OnPause();
  void OnContinue();
  void SetTimeScale(float _scale) { _timeStamp = mMaxTime * std::max(_scale, 0.f); }
  float value() const { return mValue; }
  SimplemotionStatus state() const { return mStatus; }

 private:
  Curve animationCurve;
  float mMaxTime = 1, _timeStamp = 0, mFromValue = 0, mToValue = 0, mValue = 0;
  SimplemotionStatus mStatus = SimplemotionStatus::None;
  Event_ValueAnimationClipTween mActionFunc;
};
