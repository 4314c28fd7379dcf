#include "levels/dragdrop/level17_classes.h"

#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace tw {

namespace {

const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level17ItemDragAndDrop>(r);
  DropHandleType<Level17Handle>(r)
      .Required("target", &Level17Handle::target)
      .Optional("sprite", &Level17Handle::sprite)
      .Required("btnItem", &Level17Handle::btnItem);
  ComponentType<Level17Manager>(r, Level17Manager::ClassName).Field("amount", &Level17Manager::amount);
}};

}  // namespace

Level17Manager* Level17Manager::instance = nullptr;

void Level17ItemDragAndDrop::OnEndDrag(PointerEventData& eventData) {
  if (DropCanceled(eventData)) return;
  EndDragging();
}

void Level17Handle::Awake() {
  if (!sprite) sprite = gameObject()->GetComponent<Graphic>();
  if (Button* button = btnItem.get()) button->onClick.AddListener(this, [this] { OnClickItem(); });
}

void Level17Handle::OnTriggerStay2D(Collider2D& other) {
  if (isDone) return;
  // The tool's working end (the beam) is a collider of the tool's body on a child object,
  // away from the handle the player holds.
  Level17ItemDragAndDrop* tool = ReleasedItem<Level17ItemDragAndDrop>(other);
  if (!tool)
    if (Rigidbody2D* body = other.attachedRigidbody())
      if (auto* item = body->gameObject()->GetComponent<Level17ItemDragAndDrop>(); item && !item->isDragging)
        tool = item;
  // The tool arms the thing and stays the player's: it is never locked here.
  if (tool) isDone = true;
}

void Level17Handle::OnTriggerExit2D(Collider2D&) { isDone = false; }

void Level17Handle::OnClickItem() {
  if (!isDone) return;
  LevelPlay::PlaySound(AudioType::CLICK_RIGHT);
  if (Button* button = btnItem.get()) button->SetInteractable(false);
  if (Graphic* picture = sprite.get()) {
    // Found, it shows everywhere and flies over everything else of the level; lying over
    // the tool then, it must not catch the finger that reaches for the tool.
    picture->SetMaskInteraction(SpriteMaskInteraction::None);
    picture->SetRaycastTarget(false);
    picture->gameObject()->SetAsLastSibling();
  }
  Transform* self = transform();
  const Vec3 from = self->position();
  self->SetPosition({from.x, from.y, 0});
  if (RectTransform* to = target.get()) {
    const Vec3 there = to->position();
    Tweens::Move(self, {there.x, there.y, 0}, kFlight).OnComplete([self = Ref<Transform>(self)] {
      if (Transform* t = self.get()) {
        const Vec3 p = t->position();
        t->SetPosition({p.x, p.y, 0});
      }
    });
  } else {
    log::Error("{} on '{}': no target to fly to", TypeName(), gameObject()->name());
  }
  Level17Manager* manager = Level17Manager::instance;
  if (!manager) {
    log::Error("{} on '{}': the level has no Level17Manager to count what was found", TypeName(),
               gameObject()->name());
    return;
  }
  if (++manager->amount >= Level17Manager::kToFind) OnCompletedLevelHandle();
}

void Level17Handle::OnCompletedLevelHandle() { StartWinPulse(); }

void Level17Manager::Awake() { instance = this; }

void Level17Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace tw
