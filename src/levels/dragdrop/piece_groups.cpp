/*
 * Keeps, for each joined piece, a list of the other members of its group. Join extends the lists
 * on both sides, and the dragging methods walk one list to flag or move the rest of the group.
 */
#include "levels/dragdrop/piece_groups.h"

#include <algorithm>

#include "levels/dragdrop/drag_and_drop_base.h"
#include "platform/core/transform.h"

namespace tw {

namespace {
// Others returns a reference, so a piece without a list needs an empty one that outlives the call.
const std::vector<int> kAlone;

void AddOnce(std::vector<int>& list, int id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}
}  // namespace

const std::vector<int>& PieceGroups::Others(int id) const {
  auto it = lists_.find(id);
  return it == lists_.end() ? kAlone : it->second;
}

bool PieceGroups::InOneGroup(int a, int b) const {
  if (a == b) return true;
  const std::vector<int>& others = Others(a);
  return std::find(others.begin(), others.end(), b) != others.end();
}

bool PieceGroups::Join(int a, int b) {
  if (InOneGroup(a, b)) return false;
  // Both sides are copied before gain appends to the lists they come from; index 0 holds the
  // joining piece.
  std::vector<int> sideA{a}, sideB{b};
  for (int m : Others(a)) sideA.push_back(m);
  for (int m : Others(b)) sideB.push_back(m);
  // Each member keeps the order it had and gains the other side after it: that side's
  // members as its joining piece lists them, then the joining piece itself.
  const auto gain = [this](const std::vector<int>& members, const std::vector<int>& side) {
    for (int m : members) {
      std::vector<int>& list = lists_[m];
      for (std::size_t i = 1; i < side.size(); ++i) AddOnce(list, side[i]);
      AddOnce(list, side[0]);
    }
  };
  // With groups {1, 2} and {3, 4}, Join(1, 3) turns the list of 1 from 2 into 2, 4, 3 and the list
  // of 3 from 4 into 4, 2, 1.
  gain(sideA, sideB);
  gain(sideB, sideA);
  return true;
}

void PieceGroups::SetDragging(int id, bool isDragging, const Find& find) const {
  for (int m : Others(id))
    if (DragAndDropBase* item = find(m)) item->isDragging = isDragging;
}

void PieceGroups::MoveOthers(int id, Vec2 canvasDelta, const Find& find) const {
  // The list leaves out `id` itself, so the piece under the finger is not moved twice.
  for (int m : Others(id))
    if (DragAndDropBase* item = find(m))
      if (RectTransform* rt = item->rectTransform.get()) rt->SetAnchoredPosition(rt->anchoredPosition() + canvasDelta);
}

}  // namespace tw
