/*
 * Runs level 11 as two steps joined by isDoneStep1 on the live Level11Manager. Releasing the star
 * starts a short delay, during which the gap's trigger can accept the star, set the flag and open
 * the rating panel. When the delay ends, the flag decides whether the wrong mark shows. The rating
 * buttons, bound in Start, lead to OnStarClick, which starts the win pulse.
 */
#include "levels/dragdrop/level11_classes.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"
#include "platform/render/sprite_field.h"
#include "platform/services/os_kit.h"
#include "platform/services/service_kits.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level11ItemDragAndDrop>(r).Required("wrongGO", &Level11ItemDragAndDrop::wrongGO);
  ComponentType<Level11DragAndDropChild>(r, Level11DragAndDropChild::ClassName)
      .Required("parent", &Level11DragAndDropChild::parent)
      .Required("parentRect", &Level11DragAndDropChild::parentRect);
  DropHandleType<Level11Handle>(r).Required("starsGO", &Level11Handle::starsGO);
  ComponentType<Level11Manager>(r, Level11Manager::ClassName)
      .Required("starList", &Level11Manager::starList)
      .Required("starGold", &Level11Manager::starGold)
      .Field("isDoneStep1", &Level11Manager::isDoneStep1)
      .Field("androidId", &Level11Manager::androidId);
}};

// With no live manager, step one counts as not done, so a release still ends in the wrong mark.
bool StepOneDone() { return Level11Manager::instance && Level11Manager::instance->isDoneStep1; }

}  // namespace

Level11Manager* Level11Manager::instance = nullptr;

void Level11ItemDragAndDrop::OnEndDrag(PointerEventData&) {
  EndDragging();
  if (!StepOneDone()) StartTask(I_WrongUnlessPlaced());
}

Task Level11ItemDragAndDrop::I_WrongUnlessPlaced() {
  co_await WaitSeconds{kRejectDelay};
  // Asked again after the wait, because the gap may have taken the star within those 0.15 seconds;
  // without this second check a correct drop would also be marked wrong.
  if (!StepOneDone()) WrongPulseAndHide(wrongGO);
}

void Level11Handle::OnTriggerStay2D(Collider2D& other) {
  if (isDone) return;
  GameObject* o = other.gameObject();
  Level11DragAndDropChild* child = o ? o->GetComponent<Level11DragAndDropChild>() : nullptr;
  Level11ItemDragAndDrop* item = child ? child->parent.get() : nullptr;
  // The collider sits on a child object, so the draggable star is reached through the child's
  // `parent`. While it is still held nothing happens; a later stay call, after the release, places
  // it.
  if (!item || item->isDragging) return;
  isDone = true;
  if (RectTransform* rt = child->parentRect.get()) rt->SetAnchoredPosition(cachePos);
  item->isCanDrag = false;
  if (Level11Manager::instance) Level11Manager::instance->isDoneStep1 = true;
  OnCompletedLevelHandle();
}

void Level11Handle::OnCompletedLevelHandle() {
  if (GameObject* stars = starsGO.get()) stars->SetActive(true);
}

void Level11Manager::Awake() { instance = this; }

void Level11Manager::Start() {
  // Replaces any androidId set in content, which is kept only when there is no OS kit.
  if (ServiceKits* kits = ServiceKits::Find(engine()); kits && kits->os()) androidId = kits->os()->applicationId();
  // Content cannot bind a click to an argument, so each star's button is bound here with
  // its place in the row.
  for (std::size_t i = 0; i < starList.size(); ++i) {
    Image* star = starList[i].get();
    Button* button = star ? star->gameObject()->GetComponent<Button>() : nullptr;
    if (!button) {
      log::Error("Level11Manager on '{}': star {} has no button to rate with", gameObject()->name(), i + 1);
      continue;
    }
    // Captured by value, so each button keeps its own rating: index 0 rates 1, index 4 rates 5.
    const int count = static_cast<int>(i) + 1;
    button->onClick.AddListener(this, [this, count] { OnStarClick(count); });
  }
}

void Level11Manager::OnDestroy() {
  // Cleared only if it still points here, so a manager that has since taken over `instance` is not
  // lost.
  if (instance == this) instance = nullptr;
}

void Level11Manager::OnStarClick(int star) {
  if (star > 0) {
    // A rating of 3 lights indices 0, 1 and 2; the size check keeps a larger rating inside the
    // list.
    for (int i = 0; i < star && i < static_cast<int>(starList.size()); ++i)
      if (Image* img = starList[i].get()) img->SetSprite(starGold);
    if (star == 5) {
      ServiceKits* kits = ServiceKits::Find(engine());
      if (OsKit* os = kits ? kits->os() : nullptr)
        os->OpenAddress(std::string(kStoreAddress) + androidId);
      else
        log::Error("Level11Manager: no OS kit to open the store page with");
    }
  }
  LevelPlay::PlaySound(AudioType::CLICK_RIGHT);
  LevelPlay::WinPulse(*this);
}

}  // namespace tw
