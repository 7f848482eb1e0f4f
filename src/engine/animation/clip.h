#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tracks.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

// Moves, scales and fades scene objects, relative to the placement that their template gave them.
struct Clip {
  struct Target {
    std::string name;
    Tracks tracks;
  };

  // Null, after a logged error, when the file is missing or wrong.
  static const Clip* Load(std::string_view path);

  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<Target> targets;
  std::vector<AnimationEvent> events;  // each names an operation, as a button's handler does
};

// Plays one clip at a time on its object and those below it.
class Animation : public Component {
 public:
  void Bind(Fields& fields) override;

  // Shows the first frame at once. A null clip completes at once; an unknown name also logs an error.
  void Play(const Clip* clip, Action onComplete = {});
  void Play(std::string_view name, Action onComplete = {});
  // As Play, but eases over from the present pose.
  void CrossFade(std::string_view name, float seconds);
  void Stop() { clip_ = nullptr; }
  bool IsPlaying() const { return clip_ != nullptr; }

 private:
  struct Bound {
    Ref<Object> object;
    Placement from;
  };

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void LateUpdate() override;
  const Clip* Find(std::string_view name) const;
  void Begin(const Clip* clip, float fade, Action onComplete);
  void Pose(float time);

  std::vector<const Clip*> clips_;
  std::string playOnEnable_;
  const Clip* clip_ = nullptr;
  std::vector<Bound> bound_;
  Action onComplete_;
  float time_ = 0, fade_ = 0;
  int plays_ = 0;
};
