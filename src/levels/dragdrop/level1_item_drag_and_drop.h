#pragma once
// Level 1 (the fish and its bowl): an item that nobody takes shows its wrong mark and
// goes home.
#include "levels/dragdrop/drag_and_drop_base.h"

namespace tw {

/// Lifetime: a component on a draggable item of main level 1.
class Level1ItemDragAndDrop : public DragAndDropBase {
 public:
  static constexpr const char* ClassName = "Level1ItemDragAndDrop";
  /// Seconds after the release before an untaken item is rejected.
  static constexpr float kRejectDelay = 0.15f;

  /// Set in the template; starts hidden.
  Ref<GameObject> wrongGO;

  void OnEndDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw
