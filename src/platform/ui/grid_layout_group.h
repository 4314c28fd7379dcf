#pragma once
// GridLayoutGroup: places the active children of a UI object in a grid of equal cells.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace tw {

class RectTransform;

/// Which of the nine spots of the rectangle a block of cells hugs.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

/// Lifetime: a component of the list's parent object. It owns the position and size of its
/// active children (anchored to its top left) and re-lays them out whenever the children,
/// their order or activity, its own size or its settings change.
class GridLayoutGroup final : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size) { cellSize_ = size; }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner) { startCorner_ = corner; }
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis) { startAxis_ = axis; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c) { constraint_ = c; }
  int constraintCount() const { return constraintCount_; }
  /// At least 1.
  void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

  /// Lays the children out now, whatever changed; LateUpdate does it when something did.
  void LayoutNow();
  /// The cells in use: columns and rows.
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  void OnEnable() override { LayoutNow(); }
  void LateUpdate() override;
  std::string_view TypeName() const override { return "GridLayoutGroup"; }

 private:
  std::vector<RectTransform*> LayoutChildren() const;
  // Everything the layout depends on, compared each frame to skip work when nothing moved.
  std::vector<std::uint64_t> Signature(const std::vector<RectTransform*>& children) const;
  float StartOffset(int axis, float requiredWithoutPadding, Vec2 size) const;

  Vec2 cellSize_{100, 100};
  Vec2 spacing_{};
  RectOffset padding_{};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint64_t> lastSignature_;
};

}  // namespace tw
