/*
 * Runs a jigsaw whose pieces drag in joined groups. Dragging a piece moves its partners through
 * the manager, and after the release a connector's trigger callback snaps the received piece in
 * and calls CheckDonePart. That merges both groups in dictMerge, then walks the done connectors
 * outward from the received piece to re-place its old partners around it. Everything meets through
 * Level22Manager::instance, whose isMoveDone and currentHandle gate joining. Each piece is placed
 * from a neighbour's anchored position, so that neighbour must already be in its final place.
 */
#include "levels/dragdrop/level22_classes.h"

#include <algorithm>

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

#include <fmt/ranges.h>

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level22ItemDragAndDrop>(r).Required("id", &Level22ItemDragAndDrop::id);
  DropHandleType<Level22Handle>(r)
      .Required("targetId", &Level22Handle::targetId)
      .Required("piecesTrans", &Level22Handle::piecesTrans)
      .Required("parentRect", &Level22Handle::parentRect)
      .Required("parentHandle", &Level22Handle::parentHandle)
      .Optional("cachePieces", &Level22Handle::cachePieces);
  ComponentType<Level22HidenPieces>(r, Level22HidenPieces::ClassName)
      .Required("targetId", &Level22HidenPieces::targetId)
      .Required("parentRect", &Level22HidenPieces::parentRect)
      .Required("parentHandle", &Level22HidenPieces::parentHandle);
  ComponentType<Level22Manager>(r, Level22Manager::ClassName)
      .Required("listHandleItems", &Level22Manager::listHandleItems)
      .Required("listDragAndDropItems", &Level22Manager::listDragAndDropItems)
      .Required("level22Hidens", &Level22Manager::level22Hidens)
      .Field("isMoveDone", &Level22Manager::isMoveDone)
      .Field("currentHandle", &Level22Manager::currentHandle);
}};

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// A dead reference gives -1, which the connector walk treats as no piece, so real ids must not be
// negative.
int IdOf(const Ref<Level22ItemDragAndDrop>& piece) { return piece ? piece->id : -1; }

}  // namespace

Level22Manager* Level22Manager::instance = nullptr;

// ---------------------------------------------------------------- piece

void Level22ItemDragAndDrop::Start() {
  RectTransform* rt = rectTransform.get();
  if (!rt) return;
  // The pieces are thrown out of the middle of the photo onto the table.
  rt->SetAnchoredPosition({0, 0});
  // The manager is looked up when the tween ends, as it may be gone by then. Each fly-in lasts
  // kFlyIn, so the first to finish opens joining for the whole level.
  Tweens::AnchoredMove(rt, {cacheStartPos.x, cacheStartPos.y}, kFlyIn).SetEase(Ease::InQuad).OnComplete([] {
    if (Level22Manager* m = Level22Manager::instance) m->isMoveDone = true;
  });
}

void Level22ItemDragAndDrop::OnBeginDrag(PointerEventData& eventData) {
  DragAndDropBase::OnBeginDrag(eventData);
  if (Level22Manager* m = Level22Manager::instance) {
    m->ChangeStateOfItems(id, true);
    // Reopens joining before the release, because connectors test this flag in trigger callbacks
    // once the piece is let go.
    m->currentHandle = 0;
  }
}

void Level22ItemDragAndDrop::OnDrag(PointerEventData& eventData) {
  if (!isCanDrag) return;
  const Vec2 delta = CanvasDelta(eventData);
  MoveBy(delta);
  // The partners get the same canvas delta as the dragged piece, which keeps their offsets to it.
  if (Level22Manager* m = Level22Manager::instance) m->MoveItems(id, delta);
}

void Level22ItemDragAndDrop::OnEndDrag(PointerEventData& eventData) {
  EndDragging();
  Level22Manager* m = Level22Manager::instance;
  if (!m) return;
  // Comes before the cancel test, so a cancelled drag also clears the dragging state of the group.
  m->ChangeStateOfItems(id, false);
  // A finger the system took away drops nothing: the group stays where it is, unjoined.
  if (eventData.canceled) m->currentHandle = 1;
}

