/*
 * Plays skeleton animations with a queue and a short mix between them, and draws the posed bones.
 * Play, Queue and Stop change current_ through Begin, which keeps the old animation at its last
 * time as previous_, frozen, to mix from. LateUpdate moves the clock through Advance and then
 * starts what is due in the queue. Draw asks Pose for the bones, which are worked out from
 * current_ and previous_ only when those inputs differ. Callbacks may start something else at any
 * point, which plays_ reveals to the loops that called them.
 */
#include "engine/animation/skeleton.h"

#include <bit>

#include "engine/render/draw_list.h"
#include "engine/timing/time.h"

REGISTER_COMPONENT(Skeleton);

namespace {

struct BonePose {
  Vec2 position, scale;
  float rotation;
  Color color;
  const Sprite* sprite;
};

// Tracks add to the bone's rest position and rotation and multiply its scale, while a color or
// alpha track replaces the bone's own.
BonePose PoseOf(const SkeletonData& data, int index, const SkeletonData::Animation* animation, float time) {
  const SkeletonData::Bone& bone = data.bones[index];
  if (!animation) return {bone.position, bone.scale, bone.rotation, bone.color, bone.sprite};
  const Tracks& tracks = animation->bones[index];
  BonePose pose{bone.position + tracks.Offset(time), bone.scale * tracks.Scale(time),
                bone.rotation + tracks.rotation.At(time, 0),
                tracks.color.value_or(bone.color).WithAlpha(tracks.alpha.At(time, bone.color.a)), bone.sprite};
  for (const auto& key : tracks.sprites) {
    // The last key in the list that has been reached wins, so keys belong in time order. Before
    // the first one the bone's own sprite shows.
    if (key.time <= time) pose.sprite = key.sprite;
  }
  return pose;
}

BonePose Mixed(const BonePose& from, const BonePose& to, float t) {
  // Turns the short way: from 350 to 10, the remainder of 340 is -20, so the bone goes from -10 up
  // to 10.
  const float turn = std::remainder(from.rotation - to.rotation, 360.f);
  return {Lerp(from.position, to.position, t), Lerp(from.scale, to.scale, t), to.rotation + turn * (1 - t),
          Lerp(from.color, to.color, t), to.sprite};
}

}  // namespace

void Skeleton::Bind(Fields& fields) {
  Renderer::Bind(fields);
  fields("data", data_);
  fields("skin", skin_);
  fields("animation", startAnimation_);
  fields("loop", startLoops_);
  fields("timeScale", timeScale);
  if (!fields.Loading() || !data_) return;
  if (!HasSkin(skin_)) throw DataError("there is no skin \"" + skin_ + "\"");
  if (!startAnimation_.empty() && !HasAnimation(startAnimation_))
    throw DataError("there is no animation \"" + startAnimation_ + "\"");
}

void Skeleton::OnCreate() {
  if (current_.name.empty() && HasAnimation(startAnimation_)) Play(startAnimation_, startLoops_);
}

Skeleton::Playback Skeleton::Prepare(std::string_view name, bool loop, Action onComplete) const {
  // Runs even without an animation: its length is then 0, so the next Advance completes it, and
  // just once, as loop stays false.
  Playback playback{.name = std::string(name), .running = true, .onComplete = std::move(onComplete)};
  if (HasAnimation(name)) {
    playback.animation = &data_->animations.find(name)->second;
    playback.loop = loop;
  } else {
    Log::Error("{}: {} has no animation \"{}\"", object->Path(), data_ ? data_->path : "the skeleton", name);
  }
  return playback;
}

void Skeleton::Begin(Playback playback) {
  // What was not on screen is no pose to fade from.
  previous_ = {.animation = current_.shown ? current_.animation : nullptr, .time = current_.time};
  current_ = std::move(playback);
  ++plays_;
}

void Skeleton::Play(std::string_view name, bool loop, Action onComplete) {
  queue_.clear();
  Begin(Prepare(name, loop, std::move(onComplete)));
}

void Skeleton::Queue(std::string_view name, bool loop, float delay, Action onComplete) {
  // A one-shot that has ended keeps its name, so what follows it goes through the queue and is
  // started by LateUpdate.
  if (current_.name.empty() && delay <= 0) return Play(name, loop, std::move(onComplete));
  queue_.push_back(Prepare(name, loop, std::move(onComplete)));
  queue_.back().delay = delay;
}

void Skeleton::Stop() {
  queue_.clear();
  Begin({});
  // Begin has just kept the stopped animation to mix from; dropping it makes the rest pose show at
  // once.
  previous_ = {};
}

bool Skeleton::HasAnimation(std::string_view name) const { return data_ && data_->animations.contains(name); }
float Skeleton::Duration(std::string_view name) const {
  return HasAnimation(name) ? data_->animations.find(name)->second.length : 0;
}

