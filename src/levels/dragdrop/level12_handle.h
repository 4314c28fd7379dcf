#pragma once
// Level 12's buckets and its dog: a bucket gives the brush its paint, the dog takes it.
#include "levels/dragdrop/answer_type.h"
#include "levels/dragdrop/drop_handle_base.h"
#include "platform/math/vec.h"

namespace tw {

class Image;

/// Lifetime: a component on a bucket or on the dog of main level 12.
class Level12Handle : public WinningDropHandle {
 public:
  static constexpr const char* ClassName = "Level12Handle";

  /// A bucket tag, or Dog.
  AnswerType type = AnswerType::None;
  /// The dog's picture, recoloured when it is painted (unset on the buckets).
  Ref<Image> imgItem;

  void ChangeColor(Color color);
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw
