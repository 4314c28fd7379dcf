#pragma once
// VerticalLayoutGroup: stacks the active children of a UI object from its top down, each at
// its own height, so a child switched off leaves no gap; the object can take the height of
// what it holds.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/grid_layout_group.h"

namespace tw {

class RectTransform;

/// Lifetime: a component of the column's object. It owns the vertical place of its active
/// children (anchored to its top edge, their x kept) and, with fitHeight, its own height;
/// it lays out again whenever a child comes, goes, switches on or off, or changes height.
class VerticalLayoutGroup final : public Component {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  /// The object's height follows its children, padding and spacing included (its centre
  /// stays put when its pivot is centred).
  bool fitHeight() const { return fitHeight_; }
  void SetFitHeight(bool on) { fitHeight_ = on; }

  /// Lays the children out now; LateUpdate does it when something changed.
  void LayoutNow();
  /// The height the children take, padding and spacing included.
  float contentHeight() const;

  void OnEnable() override { LayoutNow(); }
  void LateUpdate() override;
  std::string_view TypeName() const override { return "VerticalLayoutGroup"; }

 private:
  std::vector<RectTransform*> LayoutChildren() const;
  std::vector<std::uint64_t> Signature(const std::vector<RectTransform*>& children) const;

  float spacing_ = 0;
  RectOffset padding_{};
  bool fitHeight_ = false;
  std::vector<std::uint64_t> lastSignature_;
};

}  // namespace tw