// ---------------------------------------------------------------- connector and marker

void Level22Handle::OnTriggerStay2D(Collider2D& other) {
  Level22Manager* m = Level22Manager::instance;
  // Pieces start stacked on one point, where connectors could overlap the pieces they take, hence
  // the wait for the fly-in.
  if (!m || !m->isMoveDone || m->currentHandle != 0) return;
  auto* piece = ReleasedItem<Level22ItemDragAndDrop>(other);
  Level22ItemDragAndDrop* carrier = parentHandle.get();
  if (!piece || piece->id != targetId || !carrier || carrier->isDragging) return;
  RectTransform* placed = piece->rectTransform.get();
  RectTransform* spot = piecesTrans.get();
  RectTransform* carrierRect = parentRect.get();
  // The last check before any write: a missing transform must not use up this release's join or
  // mark the connector done.
  if (!placed || !spot || !carrierRect) return;
  m->currentHandle = 1;
  isDone = true;
  cachePieces = placed;
  // The spot is an offset from the carrier: a carrier at (100, 50) with a spot at (80, 0) puts the
  // piece at (180, 50).
  placed->SetAnchoredPosition(spot->anchoredPosition() + carrierRect->anchoredPosition());
  m->CheckDonePart(carrier->id, piece->id, carrierRect, placed);
  if (m->IsWin(carrier->id)) OnCompletedLevelHandle();
}

void Level22HidenPieces::Awake() {
  // SetRectTransform reads this; while it is empty, that method falls back to the connector's own
  // offset.
  if (!rectTransform) rectTransform = gameObject()->rectTransform();
}

// ---------------------------------------------------------------- manager

void Level22Manager::Awake() { instance = this; }

void Level22Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

Level22ItemDragAndDrop* Level22Manager::GetItem(int id) const {
  for (const Ref<Level22ItemDragAndDrop>& piece : listDragAndDropItems)
    if (piece && piece->id == id) return piece.get();
  return nullptr;
}

RectTransform* Level22Manager::GetRectTransformOfItem(int id) const {
  Level22ItemDragAndDrop* piece = GetItem(id);
  return piece ? piece->rectTransform.get() : nullptr;
}

Level22HidenPieces* Level22Manager::GetHidePieace(int id, int targetId) const {
  for (const Ref<Level22HidenPieces>& marker : level22Hidens)
    if (marker && IdOf(marker->parentHandle) == id && marker->targetId == targetId) return marker.get();
  return nullptr;
}

void Level22Manager::ChangeStateOfItems(int id, bool isDragging) {
  // The lookup turns the ids kept by dictMerge into pieces, and gives null for an id whose piece
  // is gone.
  dictMerge.SetDragging(id, isDragging, [this](int m) -> DragAndDropBase* { return GetItem(m); });
}

void Level22Manager::MoveItems(int id, Vec2 canvasDelta) {
  dictMerge.MoveOthers(id, canvasDelta, [this](int m) -> DragAndDropBase* { return GetItem(m); });
}

bool Level22Manager::IsWin(int id) const {
  // The list size counts dead references too, so losing a piece does not lower the group size
  // needed to win.
  return static_cast<int>(listDragAndDropItems.size()) == dictMerge.Size(id);
}

