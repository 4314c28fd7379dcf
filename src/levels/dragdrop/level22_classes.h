#pragma once
// Level 22: a torn photo. Each piece carries a connector for every neighbour it can take and
// a marker for every neighbour that can take it; a piece dropped on the right connector
// snaps in, and joined pieces drag as one. One group of every piece wins.
#include <utility>
#include <vector>

#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"
#include "levels/dragdrop/piece_groups.h"

namespace tw {

class RectTransform;

/// Lifetime: a component on a photo piece of main level 22. Pieces never go home and are
/// never locked: a released piece stays where it was let go.
class Level22ItemDragAndDrop : public DragAndDropBase {
 public:
  static constexpr const char* ClassName = "Level22ItemDragAndDrop";
  /// The opening fly-in from the middle of the screen, in seconds.
  static constexpr float kFlyIn = 0.5f;

  int id = 0;

  void Start() override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component on a connector, a child of the piece that carries it, placed where
/// the received piece's centre goes.
class Level22Handle : public WinningDropHandle {
 public:
  static constexpr const char* ClassName = "Level22Handle";

  /// The piece this connector takes.
  int targetId = 0;
  /// Where the received piece goes, relative to the carrying piece.
  Ref<RectTransform> piecesTrans;
  Ref<RectTransform> parentRect;
  Ref<Level22ItemDragAndDrop> parentHandle;
  /// The piece held once done.
  Ref<RectTransform> cachePieces;

  void OnTriggerStay2D(Collider2D& other) override;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component on a marker, a child of piece V placed where the centre of piece
/// `targetId` lies when that piece's connector holds V.
class Level22HidenPieces : public Component {
 public:
  static constexpr const char* ClassName = "Level22HidenPieces";

  int targetId = 0;
  Ref<RectTransform> parentRect;
  Ref<Level22ItemDragAndDrop> parentHandle;
  /// Its own, cached on creation.
  Ref<RectTransform> rectTransform;

  void Awake() override;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component of main level 22's template; `instance` while it lives.
class Level22Manager : public Component {
 public:
  static constexpr const char* ClassName = "Level22Manager";
  static Level22Manager* instance;

  std::vector<Ref<Level22Handle>> listHandleItems;
  std::vector<Ref<Level22ItemDragAndDrop>> listDragAndDropItems;
  std::vector<Ref<Level22HidenPieces>> level22Hidens;
  /// The groups: for each piece that has joined anything, the other members.
  PieceGroups dictMerge;
  /// The opening fly-in is over; no connector takes anything before.
  bool isMoveDone = false;
  /// Scratch of the re-lay-out, in the order it was filled: each piece of the moved group
  /// and the piece it was placed from.
  std::vector<std::pair<int, int>> treeBinaryDict;
  /// Scratch of the re-lay-out: the pieces already placed.
  std::vector<int> lstMoves;
  /// 1 once a connector has taken a piece since the last begin-drag: one join a release.
  int currentHandle = 0;

  void Awake() override;
  void OnDestroy() override;

  void ChangeStateOfItems(int id, bool isDragging);
  void MoveItems(int id, Vec2 canvasDelta);
  /// Joins the group of the carrying piece `parentId` and that of the received piece
  /// `targetid`, and moves the received piece's former group to keep its layout around the
  /// place the received piece now has. The carrying piece's group does not move.
  void CheckDonePart(int parentId, int targetid, RectTransform* parentRect, RectTransform* targetRect);
  bool IsWin(int id) const;
  RectTransform* GetRectTransformOfItem(int id) const;
  Level22ItemDragAndDrop* GetItem(int id) const;
  /// The marker carried by piece `id` for piece `targetId`, or null.
  Level22HidenPieces* GetHidePieace(int id, int targetId) const;
  /// Places piece `id` beside piece `targetid` through the connector between them.
  void SetRectTransform(int id, int targetid);
  /// Places every piece of `group` that done connectors reach from the pieces of `list`,
  /// each from the piece it was reached from; `parent` is where the walk starts.
  void RecursiveFunc(const std::vector<int>& list, int parent, const std::vector<int>& group);
  std::string_view TypeName() const override { return ClassName; }

 private:
  /// One step of the walk: places the unplaced neighbours of `lstNext` and returns them.
  std::vector<int> GetList(const std::vector<int>& lstNext, const std::vector<int>& group);
  /// Connectors between two pieces of one group now hold their piece.
  void MarkJoinedConnectors();
  void DumpGroups() const;
};

}  // namespace tw
