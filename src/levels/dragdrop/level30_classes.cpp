/*
 * Connects the level's tiles and slots to one manager through the static `instance`, set in Awake
 * and cleared in OnDestroy. A drag event frees the tile's slot before the tile moves; a slot that
 * takes a released tile reaches AddNewItem through Place. Once six keys are registered, IsWin
 * compares the three row sums with kSideSum.
 */
#include "levels/dragdrop/level30_classes.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the slot's tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level30ItemDragAndDrop>(r).Required("value", &Level30ItemDragAndDrop::value);
  DropHandleType<Level30Handle>(r)
      .Field("answerType", &Level30Handle::type)
      .Field("value", &Level30Handle::value);
  ComponentType<Level30Manager>(r, Level30Manager::ClassName)
      .Required("rowTop", &Level30Manager::rowTop)
      .Required("rowLeft", &Level30Manager::rowLeft)
      .Required("rowRight", &Level30Manager::rowRight)
      .Required("incorectGO", &Level30Manager::incorectGO)
      .Field("isWin", &Level30Manager::isWin)
      .Field("isIncorrect", &Level30Manager::isIncorrect);
}};

NumberGridManager* Level30Grid(const Component& who) {
  if (!Level30Manager::instance) log::Error("{} on '{}': the level has no Level30Manager", who.TypeName(), who.gameObject()->name());
  return Level30Manager::instance;
}

}  // namespace

Level30Manager* Level30Manager::instance = nullptr;

void Level30ItemDragAndDrop::OnDrag(PointerEventData& eventData) {
  // Must come first: it sets isCanDrag again, which the slot cleared when it took the tile.
  LeaveSlot();
  NumberTile::OnDrag(eventData);
}

NumberGridManager* Level30ItemDragAndDrop::Grid() const { return Level30Grid(*this); }
NumberGridManager* Level30Handle::Grid() const { return Level30Grid(*this); }

void Level30Manager::Awake() { instance = this; }

void Level30Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Level30Manager::AddNewItem(const std::string& key, NumberSlot& slot) {
  // Without this, a slot already under the key would keep isDone set with no entry left to free it
  // by.
  ChangeStateOfItem(key);
  dicts[key] = Ref<NumberSlot>(&slot);
}

int Level30Manager::GetSum(const std::vector<Ref<Level30Handle>>& row) {
  int sum = 0;
  for (const Ref<Level30Handle>& slot : row)
    if (Level30Handle* s = slot.get()) sum += s->Value();
  return sum;
}

bool Level30Manager::IsWin() {
  // Later judgements of a won grid get false here, and Incorrect then stays silent because isWin
  // is set.
  if (isWin) return false;
  // A side of 4, 9 and 12 gives 25 and passes; 4, 9 and 11 gives 24, and one such side fails the
  // grid.
  isWin = GetSum(rowTop) == kSideSum && GetSum(rowLeft) == kSideSum && GetSum(rowRight) == kSideSum;
  return isWin;
}

}  // namespace tw
