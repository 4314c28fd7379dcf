/*
 * Connects the level's tiles and slots to one manager through `instance`, and turns the 9 into a 6
 * once the tile's height completes the swipe. A drag event moves the tile, frees its slot and then
 * feeds the new height to `swipe`. IsWin adds the values the slots copied when they took their
 * tiles, so a flip counts from the next drop on.
 */
#include "levels/dragdrop/level38_classes.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level38ItemDragAndDrop>(r)
      .Required("value", &Level38ItemDragAndDrop::value)
      .Optional("imgSwipeGO", &Level38ItemDragAndDrop::imgSwipeGO)
      .Getter("isUp", [](const Level38ItemDragAndDrop& t) { return t.swipe.isUp; })
      .Getter("isDown", [](const Level38ItemDragAndDrop& t) { return t.swipe.isDown; })
      .Getter("maxY", [](const Level38ItemDragAndDrop& t) { return t.swipe.maxY; });
  DropHandleType<Level38Handle>(r).Field("value", &Level38Handle::value);
  ComponentType<Level38Manager>(r, Level38Manager::ClassName)
      .Required("incorectGO", &Level38Manager::incorectGO)
      .Field("isWin", &Level38Manager::isWin)
      .Field("isIncorrect", &Level38Manager::isIncorrect);
}};

NumberGridManager* Level38Grid(const Component& who) {
  if (!Level38Manager::instance) log::Error("{} on '{}': the level has no Level38Manager", who.TypeName(), who.gameObject()->name());
  return Level38Manager::instance;
}

}  // namespace

Level38Manager* Level38Manager::instance = nullptr;

void Level38ItemDragAndDrop::OnBeginDrag(PointerEventData& eventData) {
  NumberTile::OnBeginDrag(eventData);
  if (RectTransform* rt = rectTransform.get()) swipe.Begin(rt->anchoredPosition().y);
}

void Level38ItemDragAndDrop::OnDrag(PointerEventData& eventData) {
  MoveBy(CanvasDelta(eventData));
  LeaveSlot();
  RectTransform* rt = rectTransform.get();
  // Update runs for a tile of any value; the flip also needs a 9, and since it leaves a 6 it
  // cannot happen twice.
  if (!rt || !swipe.Update(rt->anchoredPosition().y, cacheStartPos.y) || value != kFlips) return;
  // This changes Key() from "9" to "6", so LeaveSlot has to run earlier, while the old key still
  // finds the slot's entry.
  value = kFlipped;
  if (GameObject* six = imgSwipeGO.get()) six->SetActive(true);
}

NumberGridManager* Level38ItemDragAndDrop::Grid() const { return Level38Grid(*this); }
NumberGridManager* Level38Handle::Grid() const { return Level38Grid(*this); }

void Level38Manager::Awake() { instance = this; }

void Level38Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool Level38Manager::IsWin() {
  if (isWin) return false;
  int sum = 0;
  for (const auto& [key, slot] : dicts)
    if (NumberSlot* s = slot.get()) sum += s->Value();
  // Tiles 9, 11 and 13 give 33 and fail; with the 9 flipped, 6, 11 and 13 give 30.
  isWin = sum == kSum;
  return isWin;
}

}  // namespace tw
