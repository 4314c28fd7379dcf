/*
 * Reads skeleton JSON into a SkeletonData and answers lookups by name and by time. Checking
 * happens during the read: the first problem throws through Bad and the partly filled data is
 * dropped. Bones are read in full before animations, because a clip stores bone indexes found by
 * name. Sample depends on what Timeline ensures, namely times in order and one value for each
 * time.
 */
#include "platform/render/skeleton_data.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/render/sprite.h"

namespace tw {

using nlohmann::json;

namespace {

[[noreturn]] void Bad(const std::string& where, const std::string& why) { throw std::runtime_error(where + ": " + why); }

float Num(const json& j, const std::string& where) {
  if (!j.is_number()) Bad(where, "expected a number, got " + j.dump());
  return j.get<float>();
}

Vec2 Pair(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2) Bad(where, "expected [x, y], got " + j.dump());
  return {Num(j[0], where), Num(j[1], where)};
}

// `values` is how many numbers follow the time in each key. With 1, the number goes into x and y
// stays 0, which is why ApplyPose reads only x for rotation.
SkeletonTimeline Timeline(const json& keys, int values, const std::string& where) {
  SkeletonTimeline line;
  if (!keys.is_array()) Bad(where, "expected a list of keys");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    const json& k = keys[i];
    if (!k.is_array() || k.size() != static_cast<std::size_t>(values + 1))
      Bad(at, "a key is [time" + std::string(values == 1 ? ", degrees]" : ", x, y]"));
    const float t = Num(k[0], at);
    // Equal times are allowed and make a step: the earlier key's value holds at that exact time,
    // and the later key's value applies just after it.
    if (!line.times.empty() && t < line.times.back()) Bad(at, "keys must be in time order");
    line.times.push_back(t);
    line.values.push_back(values == 1 ? Vec2{Num(k[1], at), 0} : Vec2{Num(k[1], at), Num(k[2], at)});
  }
  return line;
}

}  // namespace

Vec2 SkeletonTimeline::Sample(float t) const {
  if (times.empty()) return {};
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  // The two returns above leave t strictly between the first and last key, so this scan stops
  // before the end of the list.
  std::size_t i = 1;
  while (times[i] < t) ++i;
  const float span = times[i] - times[i - 1];
  // With keys of 5 at 0.6 and 0 at 1.2, t = 0.75 gives f = 0.25 and a result of 3.75.
  const float f = span > 0 ? (t - times[i - 1]) / span : 1;
  return values[i - 1] + (values[i] - values[i - 1]) * f;
}

// During parsing this sees only the bones added so far, and ParseSkeleton uses that to check both
// duplicates and parent order.
int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the map, so it is valid only while this SkeletonData lives.
const SkeletonAnimationClip* SkeletonData::FindAnimation(std::string_view name) const {
  auto it = animations.find(name);
  return it == animations.end() ? nullptr : &it->second;
}

std::shared_ptr<const SkeletonData> ParseSkeleton(const std::string& text,
                                                  std::string (*resolve)(const std::string&)) {
  json j;
  try {
    // The last two arguments make errors throw and let the file contain comments.
    j = json::parse(text, nullptr, true, true);
  } catch (const json::parse_error& e) {
    Bad("skeleton", std::string("malformed JSON: ") + e.what());
  }
  if (!j.is_object() || !j.contains("bones")) Bad("skeleton", "expected an object with \"bones\"");
  auto data = std::make_shared<SkeletonData>();
  const float ppu = j.contains("pixelsPerUnit") ? Num(j["pixelsPerUnit"], "pixelsPerUnit") : 100.f;
  // Refusing a bad value here fails the whole file, whereas Sprite would log it and carry on with
  // 100.
  if (!(ppu > 0)) Bad("pixelsPerUnit", "must be positive");
  const json& bones = j["bones"];
  if (!bones.is_array() || bones.empty()) Bad("bones", "expected a list of at least one bone");
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const std::string at = "bones[" + std::to_string(i) + "]";
    const json& b = bones[i];
    // Fields left out keep the SkeletonBone defaults. Each read is guarded by contains, because []
    // with a missing key on a const json is undefined behaviour.
    SkeletonBone bone;
    if (!b.contains("name") || !b["name"].is_string()) Bad(at, "a bone needs a name");
    bone.name = b["name"].get<std::string>();
    if (data->FindBone(bone.name) >= 0) Bad(at, "a second bone named '" + bone.name + "'");
    if (b.contains("parent")) {
      // The bone itself is not in the list yet, so it cannot be its own parent and no cycle can
      // form. Initialize needs this order to find each parent already built.
      bone.parent = data->FindBone(b["parent"].get<std::string>());
      if (bone.parent < 0) Bad(at, "parent '" + b["parent"].get<std::string>() + "' is not a bone listed before it");
    }
    if (b.contains("position")) bone.position = Pair(b["position"], at + ".position");
    if (b.contains("rotation")) bone.rotation = Num(b["rotation"], at + ".rotation");
    if (b.contains("scale")) bone.scale = Pair(b["scale"], at + ".scale");
    if (b.contains("order")) bone.order = static_cast<int>(Num(b["order"], at + ".order"));
    if (b.contains("sprite")) {
      const Vec2 pivot = b.contains("pivot") ? Pair(b["pivot"], at + ".pivot") : Vec2{0.5f, 0.5f};
      const std::string path = b["sprite"].get<std::string>();
      // Bones that use the same file, scale and pivot share one sprite through the cache.
      bone.sprite = Sprite::Cached(resolve(path), ppu, pivot);
      if (!bone.sprite) Bad(at + ".sprite", "'" + path + "' is not an SVG or PNG image that can be read");
    }
    data->bones.push_back(std::move(bone));
  }
  if (j.contains("animations")) {
    if (!j["animations"].is_object()) Bad("animations", "expected an object of named animations");
    for (const auto& [name, a] : j["animations"].items()) {
      const std::string at = "animations." + name;
      SkeletonAnimationClip clip;
      // Collects the latest key time over all channels: rotation ending at 1.2 and translation
      // ending at 0.6 give 1.2.
      float last = 0;
      if (a.contains("bones"))
        for (const auto& [boneName, channels] : a["bones"].items()) {
          SkeletonBoneTrack track;
          track.bone = data->FindBone(boneName);
          if (track.bone < 0) Bad(at + ".bones", "no bone named '" + boneName + "'");
          const std::string bat = at + ".bones." + boneName;
          if (channels.contains("rotate")) track.rotate = Timeline(channels["rotate"], 1, bat + ".rotate");
          if (channels.contains("translate")) track.translate = Timeline(channels["translate"], 2, bat + ".translate");
          if (channels.contains("scale")) track.scale = Timeline(channels["scale"], 2, bat + ".scale");
          for (const SkeletonTimeline* l : {&track.rotate, &track.translate, &track.scale})
            if (!l->times.empty()) last = std::max(last, l->times.back());
          clip.bones.push_back(std::move(track));
        }
      // A stated duration wins over the keys. If longer, the last values are held until it ends;
      // if shorter, the later keys are not reached. With neither keys nor a duration it is 0, and
      // a clip that does not loop is complete at once.
      clip.duration = a.contains("duration") ? Num(a["duration"], at + ".duration") : last;
      if (clip.duration < 0) Bad(at + ".duration", "cannot be negative");
      data->animations.emplace(name, std::move(clip));
    }
  }
  return data;
}

}  // namespace tw
