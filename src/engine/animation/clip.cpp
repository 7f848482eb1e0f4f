/*
 * Poses scene objects from keyed tracks read from JSON and calls the handlers of the events that a
 * clip lists. Play and CrossFade both go through Begin, which looks up the clip's targets into
 * bound_, entry for entry, and shows time 0. From then on LateUpdate moves the time, poses and
 * raises events. Pose builds on the rest placement and the one kept by Begin, so nothing piles up
 * from frame to frame.
 */
#include "engine/animation/clip.h"

#include "engine/animation/motion_files.h"
#include "engine/render/renderer.h"
#include "engine/scene/handler.h"
#include "engine/timing/time.h"

REGISTER_COMPONENT(Animation);

namespace {

Clip ReadClip(const std::string& path) {
  const Json json = Assets::ReadJson(path);
  ExpectKeys(json, {"length", "loop", "targets", "events"});
  Clip clip{.name = path.substr(path.rfind('/') + 1)};
  // The length comes before the targets, since Tracks::Read takes its default spans from it.
  ReadMember(json, "length", clip.length);
  ReadMember(json, "loop", clip.loop);
  for (const auto& [name, tracks] : Member(json, "targets").items())
    clip.targets.emplace_back(name).tracks.Read(tracks, clip.length);
  for (const Json& event : Member(json, "events")) clip.events.push_back(ValueOf<AnimationEvent>(event));
  return clip;
}

void SetAlpha(const Object& object, float alpha) {
  // A group takes precedence: where an object has both, the renderer's own alpha stays as it was.
  if (const auto group = object.Get<CanvasGroup>())
    group->alpha = alpha;
  else if (const auto renderer = object.Get<Renderer>())
    renderer->color.a = alpha;
}

}  // namespace

const Clip* Clip::Load(std::string_view path) { return LoadOnce(path, ReadClip); }

void Animation::Bind(Fields& fields) {
  fields("clips", clips_);
  fields("play", playOnEnable_);
  if (!fields.Loading() || playOnEnable_.empty()) return;
  if (!Find(playOnEnable_)) throw DataError("\"" + playOnEnable_ + "\" is not among the clips");
}

const Clip* Animation::Find(std::string_view name) const {
  // Drops the directories from the wanted name as ReadClip does, so "Doors/Open" finds "Open".
  // Entries may be null.
  const auto found = std::ranges::find_if(
      clips_, [&](const Clip* clip) { return clip && clip->name == name.substr(name.rfind('/') + 1); });
  if (found != clips_.end()) return *found;
  Log::Error("{}: there is no clip \"{}\"", object->Path(), name);
  return nullptr;
}

void Animation::OnEnable() {
  if (!playOnEnable_.empty() && !clip_) Play(playOnEnable_);
}

void Animation::Play(const Clip* clip, Action onComplete) { Begin(clip, 0, std::move(onComplete)); }
void Animation::Play(std::string_view name, Action onComplete) { Begin(Find(name), 0, std::move(onComplete)); }
void Animation::CrossFade(std::string_view name, float seconds) { Begin(Find(name), seconds, {}); }

void Animation::Begin(const Clip* clip, float fade, Action onComplete) {
  if (!clip) return onComplete();
  clip_ = clip;
  time_ = 0;
  fade_ = fade;
  onComplete_ = std::move(onComplete);
  ++plays_;
  bound_.clear();
  for (const Clip::Target& target : clip->targets) {
    const Ref<Object> found = target.name == "." ? object : object->Find(target.name);
    if (!found) Log::Error("{}: the clip {} finds no \"{}\"", object->Path(), clip->name, target.name);
    // A target that was not found still takes a slot, because Pose pairs bound_[i] with
    // targets[i].
    bound_.push_back({found, found ? Placement(*found) : Placement()});
  }
  Pose(0);
}

void Animation::Pose(float time) {
  // Without a fade, 0 < 0 is false and nothing is divided; with a fade of 0.5, time 0.1 gives a
  // weight of 0.2.
  const float weight = time < fade_ ? time / fade_ : 1;
  for (std::size_t i = 0; i < bound_.size(); ++i) {
    Object* target = bound_[i].object.Get();
    if (!target) continue;
    const Tracks& tracks = clip_->targets[i].tracks;
    const Placement &rest = target->rest, &from = bound_[i].from;
    if (tracks.x) target->position.x = Lerp(from.position.x, rest.position.x + tracks.x.At(time, 0), weight);
    if (tracks.y) target->position.y = Lerp(from.position.y, rest.position.y + tracks.y.At(time, 0), weight);
    if (tracks.rotation) target->rotation = Lerp(from.rotation, rest.rotation + tracks.rotation.At(time, 0), weight);
    if (tracks.scale || tracks.scaleX || tracks.scaleY)
      target->scale = Lerp(from.scale, rest.scale * tracks.Scale(time), weight);
    if (tracks.alpha) SetAlpha(*target, tracks.alpha.At(time, 1));
  }
}

void Animation::LateUpdate() {
  if (!clip_) return;
  const Clip& clip = *clip_;
  const int playing = plays_;
  const float from = std::exchange(time_, time_ + Time::Delta());
  const bool ends = time_ >= clip.length;
  // A loop starts again at time 0 and would otherwise fade once more from the old placement.
  if (ends) fade_ = 0;
  Pose(std::min(time_, clip.length));
  for (const AnimationEvent& event : clip.events) {
    // The new time itself is left to the next frame, so that no event runs twice. The last frame
    // takes the rest: going from 0.95 to 1.05 in a clip of length 1, an event at 1 still runs.
    if (event.time >= from && (event.time < time_ || ends)) Handler{event.name}.Invoke(*object);
    if (playing != plays_ || !clip_) return;
  }
  if (!ends) return;
  time_ = 0;
  // Comes before the callback, so that a clip which the callback plays is not stopped.
  if (!clip.loop) Stop();
  onComplete_();
}
