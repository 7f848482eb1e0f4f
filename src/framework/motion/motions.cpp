/*
 * Runs the motions declared in the header. A Create function builds a writer, which captures its
 * target and turns a fraction into a property value, and passes it through Run to Restart. Restart
 * stores the settings and calls OnStart, which starts a clock from 0 to 1; the component's Update
 * steps that clock, and the clock calls back with the eased fraction to write. At the end come the
 * callback and then the requested deletions.
 */
#include "framework/motion/motions.h"

#include "framework/utility/tool_core.h"
#include "framework/utility/tool_graph.h"

namespace {

template <class Key, class Write>
MotionWriter Sampling(std::vector<Key> keys, Write write) {
  // An empty list still gives a valid writer that does nothing, so the run goes on for its full
  // time and its callback still comes.
  if (keys.empty()) Log::Error("a motion needs at least one key");
  return [mValueList = std::move(keys), write](float t) {
    if (!mValueList.empty()) write(ToolCore::ListLerp(mValueList, t));
  };
}

Bezier CurveOf(const MotionArc& arc) {
  // The rates measure along the way and the widths across it; _isleft flips the side for both
  // control points. From (0,0) to (100,0), rates 0.25 and 0.75 put them at x 25 and 75 before the
  // sideways push.
  const Vec2 way = arc._target - arc._orgValue, side = ToolGraph::GetVerticalDir(way) * (arc._isleft ? -1.f : 1.f);
  return {arc._orgValue, arc._orgValue + way * arc._firstRate + side * arc._firstWitdh,
          arc._orgValue + way * arc._secondRate + side * arc._secondWitdh, arc._target};
}

MotionWriter Following(Ref<Object> go, const MotionArc& arc, void (Object::*place)(Vec2)) {
  // The curve is worked out once, here, so the arc need not outlive the call. The member pointer
  // decides between world and local position.
  return [go, place, mBezier = CurveOf(arc)](float t) { ((*go).*place)(mBezier.GetPointAtTimeEx(t)); };
}

}  // namespace

namespace MotionKeys {

MotionWriter Scale(Ref<Object> go, std::vector<float> keys) {
  return Sampling(std::move(keys), [go](float scale) { go->scale = Vec2(scale); });
}
MotionWriter Rotation(Ref<Object> go, std::vector<float> keys) {
  // Writes the world rotation, so the keys are world angles for TweenMotion_LocalRotate as well.
  return Sampling(std::move(keys), [go](float angle) { go->SetWorldRotation(angle); });
}
MotionWriter LocalPosition(Ref<Object> go, std::vector<Vec2> keys) {
  return Sampling(std::move(keys), [go](Vec2 at) { go->SetLocalPosition(at); });
}
MotionWriter WorldPosition(Ref<Object> go, std::vector<Vec2> keys) {
  return Sampling(std::move(keys), [go](Vec2 at) { go->SetWorldPosition(at); });
}

}  // namespace MotionKeys

void TweenMotion_TweenBase::Restart(MotionWriter writer, float time, EaseType type, Action callback) {
  ValueUpdate = std::move(writer);
  durationTime = time;
  easingType = type;
  mCallback = std::move(callback);
  // Comes last because OnStart reads the fields set above.
  OnStart();
}

void TweenMotion_TweenBase::OnStart() {
  mTween.Start(0, 1, durationTime, std::bind_front(&TweenMotion_TweenBase::UpdateHandle, this), easingType);
  // The clock refuses an ease that has no curve.
  mStatus = mTween.IsEnd() ? SimplemotionStatus::None : SimplemotionStatus::Running;
  // Counts the current frame's time at once. If that already ends the run, as with a duration of
  // 0.01 and a frame of 0.02, the end value has to stay; otherwise the property is set back to its
  // start for this frame.
  mTween.Update();
  if (mStatus == SimplemotionStatus::Running) ValueUpdate(0);
}

void TweenMotion_TweenBase::Update() { mTween.Update(); }

void TweenMotion_TweenBase::UpdateHandle(float value, bool isDone) {
  ValueUpdate(value);
  if (!isDone) return;
  // Set before the callback, so that the callback sees a finished run and a restart from inside it
  // is not overwritten.
  mStatus = SimplemotionStatus::Success;
  mCallback();
  // Read after the callback, which can therefore still set or clear either flag. Unlike in the
  // curve family, both deletions may happen.
  if (mIsDeleteOver) Destroy(this);
  if (mIsDeleteObjectOver) Destroy(object);
}

