/*
 * Places children on equal cells by writing their anchors, size and position. The setters only
 * store values; LateUpdate builds a signature of the inputs each frame and calls LayoutNow when it
 * differs from the stored one. LayoutNow turns the constraint into cells per line, trims that to
 * the cells in use, aligns the block through StartOffset, then places the children in sibling
 * order.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/layout_children.h"

namespace tw {

namespace {
// Rounds up without forming a + b - 1, which would overflow when b is the INT_MAX that fit can
// return. CeilDiv(7, 3) is 2 + 1 = 3.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : a / b + (a % b != 0); }
}  // namespace

std::vector<RectTransform*> GridLayoutGroup::LayoutChildren() const { return ActiveRectChildren(*gameObject()); }

// Six words are written even with no children, so the initially empty lastSignature_ never
// matches. Ids go in by order, so swapping two siblings changes it too.
std::vector<std::uint64_t> GridLayoutGroup::Signature(const std::vector<RectTransform*>& children) const {
  const RectTransform* self = gameObject()->rectTransform();
  const Vec2 size = self ? self->rect().size() : Vec2{};
  std::vector<std::uint64_t> s{
      PackFloats(size.x, size.y), PackFloats(cellSize_.x, cellSize_.y), PackFloats(spacing_.x, spacing_.y),
      PackFloats(padding_.left, padding_.right), PackFloats(padding_.top, padding_.bottom),
      (std::uint64_t(startCorner_) << 48) | (std::uint64_t(startAxis_) << 40) |
          (std::uint64_t(childAlignment_) << 32) | (std::uint64_t(constraint_) << 24) |
          std::uint64_t(constraintCount_)};
  for (RectTransform* c : children) s.push_back(c->instanceId());
  return s;
}

void GridLayoutGroup::LateUpdate() {
  auto children = LayoutChildren();
  auto signature = Signature(children);
  if (signature != lastSignature_) LayoutNow();
}

// The alignment's row and column come from its enum order: MiddleRight is 5, so 5 % 3 gives 1
// across and 5 / 3 gives 0.5 down. With width 500, 320 of cells and 10 of padding each side,
// centring starts at 10 + 160 * 0.5 = 90. A grid too large has a negative surplus and spills out
// over the padding.
float GridLayoutGroup::StartOffset(int axis, float requiredWithoutPadding, Vec2 size) const {
  const float required = requiredWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float surplus = (axis == 0 ? size.x : size.y) - required;
  const int a = static_cast<int>(childAlignment_);
  const float along = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * along;
}

void GridLayoutGroup::LayoutNow() {
  RectTransform* self = gameObject()->rectTransform();
  auto children = LayoutChildren();
  // Stored before the check below, so a missing RectTransform is logged once per change, not each
  // frame.
  lastSignature_ = Signature(children);
  if (!self) {
    log::Error("GridLayoutGroup on {} needs a RectTransform", gameObject()->Path());
    return;
  }
  const int n = static_cast<int>(children.size());
  const Vec2 size = self->rect().size();

  // How many cells fit along each axis, before the children are counted.
  int cellsX = 1, cellsY = 1;
  // N cells have only N - 1 gaps, hence the extra gap: 320 wide with cells of 100 and gaps of 10
  // gives 330 / 110 = 3. The 0.001 absorbs float error on exact fits.
  auto fit = [](float space, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      cellsX = constraintCount_;
      cellsY = std::max(1, CeilDiv(n, cellsX));
      break;
    case Constraint::FixedRowCount:
      cellsY = constraintCount_;
      cellsX = std::max(1, CeilDiv(n, cellsY));
      break;
    case Constraint::Flexible:
      cellsX = fit(size.x - padding_.horizontal(), cellSize_.x, spacing_.x);
      cellsY = fit(size.y - padding_.vertical(), cellSize_.y, spacing_.y);
      break;
  }

  const bool horizontal = startAxis_ == Axis::Horizontal;
  const int perLine = std::max(1, horizontal ? cellsX : cellsY);
  const int lines = std::max(1, CeilDiv(n, perLine));
  // Alignment must see the cells in use, not those that would fit: two children in a row with room
  // for four centre as two.
  const int usedX = horizontal ? std::clamp(cellsX, 1, std::max(1, n)) : std::clamp(cellsX, 1, lines);
  const int usedY = horizontal ? std::clamp(cellsY, 1, lines) : std::clamp(cellsY, 1, std::max(1, n));
  columns_ = n ? usedX : 0;
  rows_ = n ? usedY : 0;

  const Vec2 required{usedX * cellSize_.x + (usedX - 1) * spacing_.x,
                      usedY * cellSize_.y + (usedY - 1) * spacing_.y};
  const Vec2 start{StartOffset(0, required.x, size), StartOffset(1, required.y, size)};
  const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int col = horizontal ? i % perLine : i / perLine;
    int row = horizontal ? i / perLine : i % perLine;
    if (fromRight) col = usedX - 1 - col;
    if (fromBottom) row = usedY - 1 - row;
    // Insets from the parent's top left corner; y grows downwards here, as a list reads.
    const float left = start.x + (cellSize_.x + spacing_.x) * col;
    const float top = start.y + (cellSize_.y + spacing_.y) * row;
    RectTransform* c = children[i];
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({0, 1});
    c->SetSizeDelta(cellSize_);
    const Vec2 pivot = c->pivot();
    // The anchor is the parent's top left with y up, so the downward inset is negated. A 100 by
    // 100 cell at left 0, top 100 with a central pivot lands at (50, -150).
    c->SetAnchoredPosition({left + cellSize_.x * pivot.x, -(top + cellSize_.y * (1 - pivot.y))});
  }
}

}  // namespace tw
