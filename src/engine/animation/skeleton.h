#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tracks.h"
#include "engine/render/renderer.h"
#include "engine/scene/event.h"

struct SkeletonData {
  struct Bone {
    std::string name;
    int parent = -1;
    Vec2 position{0}, scale{1};
    float rotation = 0;
    const Sprite* sprite = nullptr;
    Color color;
    bool additive = false;
  };
  struct Animation {
    float length = 1;
    std::vector<Tracks> bones;  // by bone index
    std::vector<AnimationEvent> events;
  };
  // From a bone's index and the sprite it would show to the sprite it shows.
  using Skin = std::map<std::pair<int, const Sprite*>, const Sprite*>;

  // Null, after a logged error, when the file is missing or wrong.
  static const SkeletonData* Load(std::string_view path);

  std::string path;
  float mix = 0;
  std::vector<Bone> bones;        // in drawing order
  std::vector<int> parentsFirst;  // the order to pose them in
  std::map<std::string, Animation, std::less<>> animations;
  std::map<std::string, Skin, std::less<>> skins;
  bool mayHide = false;  // some sprite that it can show hides what is behind it
};

// Plays cut-out animations, in the scene or on a canvas alike. It stands still while its object is inactive.
class Skeleton : public Renderer {
 public:
  void Bind(Fields& fields) override;
  void Draw(Brush& brush) override;
  bool MayHide() const override;

  // Replaces the animation and the queue. `onComplete` runs at the end of each cycle, and never once the animation
  // has been replaced. A missing animation logs an error and completes in the next frame.
  void Play(std::string_view name, bool loop = false, Action onComplete = {});
  // Plays after the animation before it: `delay` seconds after that one began, or, with no delay, when it has played
  // through once.
  void Queue(std::string_view name, bool loop = false, float delay = 0, Action onComplete = {});
  // Back to the rest pose, with nothing playing.
  void Stop();
  // Moves the current animation to a time without raising anything.
  void Seek(float time) { current_.time = time; }

  bool HasAnimation(std::string_view name) const;
  float Duration(std::string_view name) const;
  // Still the name of a one-shot after it has ended.
  const std::string& CurrentAnimation() const { return current_.name; }
  bool IsPlaying() const { return current_.running; }

  const SkeletonData* Data() const { return data_; }
  void SetData(const SkeletonData* data);
  bool HasSkin(std::string_view name) const;
  // "" and "default" are the bones' own sprites.
  void SetSkin(std::string_view name);

  // Raised with the name of each event that the playing animation passes.
  Event<const std::string&> onEvent;
  float timeScale = 1;

 private:
  struct Playback {
    std::string name;
    const SkeletonData::Animation* animation = nullptr;
    bool loop = false, running = false, shown = false;
    float time = 0, elapsed = 0, delay = 0;
    Action onComplete;

    float Length() const { return animation ? animation->length : 0; }
  };

  void OnCreate() override;
  void OnDisable() override;
  void LateUpdate() override;
  Playback Prepare(std::string_view name, bool loop, Action onComplete) const;
  void Begin(Playback playback);
  void Advance(float seconds);

  // What each bone shows, as posed. A skeleton that may hide what lies behind it is drawn twice in a frame, once
  // for its opaque boxes and once to be drawn, and one that stands still is drawn as it was: it is posed again only
  // when what it is posed from changed.
  struct Posed {
    const Sprite* sprite = nullptr;
    Affine matrix;
    Color color;
    // The fade of the groups that the bone hangs from, and the bone's own alpha, which fades what hangs from it
    // where it is a group.
    float fade = 1, alpha = 1;
  };
  struct PosedFrom {
    const SkeletonData* data = nullptr;
    const SkeletonData::Animation *animation = nullptr, *previous = nullptr;
    // As bits, since the same bits give the same pose.
    std::uint32_t time = 0, previousTime = 0, mix = 0;
    bool operator==(const PosedFrom&) const = default;
  };
  const std::vector<Posed>& Pose();

  const SkeletonData* data_ = nullptr;
  std::vector<Posed> posed_;
  std::optional<PosedFrom> posedFrom_;
  std::string skin_, startAnimation_;
  bool startLoops_ = true;
  Playback current_, previous_;
  std::deque<Playback> queue_;
  int plays_ = 0;  // tells a callback's caller that the callback started something else
};