Ref<TweenMotion_Color> TweenMotion_Color::Create(Ref<Object> _go, std::vector<Color> _list, float _time, EaseType _type,
                                                 Action _callback) {
  const Ref<Renderer> renderer = _go->GetInChildren<Renderer>();
  // Leaves before a component is added: no run starts and _callback is not called.
  if (!renderer) return nullptr;
  return Run<TweenMotion_Color>(_go, Sampling(std::move(_list), [renderer](Color color) { renderer->color = color; }),
                                _time, _type, std::move(_callback));
}

Ref<TweenMotion_Value> TweenMotion_Value::Create(Ref<Object> _go, float _org, float _target, float _time,
                                                 EaseType _type, Callback<float> _updateaction, Action _callback) {
  const auto report = [=](float t) { _updateaction(Lerp(_org, _target, t)); };
  return Run<TweenMotion_Value>(_go, report, _time, _type, std::move(_callback));
}

Ref<TweenMotion_SimpleBezierMove2D> TweenMotion_SimpleBezierMove2D::Create(Ref<Object> _go, MotionArc arc, float _time,
                                                                           EaseType _type, Action _callback) {
  // The arc is a copy, so the caller's widths stay as they were. A width of 40 at rate 0.25
  // becomes 10.
  arc._firstWitdh *= arc._firstRate;
  arc._secondWitdh *= arc._secondRate;
  return Run<TweenMotion_SimpleBezierMove2D>(_go, Following(_go, arc, &Object::SetWorldPosition), _time, _type,
                                             std::move(_callback));
}

void Simplemotion_CurveTween::Restart(MotionWriter writer, float time, Curve curve, SimplemotionCallBack callback) {
  ValueUpdate = std::move(writer);
  durationTime = time;
  animationCurve = std::move(curve);
  mCallback = std::move(callback);
  OnStart();
}

void Simplemotion_CurveTween::OnStart() {
  // The curve is copied and animationCurve kept, so OnReset can run it again. Nothing is stepped
  // here: the start value is written, and the clock moves with the next Update.
  clock_.Start(0, 1, durationTime, std::bind_front(&Simplemotion_CurveTween::OnUpdate, this), animationCurve);
  ValueUpdate(0);
}

void Simplemotion_CurveTween::OnStop() { clock_.Stop(); }

void Simplemotion_CurveTween::OnUpdate(float value, bool isDone) {
  ValueUpdate(value);
  if (!isDone) return;
  // Runs before the deletions, while the component it receives is still there.
  mCallback(this);
  if (mIsDeleteObjOver)
    Destroy(object);
  else if (mIsDeleteMonoOver)
    Destroy(this);
}

Ref<Simplemotion_CameraScale> Simplemotion_CameraScale::Create(Ref<Object> _go, float _from, float _to, float _time,
                                                               Curve _curve, SimplemotionCallBack _callback) {
  const Ref<Camera> mCamera = _go->Get<Camera>();
  // Dividing by the height leaves the aspect ratio with a height of 1, so the view keeps its
  // proportions: (20,10) gives the shape (2,1), and a half height of 3 makes it (12,6). The shape
  // is taken once, so a later change of aspect is not followed. Needs a camera whose view height
  // is not zero.
  const auto zoom = [=, shape = mCamera->viewSize / mCamera->viewSize.y](float t) {
    mCamera->viewSize = shape * 2.f * LerpUnclamped(_from, _to, t);
  };
  return Run<Simplemotion_CameraScale>(_go, zoom, _time, std::move(_curve), std::move(_callback));
}

Ref<Simplemotion_SimpleBezierMove2D> Simplemotion_SimpleBezierMove2D::Create(Ref<Object> _go, const MotionArc& arc,
                                                                             float _time, Curve _type,
                                                                             SimplemotionCallBack _callback) {
  // Passes the arc on unchanged, so here the widths are not multiplied by their rates.
  return Run<Simplemotion_SimpleBezierMove2D>(_go, Following(_go, arc, &Object::SetWorldPosition), _time,
                                              std::move(_type), std::move(_callback));
}

Ref<Simplemotion_SimpleBezierMove2DLocal> Simplemotion_SimpleBezierMove2DLocal::Create(Ref<Object> _go,
                                                                                       const MotionArc& arc,
                                                                                       float _time, Curve _type,
                                                                                       SimplemotionCallBack _callback) {
  return Run<Simplemotion_SimpleBezierMove2DLocal>(_go, Following(_go, arc, &Object::SetLocalPosition), _time,
                                                   std::move(_type), std::move(_callback));
}
