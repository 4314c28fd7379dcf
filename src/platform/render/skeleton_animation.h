#pragma once
// SkeletonAnimation: shows a SkeletonData as child objects, one per bone, and plays its named
// animations on tracks. Later tracks are laid over earlier ones.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/skeleton_data.h"

namespace tw {

class ComponentRegistry;
class GameObject;

/// Lifetime: a component; its bone objects are its object's children and die with it.
class SkeletonAnimation : public Component {
 public:
  void SetSkeleton(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
  const SkeletonData* skeleton() const { return data_.get(); }
  /// Playback speed of every track; 0 holds the pose.
  float timeScale = 1;
  /// The pictures draw from this order up, each bone adding its own.
  int sortingOrder = 0;

  /// Builds the bone objects in their setup pose; once, later calls do nothing. A child already
  /// present under a bone's name (at its parent) is taken as that bone, not built again.
  void Initialize();
  /// Starts `name` from its beginning on `track`. An unknown name is logged and changes nothing.
  bool SetAnimation(int track, std::string_view name, bool loop);
  void ClearTrack(int track);
  /// The animation on the track, or empty.
  std::string CurrentAnimation(int track) const;
  /// A track that is not looping has played to its end (an empty track counts as complete).
  bool IsComplete(int track) const;
  float TrackTime(int track) const;
  GameObject* Bone(std::string_view name) const;

  void Awake() override { Initialize(); }
  void Update() override;
  std::string_view TypeName() const override { return "SkeletonAnimation"; }

 private:
  struct Track {
    const SkeletonAnimationClip* clip = nullptr;
    std::string name;
    float time = 0;
    bool loop = false;
  };
  void ApplyPose();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Ref<GameObject>> bones_;
  bool built_ = false;
};

/// The skeleton field ("skeleton": "anims/girl.json"), read and checked when the content loads.
void RegisterSkeletonComponents(ComponentRegistry& registry);

}  // namespace tw