void Skeleton::SetData(const SkeletonData* data) {
  // Playbacks point into the old data's animations, so they are dropped before the data changes.
  Stop();
  data_ = data;
}

bool Skeleton::HasSkin(std::string_view name) const {
  return name.empty() || name == "default" || (data_ && data_->skins.contains(name));
}

void Skeleton::SetSkin(std::string_view name) {
  if (HasSkin(name))
    skin_ = name;
  else
    Log::Error("{}: there is no skin \"{}\"", object->Path(), name);
}

void Skeleton::OnDisable() { current_.shown = false; }

void Skeleton::LateUpdate() {
  const int playing = plays_;
  const float seconds = Time::Delta() * timeScale;
  current_.shown = true;
  // Counts on across loops, unlike time, and also runs for a delay that was queued with nothing
  // playing.
  if (!current_.name.empty() || !queue_.empty()) current_.elapsed += seconds;
  if (current_.running) Advance(seconds);
  if (playing != plays_ || queue_.empty()) return;
  if (current_.elapsed < (queue_.front().delay > 0 ? queue_.front().delay : current_.Length())) return;
  Begin(std::move(queue_.front()));
  queue_.pop_front();
}

void Skeleton::Advance(float seconds) {
  const int playing = plays_;
  const float from = current_.time, length = current_.Length();
  const bool ends = from + seconds >= length;
  current_.time = std::min(from + seconds, length);
  if (const auto* animation = current_.animation) {
    for (const AnimationEvent& event : animation->events) {
      // An event at exactly from + seconds waits for the next step, except on the last one, which
      // would otherwise lose an event at the very end.
      if (event.time < from || (event.time >= from + seconds && !ends)) continue;
      onEvent(event.name);
      if (playing != plays_) return;
    }
  }
  if (!ends) return;
  // Settled before the callback, since the state of an animation that it starts must not be
  // overwritten.
  current_.running = current_.loop;
  if (current_.loop) current_.time = 0;
  current_.onComplete();
}

bool Skeleton::MayHide() const { return data_ && data_->mayHide; }

const std::vector<Skeleton::Posed>& Skeleton::Pose() {
  // With no mix time, an elapsed 0 is not below 0 and the weight is 1; with 0.2, an elapsed 0.05
  // gives 0.25.
  const float mix = previous_.animation && current_.elapsed < data_->mix ? current_.elapsed / data_->mix : 1;
  const PosedFrom from{data_,
                       current_.animation,
                       mix < 1 ? previous_.animation : nullptr,
                       std::bit_cast<std::uint32_t>(current_.time),
                       mix < 1 ? std::bit_cast<std::uint32_t>(previous_.time) : 0,
                       std::bit_cast<std::uint32_t>(mix)};
  if (posedFrom_ == from) return posed_;
  posedFrom_ = from;
  posed_.assign(data_->bones.size(), {});
  // A child reads its parent's matrix and fade, which must already be the new ones.
  for (const int i : data_->parentsFirst) {
    BonePose pose = PoseOf(*data_, i, current_.animation, current_.time);
    if (mix < 1) pose = Mixed(PoseOf(*data_, i, previous_.animation, previous_.time), pose, mix);
    Posed& posed = posed_[i];
    posed.sprite = pose.sprite;
    posed.matrix = Affine::Pose(pose.position, pose.rotation, pose.scale);
    if (const int parent = data_->bones[i].parent; parent >= 0) {
      posed.matrix = posed_[parent].matrix * posed.matrix;
      // A bone without a picture is a group, and fades what hangs from it.
      posed.fade = posed_[parent].fade * (data_->bones[parent].sprite ? 1 : posed_[parent].alpha);
    }
    // Kept apart from the fade: a group at 0.5 inside a group at 0.5 gives its sprites a fade of
    // 0.25, while a bone with a picture passes on only the fade it received.
    posed.alpha = pose.color.a;
    posed.color = pose.color * Color{.a = posed.fade};
  }
  return posed_;
}

void Skeleton::Draw(Brush& brush) {
  if (!data_) return;
  const auto skin = data_->skins.find(skin_);
  const std::vector<Posed>& bones = Pose();
  for (int i = 0; i < std::ssize(bones); ++i) {
    const Sprite* sprite = bones[i].sprite;
    if (skin != data_->skins.end()) {
      // Looked up by the sprite that the animation chose, so a skin can swap keyed sprites too. A
      // swap to null leaves the bone undrawn.
      if (const auto swap = skin->second.find({i, sprite}); swap != skin->second.end()) sprite = swap->second;
    }
    brush.additive = additive || data_->bones[i].additive;
    if (sprite) brush.Draw(*sprite, bones[i].matrix, bones[i].color);
  }
}
