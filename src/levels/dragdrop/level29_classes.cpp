/*
 * Plays out level 29's two endings, chosen by the region in which the dragged woman is released.
 * The region's trigger callback locks her, starts a delayed task for its outcome and has the
 * manager give the listed objects colliders and bodies. After kEndDelay the task swaps the
 * pictures through SetupWinState or SetupLoseState, both of which also lay the zombie down, and
 * then reports the win or the loss. In the losing case she falls under gravity during that delay.
 */
#include "levels/dragdrop/level29_classes.h"

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_play.h"
#include "levels/level_registry.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/primitive_colliders2d.h"
#include "platform/physics/rigidbody2d.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the region's tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DragItemType<Level29ItemDragAndDrop>(r)
      .Required("womansDieTrans", &Level29ItemDragAndDrop::womansDieTrans)
      .Required("womanScareGO", &Level29ItemDragAndDrop::womanScareGO)
      .Required("womanHappyGO", &Level29ItemDragAndDrop::womanHappyGO)
      .Required("womanDieGO", &Level29ItemDragAndDrop::womanDieGO)
      .Required("zoombieTransform", &Level29ItemDragAndDrop::zoombieTransform)
      .Required("zoombieDieTrans", &Level29ItemDragAndDrop::zoombieDieTrans)
      .Required("zoombieGO", &Level29ItemDragAndDrop::zoombieGO)
      .Required("zoombieDieGO", &Level29ItemDragAndDrop::zoombieDieGO);
  DragItemType<Level29DragAndDropBase>(r);
  DropHandleType<Level29Handle>(r)
      .Required("answerType", &Level29Handle::type)
      .Required("incorrectGO", &Level29Handle::incorrectGO);
  ComponentType<Level29Manager>(r, Level29Manager::ClassName).Required("objects", &Level29Manager::objects);
}};

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

Level29Manager* Level29Manager::instance = nullptr;

void Level29ItemDragAndDrop::OnDrag(PointerEventData& eventData) {
  if (!isCanDrag) return;
  // In canvas units, as every other item: in a window smaller than the reference screen the
  // finger's raw pixels would leave her lagging behind it, short of the switch.
  MoveBy({CanvasDelta(eventData).x, 0});
}

// Ends the drag without judging the spot; the regions do that in their trigger callbacks.
void Level29ItemDragAndDrop::OnEndDrag(PointerEventData&) { EndDragging(); }

void Level29ItemDragAndDrop::ZombieDown() {
  if (RectTransform* z = zoombieTransform.get())
    if (RectTransform* lying = zoombieDieTrans.get()) z->SetAnchoredPosition(lying->anchoredPosition());
  Show(zoombieGO, false);
  Show(zoombieDieGO, true);
}

void Level29ItemDragAndDrop::SetupWinState() {
  // A relative move, so a second call would lower her again.
  if (RectTransform* rt = rectTransform.get()) rt->SetAnchoredPosition(rt->anchoredPosition() - Vec2{0, kSitDown});
  Show(womanScareGO, false);
  Show(womanHappyGO, true);
  ZombieDown();
}

void Level29ItemDragAndDrop::SetupLoseState() {
  // She lies where she fell: her body stops so the picture is not carried off again.
  if (Rigidbody2D* body = gameObject()->GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Kinematic);
  // How far she has fallen by now is up to the physics, so she is put at the marked spot.
  if (RectTransform* rt = rectTransform.get())
    if (RectTransform* dead = womansDieTrans.get()) rt->SetAnchoredPosition(dead->anchoredPosition());
  Show(womanScareGO, false);
  Show(womanDieGO, true);
  ZombieDown();
}

void Level29DragAndDropBase::OnEndDrag(PointerEventData&) { EndDragging(); }

void Level29Handle::OnTriggerStay2D(Collider2D& other) {
  Level29ItemDragAndDrop* woman = ReleasedItem<Level29ItemDragAndDrop>(other);
  if (!woman) return;
  // Locked at once, so she can't be dragged off while the ending waits out its delay.
  woman->isCanDrag = false;
  isDone = true;
  if (type == AnswerType::LoseRegion) {
    if (Observer* bus = Observer::Instance()) bus->InvokeEvent(EventsKey::BLOCK_CLICK, false);
    // The pulse's callback runs later, so it holds a Ref, and Show ignores an object that has died
    // by then.
    Ref<GameObject> mark = incorrectGO;
    QuickWrongPulse(mark.get(), [mark] { Show(mark, false); }, kWrongHalfPulse);
    // Can start before her body is set up below, because the task waits before it touches her.
    StartTask(I_Dying(Ref<Level29ItemDragAndDrop>(woman)));
    // She falls: the body that let the regions see her now follows gravity.
    Rigidbody2D* body = woman->gameObject()->GetComponent<Rigidbody2D>();
    // Added if she has none; SetupLoseState looks the body up again to stop the fall.
    if (!body) body = woman->gameObject()->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetGravityScale(1);
  } else if (type == AnswerType::WinRegion) {
    StartTask(I_Winning(Ref<Level29ItemDragAndDrop>(woman)));
  }
  if (Level29Manager::instance) Level29Manager::instance->AddBoxCollider2D();
}

// Takes the Ref by value because the coroutine outlives the call that started it. She may be gone
// after the wait; the level is still completed then.
Task Level29Handle::I_Winning(Ref<Level29ItemDragAndDrop> woman) {
  co_await WaitSeconds{kEndDelay};
  if (Level29ItemDragAndDrop* w = woman.get()) w->SetupWinState();
  OnCompletedLevelHandle();
}

Task Level29Handle::I_Dying(Ref<Level29ItemDragAndDrop> woman) {
  co_await WaitSeconds{kEndDelay};
  if (Level29ItemDragAndDrop* w = woman.get()) w->SetupLoseState();
  // Comes after the picture swap, so the fallen state is set before the loss is reported.
  OnLoseLevelHandle();
}

void Level29Handle::OnLoseLevelHandle() { LevelPlay::Lose(); }

void Level29Manager::Awake() { instance = this; }

void Level29Manager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Called once a region has taken her, so until then these objects get no collider or body from
// here.
void Level29Manager::AddBoxCollider2D() {
  for (const Ref<GameObject>& ref : objects) {
    GameObject* o = ref.get();
    RectTransform* rt = o ? o->rectTransform() : nullptr;
    if (!rt) continue;
    const Vec2 size = rt->rect().size();
    // Half the picture's size each way: a 200 by 100 rect gets a 100 by 50 box.
    o->AddComponent<BoxCollider2D>()->SetSize({size.x / 2, size.y / 2});
    o->AddComponent<Rigidbody2D>();
  }
}

}  // namespace tw
