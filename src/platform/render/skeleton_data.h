#pragma once
// A small skeleton: bones that each may carry one picture, and named animations that turn,
// move and scale bones by keyframes. Read from a JSON file:
//
//   {"pixelsPerUnit": 192,
//    "bones": [{"name": "body", "position": [0, 0.2], "sprite": "sprites/x/body.svg", "pivot": [0.5, 0], "order": 1},
//              {"name": "head", "parent": "body", "position": [0, 0.9], "rotation": 0, "sprite": "..."}],
//    "animations": {"idle": {"duration": 1.2,
//                            "bones": {"head": {"rotate": [[0, 0], [0.6, 5], [1.2, 0]],
//                                               "translate": [[0, 0, 0], [0.6, 0, 0.02]],
//                                               "scale": [[0, 1, 1]]}}}}}
//
// Keys add to the bone's setup pose (degrees and units) or multiply its scale, and are eased
// linearly from one to the next. Parents come before their children.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace tw {

class Sprite;

struct SkeletonBone {
  std::string name;
  int parent = -1;  // index into bones, always lower than this bone's
  Vec2 position{};
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
  std::shared_ptr<Sprite> sprite;  // may be null: a bone that only moves others
  int order = 0;                   // drawing order among the skeleton's pictures
};

/// One channel of one bone: times ascending, values per key (1 for rotate, 2 otherwise).
struct SkeletonTimeline {
  std::vector<float> times;
  std::vector<Vec2> values;
  /// The value at time t, held flat before the first key and after the last.
  Vec2 Sample(float t) const;
};

struct SkeletonBoneTrack {
  int bone = 0;
  SkeletonTimeline rotate, translate, scale;
};

struct SkeletonAnimationClip {
  float duration = 0;
  std::vector<SkeletonBoneTrack> bones;
};

/// Lifetime: shared by every skeleton that shows it; never changed once read.
struct SkeletonData {
  std::vector<SkeletonBone> bones;
  std::map<std::string, SkeletonAnimationClip, std::less<>> animations;

  int FindBone(std::string_view name) const;
  const SkeletonAnimationClip* FindAnimation(std::string_view name) const;
};

/// Reads a skeleton file; `resolve` turns a content path written in it into a file on disk.
/// Throws std::runtime_error naming what is wrong (an unknown parent, keys out of order, ...).
std::shared_ptr<const SkeletonData> ParseSkeleton(const std::string& text,
                                                  std::string (*resolve)(const std::string& contentPath));

}  // namespace tw
