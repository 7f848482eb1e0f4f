/*
 * Builds a SkeletonData from a JSON file and the files it includes. ReadMerged first folds the
 * includes into one document, and ReadSkeleton then reads bones, skins and animations in that
 * order, because the latter two find bones by name and store their indices. Errors are thrown all
 * the way up to LoadOnce, which logs them and yields null, so a half-read skeleton is not handed
 * out.
 */
#include "engine/animation/motion_files.h"
#include "engine/animation/skeleton.h"

namespace {

constexpr int kDeepestInclude = 8;

// The file's JSON with what it includes merged in.
Json ReadMerged(const std::string& path, int depth = 0) {
  // The first file has depth 0, so a chain of nine files is still read.
  if (depth > kDeepestInclude) throw DataError("it includes itself");
  const Json own = Assets::ReadJson(path);
  ExpectKeys(own, {"include", "mix", "bones", "skins", "animations"});
  if (!own.contains("include")) return own;

  // The included content comes first, so that this file's own entries can be laid over it.
  Json merged = ReadMerged(ValueOf<std::string>(own["include"]), depth + 1);
  if (own.contains("mix")) merged["mix"] = own["mix"];
  for (const Json& bone : Member(own, "bones")) {
    Json& bones = merged["bones"];
    const auto same =
        std::find_if(bones.begin(), bones.end(), [&](const Json& old) { return old.at("name") == bone.at("name"); });
    // A bone of the same name keeps its place in the drawing order and the members not given here;
    // a new one goes last.
    same != bones.end() ? same->update(bone) : bones.push_back(bone);
  }
  for (const char* key : {"skins", "animations"}) {
    // Entries are replaced whole: an animation here drops all of the included one with the same
    // name.
    if (own.contains(key)) merged[key].update(own[key]);
  }
  return merged;
}

int BoneIndex(const SkeletonData& data, const std::string& name) {
  const auto bone = std::ranges::find(data.bones, name, &SkeletonData::Bone::name);
  if (bone == data.bones.end()) throw DataError("there is no bone \"" + name + "\"");
  return static_cast<int>(bone - data.bones.begin());
}

void ReadBones(const Json& bones, SkeletonData& data) {
  for (const Json& json : bones) {
    ExpectKeys(json, {"name", "parent", "pos", "rotation", "scale", "sprite", "color", "alpha", "additive"});
    SkeletonData::Bone& bone = data.bones.emplace_back();
    ReadValue(json.at("name"), bone.name);
    ReadMember(json, "pos", bone.position);
    ReadMember(json, "rotation", bone.rotation);
    ReadMember(json, "scale", bone.scale);
    ReadMember(json, "sprite", bone.sprite);
    ReadMember(json, "color", bone.color);
    // Read after the color, so that it overrides the alpha the color brought.
    ReadMember(json, "alpha", bone.color.a);
    ReadMember(json, "additive", bone.additive);
  }
  const int count = static_cast<int>(data.bones.size());
  for (int i = 0; i < count; ++i) {
    // Needs a second pass, because a parent may be listed after its child.
    if (bones[i].contains("parent")) data.bones[i].parent = BoneIndex(data, ValueOf<std::string>(bones[i]["parent"]));
  }
  // Walks the list while it grows: -1 gathers the roots, then each entry gathers its children.
  // With hand on arm and arm on body, listed in that order, the result is 2, 1, 0. The size has to
  // be signed, or -1 would not compare below that of an empty list.
  for (int next = -1; next < std::ssize(data.parentsFirst); ++next) {
    for (int i = 0; i < count; ++i) {
      if (data.bones[i].parent == (next < 0 ? -1 : data.parentsFirst[next])) data.parentsFirst.push_back(i);
    }
  }
  // No root leads to a ring, so its bones are missing from the list.
  if (std::ssize(data.parentsFirst) != count) throw DataError("the bones' parents form a ring");
}

SkeletonData::Skin ReadSkin(const Json& json, const SkeletonData& data) {
  SkeletonData::Skin skin;
  for (const auto& [key, sprite] : json.items()) {
    const std::size_t colon = key.find(':');
    const int bone = BoneIndex(data, key.substr(0, colon));
    // The key "arm" swaps the bone's rest sprite, and "arm:" with a sprite's path swaps that
    // sprite.
    skin[{bone, colon == key.npos ? data.bones[bone].sprite : Sprite::Load(key.substr(colon + 1))}] =
        ValueOf<const Sprite*>(sprite);
  }
  return skin;
}

// Lays an animation over `animation`, its bases first. Their waves and motions stretch to the final length.
void ReadAnimation(const Json& all, const std::string& name, const SkeletonData& data, std::optional<float> length,
                   SkeletonData::Animation& animation, int depth = 0) {
  if (depth > kDeepestInclude || !all.contains(name)) throw DataError("there is no base \"" + name + "\"");
  const Json& json = all[name];
  ExpectKeys(json, {"base", "length", "bones", "events"});
  // The outermost length wins: a run of 0.5 over a walk of 1 gives 0.5. The innermost base stores
  // it before any tracks are read, so all layers stretch alike.
  if (!length && json.contains("length")) length = ValueOf<float>(json["length"]);
  if (json.contains("base")) {
    ReadAnimation(all, ValueOf<std::string>(json["base"]), data, length, animation, depth + 1);
  } else {
    animation.length = length.value_or(1);
  }
  for (const auto& [bone, tracks] : Member(json, "bones").items())
    animation.bones[BoneIndex(data, bone)].Read(tracks, animation.length);
  // Events are not merged: this key drops the base's events, even with an empty list, and leaving
  // it out keeps them.
  if (json.contains("events")) animation.events.clear();
  for (const Json& event : Member(json, "events")) animation.events.push_back(ValueOf<AnimationEvent>(event));
}

SkeletonData ReadSkeleton(const std::string& path) {
  const Json json = ReadMerged(path);
  SkeletonData data{.path = path};
  ReadMember(json, "mix", data.mix);
  ReadBones(Member(json, "bones"), data);
  for (const auto& [name, skin] : Member(json, "skins").items()) data.skins[name] = ReadSkin(skin, data);
  for (const auto& entry : Member(json, "animations").items()) {
    SkeletonData::Animation& animation = data.animations[entry.key()];
    animation.bones.resize(data.bones.size());
    try {
      ReadAnimation(json["animations"], entry.key(), data, std::nullopt, animation);
    } catch (const std::exception& error) {
      throw DataError(entry.key() + ": " + error.what());
    }
    // Skeleton::Advance raises events in list order, so they must follow time; equal times keep
    // their order in the file.
    std::ranges::stable_sort(animation.events, {}, &AnimationEvent::time);
  }
  const auto hides = [](const Sprite* sprite) { return sprite && sprite->MayHide(); };
  // Counts every sprite that a bone, skin or key could show, whichever is showing, so the flag
  // holds for any pose.
  for (const auto& bone : data.bones) data.mayHide |= hides(bone.sprite);
  for (const auto& [name, skin] : data.skins) {
    for (const auto& [from, to] : skin) data.mayHide |= hides(to);
  }
  for (const auto& [name, animation] : data.animations) {
    for (const Tracks& tracks : animation.bones) {
      for (const auto& key : tracks.sprites) data.mayHide |= hides(key.sprite);
    }
  }
  return data;
}

}  // namespace

const SkeletonData* SkeletonData::Load(std::string_view path) { return LoadOnce(path, ReadSkeleton); }
