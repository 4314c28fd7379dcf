#pragma once
// Level 10's target (the boy): a released MaskRange item is put in front of him at `anchor`
// and locked, what shows him hidden appears, and the level is won.
#include "levels/dragdrop/drop_handle_base.h"
#include "platform/core/ref.h"

namespace tw {

class RectTransform;

/// Lifetime: a component on the drop target of main level 10.
class Level10Handle : public DropHandleBase {
 public:
  static constexpr const char* ClassName = "Level10Handle";

  /// Shown once the boy is hidden; set in the template, starts hidden.
  Ref<GameObject> objectsHideGO;
  /// Where the hiding item goes; set in the template.
  Ref<RectTransform> anchor;

  void OnTriggerStay2D(Collider2D& other) override;
  void OnCompletedLevelHandle() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw
