#pragma once
// PieceGroups: pieces of a drag-and-drop level that have been joined and now move as one.
// Dragging any member drags the whole group; a join between members of two groups makes
// one group of them all.
#include <functional>
#include <map>
#include <vector>

#include "platform/math/vec.h"

namespace tw {

class DragAndDropBase;

/// Lifetime: a value held by a level's manager. Pieces are named by their ids; a piece
/// that has joined nothing has no list and is a group of one.
class PieceGroups {
 public:
  /// For each piece that has joined anything, the other members of its group in the order
  /// they joined it.
  using Lists = std::map<int, std::vector<int>>;
  /// The item that carries a piece id, or null.
  using Find = std::function<DragAndDropBase*(int id)>;

  /// The other members of `id`'s group; empty for a piece on its own.
  const std::vector<int>& Others(int id) const;
  bool HasGroup(int id) const { return lists_.count(id) != 0; }
  /// True for a piece and itself too.
  bool InOneGroup(int a, int b) const;
  /// How many pieces `id`'s group holds, itself included.
  int Size(int id) const { return static_cast<int>(Others(id).size()) + 1; }
  /// Makes one group of `a`'s and `b`'s: afterwards every member's list holds every other
  /// member. False, and nothing changes, when they already were one group.
  bool Join(int a, int b);
  const Lists& lists() const { return lists_; }

  /// Lets the other members of `id`'s group count as dragged (or not) while it moves, so
  /// that no target takes one of them half-way.
  void SetDragging(int id, bool isDragging, const Find& find) const;
  /// Moves the other members of `id`'s group by `canvasDelta`, the move `id` itself made.
  void MoveOthers(int id, Vec2 canvasDelta, const Find& find) const;

 private:
  Lists lists_;
};

}  // namespace tw
