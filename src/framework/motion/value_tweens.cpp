/*
 * Steps values over time and reports them to a callback. Start stores the range and resets the
 * clock; each Update adds the frame's time, caps it at the duration, computes the value and
 * reports it with a flag for the last step. Vector3Tween and ColorTween are built on ValueTween,
 * while ValueAnimationCurveTween follows a Curve and can pause. In these Updates the end state is
 * set before the callback runs, so a callback may start the tween again.
 */
#include "framework/motion/value_tweens.h"

namespace {

// Keeps the divisions by the duration valid: 0 or a negative time becomes 0.001, which a usual
// frame finishes in one step.
float UsableDuration(float time) { return time <= 0.0001f ? 0.001f : time; }

// Calls a copy, since the callback may restart its tween and so replace itself.
template <class Function, class Value>
void Report(Function function, Value value, bool isDone) {
  if (function) function(value, isDone);
}

}  // namespace

void ValueTween::Start(float _form, float _to, float _time, Event_ValueCount _action, EaseType _type) {
  mEaseFunc = EaseTween::GetEaseFunction(_type);
  if (!mEaseFunc) Log::Error("a tween cannot run on the ease type {}", static_cast<int>(_type));
  // A refused ease counts as ended from the beginning: Update then returns at once and the
  // callback is not called.
  misRunning = mEaseFunc != nullptr;
  mIsEnd = !misRunning;
  mRunTime = mValue = 0;
  mMaxTime = UsableDuration(_time);
  mFromValue = _form;
  mToValue = _to;
  mCallBack = std::move(_action);
}

void ValueTween::Update() {
  if (!misRunning) return;
  mRunTime = std::min(mRunTime + Time::Delta(), mMaxTime);
  // The cap above makes this comparison exact: 0.49 plus a frame of 0.02 gives 0.5 for a duration
  // of 0.5, and the last fraction is exactly 1. Stop comes before Report, or it would end a run
  // that the callback has just started.
  if (mRunTime == mMaxTime) Stop();
  mValue = mEaseFunc(mFromValue, mToValue, mRunTime / mMaxTime);
  Report(mCallBack, mValue, mIsEnd);
}

// Leaves mValue as it is and does not report.
void ValueTween::Stop() {
  misRunning = false;
  mIsEnd = true;
}

void Vector3Tween::Start(glm::vec3 _org, glm::vec3 _tar, float _time, Event_Vector3Tween _action, EaseType _type) {
  // The axes get no callback of their own, so the whole vector is reported once per step instead
  // of three times.
  for (int axis = 0; axis < 3; ++axis) mTweenList[axis].Start(_org[axis], _tar[axis], _time, nullptr, _type);
  mCallBack = std::move(_action);
  misRunning = true;
}

void Vector3Tween::Update() {
  if (!misRunning) return;
  for (ValueTween& tween : mTweenList) tween.Update();
  misRunning = !std::ranges::all_of(mTweenList, &ValueTween::IsEnd);
  Report(mCallBack, glm::vec3(mTweenList[0].Value(), mTweenList[1].Value(), mTweenList[2].Value()), !misRunning);
}

void Vector3Tween::SetTarget(glm::vec3 _tar) {
  for (int axis = 0; axis < 3; ++axis) mTweenList[axis].SetTarget(_tar[axis]);
}

void ColorTween::Start(State state, Color from, Color to, float time, EaseType type) {
  mTotalState = state;
  mFromColor = from;
  mToColor = to;
  mMaxTime = time;
  mEaseType = type;
  // False here because StartLeg flips it first: the first leg then runs from 0 to 1, the next from
  // 1 to 0. The fields above must be set by now, since StartLeg steps the tween and may reach
  // CallBack at once.
  mBreatheState = mIsChange = false;
  StartLeg();
}

void ColorTween::StartLeg() {
  mBreatheState = !mBreatheState;
  mTimeTween.Start(!mBreatheState, mBreatheState, mMaxTime, std::bind_front(&ColorTween::CallBack, this), mEaseType);
  mTimeTween.Update();
}

void ColorTween::CallBack(float _value, bool isDone) {
  if (isDone && mTotalState == State::Once) mTotalState = State::Idle;
  // Only notes that the next leg is due, and Update starts it. Starting it here would recurse
  // without end when a leg is shorter than a frame, as StartLeg itself steps the tween.
  if (isDone && mTotalState == State::Breathing) mIsChange = true;
  mRunColor = Lerp(mFromColor, mToColor, _value);
  Report(mTweenCallBack, mRunColor, isDone);
}

void ColorTween::RandomStart() {
  // In about half the cases turns to the opposite leg, so that tweens started together do not all
  // fade the same way.
  if (Random::Cosmetic().Range(0, 100) < 50) StartLeg();
  mTimeTween.SetTimeScale(Random::Cosmetic().Range(0.f, 0.8f));
}

void ColorTween::Update() {
  if (mTotalState == State::Idle) return;
  // The flag is cleared before StartLeg runs, because a short leg may end within that call and set
  // it again.
  if (std::exchange(mIsChange, false)) StartLeg();
  mTimeTween.Update();
}

void ValueAnimationCurveTween::Start(float _form, float _to, float _time, Event_ValueAnimationClipTween _action,
                                     Curve _animationCurve) {
  mStatus = SimplemotionStatus::Running;
  _timeStamp = mValue = 0;
  mMaxTime = UsableDuration(_time);
  mFromValue = _form;
  mToValue = _to;
  mActionFunc = std::move(_action);
  animationCurve = std::move(_animationCurve);
}

void ValueAnimationCurveTween::Update() {
  if (mStatus != SimplemotionStatus::Running) return;
  _timeStamp = std::min(_timeStamp + Time::Delta(), mMaxTime);
  if (_timeStamp == mMaxTime) mStatus = SimplemotionStatus::Success;
  // Unclamped, so a curve may overshoot the range. The last value is the curve's at 1, which
  // equals _to only if the curve ends at 1.
  mValue = LerpUnclamped(mFromValue, mToValue, animationCurve.Evaluate(_timeStamp / mMaxTime));
  Report(mActionFunc, mValue, mStatus == SimplemotionStatus::Success);
}

void ValueAnimationCurveTween::OnPause() {
  if (mStatus == SimplemotionStatus::Running) mStatus = SimplemotionStatus::Pause;
}

void ValueAnimationCurveTween::OnContinue() {
  // _timeStamp stood still during the pause, so the run goes on from the same point.
  if (mStatus == SimplemotionStatus::Pause) mStatus = SimplemotionStatus::Running;
}
