/*
 * Builds one GameObject per bone of a shared SkeletonData and writes the combined pose of the
 * playing tracks onto their local transforms. Initialize fills bones_ in the order of
 * data_->bones, so one index means the same bone in both, and ApplyPose relies on that.
 * SetAnimation, ClearTrack and Update change only the tracks' clips and clocks; ApplyPose turns
 * them into positions. It does nothing until the bones exist, so an animation set before
 * Initialize first shows when the build ends.
 */
#include "platform/render/skeleton_animation.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/content/component_type.h"
#include "platform/content/content_path.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"

namespace tw {

template <>
struct FieldTraits<std::shared_ptr<const SkeletonData>> : PlainField<std::shared_ptr<const SkeletonData>> {
  static constexpr bool kIsReference = true;
  static std::shared_ptr<const SkeletonData> Parse(const ContentValue& v, const FieldContext& ctx) {
    const AssetPath file = ctx.ResolveAsset(v);
    if (file.empty()) return nullptr;
    // A file that cannot be opened leaves the text empty, which ParseSkeleton rejects as malformed
    // JSON, so it is reported through the same catch.
    std::ifstream in(file.file);
    std::stringstream text;
    text << in.rdbuf();
    try {
      // The lambda must stay without captures, since ParseSkeleton takes a plain function pointer.
      return ParseSkeleton(text.str(), [](const std::string& p) { return (ContentRoot() / p).string(); });
    } catch (const std::runtime_error& e) {
      ctx.Fail("skeleton '" + file.path + "': " + e.what());
    }
  }
};

void RegisterSkeletonComponents(ComponentRegistry& registry) {
  ComponentType<SkeletonAnimation>(registry, "SkeletonAnimation")
      .Field("skeleton", &SkeletonAnimation::SetSkeleton)
      .Field("timeScale", &SkeletonAnimation::timeScale)
      .Field("sortingOrder", &SkeletonAnimation::sortingOrder);
}

void SkeletonAnimation::Initialize() {
  // Without data, built_ stays false, so a later call can still build once a skeleton has been
  // set.
  if (built_ || !data_) return;
  built_ = true;
  Engine& e = gameObject()->engine();
  for (const SkeletonBone& b : data_->bones) {
    // Parents are listed before their children, so bones_[b.parent] is already filled here.
    GameObject* parent = b.parent >= 0 ? bones_[b.parent].get() : gameObject();
    // A child the template already placed under the bone's name becomes that bone, so the
    // template can point at it and hang things on it.
    GameObject* o = nullptr;
    for (GameObject* child : parent->children())
      if (child->name() == b.name) {
        o = child;
        break;
      }
    if (!o) o = e.CreateObject(b.name, parent);
    o->SetLayer(gameObject()->layer());
    if (b.sprite) {
      auto* r = o->AddComponent<SpriteRenderer>();
      r->SetSprite(b.sprite);
      // Read once, at build time: a sortingOrder of 10 and a bone order of 2 give 12.
      r->SetSortingOrder(sortingOrder + b.order);
    }
    bones_.push_back(Ref<GameObject>(o));
  }
  ApplyPose();
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  const SkeletonAnimationClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
  if (!clip || track < 0) {
    log::Error("skeleton on '{}' has no animation '{}'", gameObject()->Path(), name);
    return false;
  }
  // Starting track 2 on an empty list makes three tracks; the two in between have no clip and are
  // skipped.
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
  tracks_[track] = {clip, std::string(name), 0, loop};
  ApplyPose();
  return true;
}

void SkeletonAnimation::ClearTrack(int track) {
  // The entry is emptied, not erased, so higher tracks keep their numbers. The bones keep their
  // pose until the next ApplyPose.
  if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[track] = {};
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track].name : std::string();
}

bool SkeletonAnimation::IsComplete(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track].clip) return true;
  const Track& t = tracks_[track];
  return !t.loop && t.time >= t.clip->duration;
}

float SkeletonAnimation::TrackTime(int track) const {
  // The clock is not wrapped: a looping clip of 1.2 seconds reports 3 after three seconds.
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track].time : 0;
}

GameObject* SkeletonAnimation::Bone(std::string_view name) const {
  const int i = data_ ? data_->FindBone(name) : -1;
  return i >= 0 && i < static_cast<int>(bones_.size()) ? bones_[i].get() : nullptr;
}

void SkeletonAnimation::Update() {
  if (!built_) return;
  const float dt = gameObject()->engine().time().deltaTime * timeScale;
  for (Track& t : tracks_)
    if (t.clip) t.time += dt;
  ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
  if (!built_) return;
  for (std::size_t i = 0; i < data_->bones.size(); ++i) {
    const SkeletonBone& b = data_->bones[i];
    // Each call starts again from the setup pose, so offsets never build up from frame to frame.
    Vec2 pos = b.position, scale = b.scale;
    float rot = b.rotation;
    for (const Track& t : tracks_) {
      if (!t.clip) continue;
      // A looping 1.2 second clip at time 3 is sampled at about 0.6. The d > 0 test keeps fmod
      // from dividing by zero.
      const float d = t.clip->duration;
      // A looping clip wraps; a finished one holds its last pose.
      const float at = t.loop && d > 0 ? std::fmod(t.time, d) : std::min(t.time, d);
      for (const SkeletonBoneTrack& bt : t.clip->bones) {
        if (bt.bone != static_cast<int>(i)) continue;
        if (!bt.rotate.times.empty()) rot += bt.rotate.Sample(at).x;
        if (!bt.translate.times.empty()) pos += bt.translate.Sample(at);
        // Sampling an empty channel gives zero, which would shrink the bone to nothing, so
        // channels without keys are skipped.
        if (!bt.scale.times.empty()) {
          const Vec2 s = bt.scale.Sample(at);
          scale = {scale.x * s.x, scale.y * s.y};
        }
      }
    }
    if (GameObject* o = bones_[i].get()) {
      Transform* tf = o->transform();
      tf->SetLocalPosition({pos.x, pos.y, 0});
      tf->SetLocalEulerAngles({0, 0, rot});
      tf->SetLocalScale({scale.x, scale.y, 1});
    }
  }
}

}  // namespace tw
