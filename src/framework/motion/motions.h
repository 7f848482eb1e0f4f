/*
 * Declares two families of motion components that differ in their clock: TweenMotion_TweenBase
 * steps a ValueTween with an EaseType, Simplemotion_CurveTween a ValueAnimationCurveTween with a
 * Curve. What a motion changes lies in its MotionWriter; the derived types mainly offer Create
 * functions that build one. Create leads through Run to Restart and OnStart, and the component's
 * Update does the rest. The type also serves as the key under which an object holds its motion, so
 * two motions of one type cannot run on the same object.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "framework/motion/value_tweens.h"

// Components that animate one property of their object. Create gets or adds the component and restarts it; the
// callback of a run that it replaces is dropped.

// Writes the property for a fraction of the run.
using MotionWriter = std::function<void(float)>;

// A curved move: control points at two fractions of the way, pushed sideways by two widths.
struct MotionArc {
  Vec2 _orgValue, _target;
  // Fractions of the way, then distances to the side. On a way 200 long, rates 0.25 and 0.75 put
  // the control points 50 and 150 along it.
  float _firstRate, _secondRate, _firstWitdh, _secondWitdh;
  bool _isleft;
};

// The family that is driven by an EaseType.
class TweenMotion_TweenBase : public Component {
 public:
  // None until a run has started, and also after an ease without a curve such as punch; Success
  // once the run has reached its end.
  SimplemotionStatus state() const { return mStatus; }
  // Runs again from the start with the stored writer and settings. Needs an earlier Create, since
  // calling an empty MotionWriter throws std::bad_function_call.
  void OnStart();
  void OnReset() { OnStart(); }

  // The ease and the duration are read when a run starts, so a change during a run counts from the
  // next OnStart. mCallback is read at the end, so a change to it still affects the current run.
  EaseType easingType = EaseType::linear;
  float durationTime = 1;
  Action mCallback;
  // Delete the component, or its whole object, after the callback. Restart does not clear them, so
  // a component that is reused keeps the flags of its previous run.
  bool mIsDeleteOver = false, mIsDeleteObjectOver = false;

 protected:
  template <class T>
  static Ref<T> Run(Ref<Object> go, MotionWriter writer, float time, EaseType type, Action callback) {
    // Reuses the T that is already on the object, so a new run takes over from the old one in
    // place. Motions of different types get separate components and run side by side.
    const Ref<T> motion = go->GetOrAdd<T>();
    motion->Restart(std::move(writer), time, type, std::move(callback));
    return motion;
  }

 private:
  void Restart(MotionWriter writer, float time, EaseType type, Action callback);
  void Update() override;
  void UpdateHandle(float value, bool isDone);

  // Kept after the run ends, which is what lets OnReset repeat it.
  MotionWriter ValueUpdate;
  ValueTween mTween;
  SimplemotionStatus mStatus = SimplemotionStatus::None;
};

// The writers of the key-list motions: each samples its keys with ListLerp.
namespace MotionKeys {
MotionWriter Scale(Ref<Object> go, std::vector<float> keys);
MotionWriter Rotation(Ref<Object> go, std::vector<float> keys);
MotionWriter LocalPosition(Ref<Object> go, std::vector<Vec2> keys);
MotionWriter WorldPosition(Ref<Object> go, std::vector<Vec2> keys);
}  // namespace MotionKeys

// The writer is part of the type. TweenMotion_LocalVector3 and TweenMotion_PostionVector3 share
// the key type Vec2 and are still different components, so starting one does not replace the
// other; run together, both would move the same object.
template <class Key, MotionWriter (*kWriter)(Ref<Object>, std::vector<Key>)>
struct KeyedTweenMotion : TweenMotion_TweenBase {
  static Ref<KeyedTweenMotion> Create(Ref<Object> _go, std::vector<Key> _list, float _time, EaseType _type,
                                      Action _callback = {}) {
    return Run<KeyedTweenMotion>(_go, kWriter(_go, std::move(_list)), _time, _type, std::move(_callback));
  }
  // The plain run from one value to another is a list of two keys.
  static Ref<KeyedTweenMotion> Create(Ref<Object> _go, Key _orgValue, Key _target, float _time, EaseType _type,
                                      Action _callback = {}) {
    return Create(_go, std::vector<Key>{_orgValue, _target}, _time, _type, std::move(_callback));
  }
};
using TweenMotion_Scale = KeyedTweenMotion<float, MotionKeys::Scale>;
using TweenMotion_LocalRotate = KeyedTweenMotion<float, MotionKeys::Rotation>;
using TweenMotion_LocalVector3 = KeyedTweenMotion<Vec2, MotionKeys::LocalPosition>;
using TweenMotion_PostionVector3 = KeyedTweenMotion<Vec2, MotionKeys::WorldPosition>;

// Tints the first renderer on or below the object; null when there is none.
struct TweenMotion_Color : TweenMotion_TweenBase {
  // The renderer is looked up once, at Create; the run goes on tinting that one. Test the result
  // before using it.
  static Ref<TweenMotion_Color> Create(Ref<Object> _go, std::vector<Color> _list, float _time, EaseType _type,
                                       Action _callback = {});
  static Ref<TweenMotion_Color> Create(Ref<Object> _go, Color _orgcolor, Color _target, float _time, EaseType _type,
                                       Action _callback = {}) {
    return Create(_go, std::vector{_orgcolor, _target}, _time, _type, std::move(_callback));
  }
};

// Hands a value to a function. It never overshoots, whatever the ease.
struct TweenMotion_Value : TweenMotion_TweenBase {
  // _go only carries the component that keeps the time; none of its properties is written.
  // _updateaction gets the start value first, unless the first step already ends the run.
  static Ref<TweenMotion_Value> Create(Ref<Object> _go, float _org, float _target, float _time, EaseType _type,
                                       Callback<float> _updateaction, Action _callback = {});
};

// Here each width is scaled by its rate.
struct TweenMotion_SimpleBezierMove2D : TweenMotion_TweenBase {
  // Takes the arc by value because it changes the widths before building the curve.
  static Ref<TweenMotion_SimpleBezierMove2D> Create(Ref<Object> _go, MotionArc arc, float _time, EaseType _type,
                                                    Action _callback = {});
};

// Declared ahead because the callback type names the class, while the class itself stores such a
// callback.
class Simplemotion_CurveTween;
using SimplemotionCallBack = Callback<Ref<Simplemotion_CurveTween>>;

// The family that is driven by a curve, and can be paused.
class Simplemotion_CurveTween : public Component {
 public:
  // Starts over with the stored writer, curve and duration, also out of a pause. As in the other
  // family it needs an earlier Create.
  void OnStart();
  void OnReset() { OnStart(); }
  void OnStop();
  // Pausing acts only on a running clock and continuing only on a paused one, so neither can
  // revive a run that has finished.
  void OnPause() { clock_.OnPause(); }
  void OnContinue() { clock_.OnContinue(); }
  // The clock runs from 0 to 1, so this is the curve's own output, and it can leave that range
  // where the curve does. Before the first start it is 0.
  float curveValue() const { return clock_.state() == SimplemotionStatus::None ? 0 : clock_.value(); }

  Curve animationCurve;
  float durationTime = 1;
  SimplemotionCallBack mCallback;
  // Deleting the object takes precedence: with both set, only the object is destroyed explicitly.
  // Both outlast a Restart.
  bool mIsDeleteObjOver = false, mIsDeleteMonoOver = false;

 protected:
  template <class T>
  static Ref<T> Run(Ref<Object> go, MotionWriter writer, float time, Curve curve, SimplemotionCallBack callback) {
    // One component per type and object, so starting the same kind of motion again takes over the
    // running one.
    const Ref<T> motion = go->GetOrAdd<T>();
    motion->Restart(std::move(writer), time, std::move(curve), std::move(callback));
    return motion;
  }

 private:
  void Restart(MotionWriter writer, float time, Curve curve, SimplemotionCallBack callback);
  void Update() override { clock_.Update(); }
  void OnUpdate(float value, bool isDone);

  MotionWriter ValueUpdate;
  // Owns the elapsed time and the pause state; the component adds only the writing, the callback
  // and the deletions.
  ValueAnimationCurveTween clock_;
};

// The curve-driven twin of KeyedTweenMotion, with the same writers and again one component type
// for each writer.
template <class Key, MotionWriter (*kWriter)(Ref<Object>, std::vector<Key>)>
struct KeyedSimplemotion : Simplemotion_CurveTween {
  static Ref<KeyedSimplemotion> Create(Ref<Object> _go, std::vector<Key> _list, float _time, Curve _curve,
                                       SimplemotionCallBack _callback = {}) {
    return Run<KeyedSimplemotion>(_go, kWriter(_go, std::move(_list)), _time, std::move(_curve), std::move(_callback));
  }
  static Ref<KeyedSimplemotion> Create(Ref<Object> _go, Key _from, Key _to, float _time, Curve _curve,
                                       SimplemotionCallBack _callback = {}) {
    return Create(_go, std::vector<Key>{_from, _to}, _time, std::move(_curve), std::move(_callback));
  }
  // From where the object is.
  static Ref<KeyedSimplemotion> Create(Ref<Object> _go, Vec2 _target, float _time, Curve _curve,
                                       SimplemotionCallBack _callback = {}) requires std::same_as<Key, Vec2> {
    const Vec2 from = kWriter == MotionKeys::WorldPosition ? _go->WorldPosition() : _go->LocalPosition();
    return Create(_go, from, _target, _time, std::move(_curve), std::move(_callback));
  }
};
using Simplemotion_EqualScale = KeyedSimplemotion<float, MotionKeys::Scale>;
using Simplemotion_PositionMove = KeyedSimplemotion<Vec2, MotionKeys::WorldPosition>;
using Simplemotion_localPosMove = KeyedSimplemotion<Vec2, MotionKeys::LocalPosition>;

// Zooms the object's camera between two half heights.
struct Simplemotion_CameraScale : Simplemotion_CurveTween {
  // _from and _to are half the view height, so 5 shows a height of 10. The object needs a Camera
  // of its own.
  static Ref<Simplemotion_CameraScale> Create(Ref<Object> _go, float _from, float _to, float _time, Curve _curve,
                                              SimplemotionCallBack _callback = {});
};

struct Simplemotion_SimpleBezierMove2D : Simplemotion_CurveTween {
  static Ref<Simplemotion_SimpleBezierMove2D> Create(Ref<Object> _go, const MotionArc& arc, float _time, Curve _type,
                                                     SimplemotionCallBack _callback = {});
};

// Reads the arc in the parent's space, so the path moves along with a parent that moves.
struct Simplemotion_SimpleBezierMove2DLocal : Simplemotion_CurveTween {
  static Ref<Simplemotion_SimpleBezierMove2DLocal> Create(Ref<Object> _go, const MotionArc& arc, float _time,
                                                          Curve _type, SimplemotionCallBack _callback = {});
};