// Looks for a connector in either direction between the two pieces and derives the position of
// `id` from `targetid`, which stays put. If either transform is missing, nothing moves. Without a
// marker the connector's offset is subtracted: `targetid` at (250, 40) and an offset of (100, 0)
// put `id` at (150, 40).
void Level22Manager::SetRectTransform(int id, int targetid) {
  RectTransform* piece = GetRectTransformOfItem(id);
  RectTransform* beside = GetRectTransformOfItem(targetid);
  if (!piece || !beside) return;
  for (const Ref<Level22Handle>& h : listHandleItems) {
    if (!h) continue;
    const int carrier = IdOf(h->parentHandle);
    if (carrier == id && h->targetId == targetid) {
      // Piece `id` holds `targetid`: the marker on `targetid` says where `id` lies.
      if (Level22HidenPieces* marker = GetHidePieace(targetid, id); marker && marker->rectTransform)
        piece->SetAnchoredPosition(marker->rectTransform->anchoredPosition() + beside->anchoredPosition());
      else if (h->piecesTrans)
        piece->SetAnchoredPosition(beside->anchoredPosition() - h->piecesTrans->anchoredPosition());
      return;
    }
    // The opposite direction: `targetid` carries the connector, so its offset is added.
    if (carrier == targetid && h->targetId == id && h->piecesTrans) {
      piece->SetAnchoredPosition(h->piecesTrans->anchoredPosition() + beside->anchoredPosition());
      return;
    }
  }
}

// Follows done connectors both ways, since a neighbour may be the carrier or the piece carried.
// Each piece found is placed from `key`, which an earlier step has already settled.
std::vector<int> Level22Manager::GetList(const std::vector<int>& lstNext, const std::vector<int>& group) {
  std::vector<int> newL;
  for (int key : lstNext) {
    for (const Ref<Level22Handle>& h : listHandleItems) {
      if (!h || !h->isDone) continue;
      const int carrier = IdOf(h->parentHandle);
      int next = -1;
      if (carrier == key)
        next = h->targetId;
      else if (h->targetId == key)
        next = carrier;
      // Staying inside `group` keeps the walk off the carrier's side, and the lstMoves test stops
      // a piece from being placed twice when connectors form a loop.
      if (next < 0 || !Contains(group, next) || Contains(lstMoves, next)) continue;
      lstMoves.push_back(next);
      treeBinaryDict.emplace_back(next, key);
      SetRectTransform(next, key);
      newL.push_back(next);
    }
  }
  return newL;
}

// Walks breadth first. With done connectors 2-3 and 3-4, a start at 2 places 3, then 4, then finds
// nothing new and stops. It must end, because each round adds pieces of a finite group to
// lstMoves.
void Level22Manager::RecursiveFunc(const std::vector<int>& list, int parent, const std::vector<int>& group) {
  if (!Contains(lstMoves, parent)) lstMoves.push_back(parent);
  std::vector<int> next = list;
  while (!next.empty()) next = GetList(next, group);
}

// One join can close several connectors: joining {1, 2} to {3, 4} through 1 and 3 also closes one
// between 2 and 4.
void Level22Manager::MarkJoinedConnectors() {
  for (const Ref<Level22Handle>& h : listHandleItems) {
    if (!h || h->isDone) continue;
    const int carrier = IdOf(h->parentHandle);
    if (carrier < 0 || !dictMerge.InOneGroup(carrier, h->targetId)) continue;
    h->isDone = true;
    h->cachePieces = GetRectTransformOfItem(h->targetId);
  }
}

void Level22Manager::CheckDonePart(int parentId, int targetid, RectTransform*, RectTransform*) {
  log::Debug("jigsaw: piece {} takes piece {}", parentId, targetid);
  treeBinaryDict.clear();
  lstMoves.clear();
  // Already one group: the piece has been snapped into place and nothing else changes.
  if (dictMerge.InOneGroup(parentId, targetid)) return;
  // Taken before Join, which would mix the carrier's group into the pieces to be moved.
  const std::vector<int> movedGroup = dictMerge.Others(targetid);
  dictMerge.Join(parentId, targetid);
  lstMoves.push_back(parentId);  // the carrying piece's side never moves
  RecursiveFunc({targetid}, targetid, movedGroup);
  // Every connector between two pieces of the new group lines up now: none may take a
  // piece that is already in place, which would spend the next release's one join.
  MarkJoinedConnectors();
  DumpGroups();
}

void Level22Manager::DumpGroups() const {
  for (const auto& [id, others] : dictMerge.lists()) log::Debug("jigsaw: piece {} is with {} others: {}", id, others.size(), fmt::join(others, ", "));
}

}  // namespace tw
