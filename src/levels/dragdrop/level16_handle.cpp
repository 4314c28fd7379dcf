/*
 * Serves both tins and cat with one component, though only the cat listens for the hold event.
 * Paint reaches the cat through ChangeColor, which records it in colorOfType. The hold event
 * arrives at OnHandleCheck, which reads that record to allow or refuse the win.
 */
#include "levels/dragdrop/level16_handle.h"

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "levels/dragdrop/drag_drop_components.h"
#include "levels/level_registry.h"
#include "platform/log/log.h"
#include "platform/render/sprite_field.h"
#include "platform/ui/image.h"

namespace tw {

namespace {

// "type" names the component itself in content, so the tag is written "answerType".
const RegisterLevel kRegistered{[](ComponentRegistry& r) {
  DropHandleType<Level16Handle>(r)
      .Required("answerType", &Level16Handle::type)
      .Optional("imgNormal", &Level16Handle::imgNormal)
      .Optional("imgWin", &Level16Handle::imgWin)
      .Optional("itemsNormalGO", &Level16Handle::itemsNormalGO)
      .Optional("itemsWinGO", &Level16Handle::itemsWinGO)
      .Field("colorOfType", &Level16Handle::colorOfType);
}};

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool on) {
  for (const Ref<GameObject>& o : objects)
    if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void Level16Handle::Awake() {
  // Tins stop here, so they never subscribe and a hold cannot make them win.
  if (type != AnswerType::Cat) return;
  if (!imgNormal)
    log::Error("Level16Handle on '{}': the cat has no imgNormal to paint", gameObject()->name());
  StartTask(I_SubscribeWhenTheBusIsUp());
}

// The level may be built before the game's services are (a level opened on its own).
Task Level16Handle::I_SubscribeWhenTheBusIsUp() {
  while (!Observer::Instance()) co_await NextFrame{};
  Observer::Instance()->AddListener(EventsKey::CHECK_COMPLTETD_LEVEL_16, checkCompletedHandle);
  subscribed_ = true;
}

void Level16Handle::OnDisable() {
  // Still false on tins, and on a cat disabled before the bus appeared, so there is no listener to
  // remove.
  if (!subscribed_) return;
  if (Observer* bus = Observer::Instance()) bus->RemoveListener(EventsKey::CHECK_COMPLTETD_LEVEL_16, checkCompletedHandle);
  subscribed_ = false;
}

void Level16Handle::ChangeColor(Color color, AnswerType typeSet) {
  // Recorded even when there is no picture to tint, since OnHandleCheck goes by this field and not
  // by the visible colour.
  colorOfType = typeSet;
  if (Image* img = imgNormal.get()) img->SetColor(color);
}

void Level16Handle::OnHandleCheck() {
  // An empty roller passes None, so the cat may turn white and a hold still wins; one real paint
  // makes this test refuse.
  if (colorOfType != AnswerType::None) {
    log::Error("Lose game");
    return;
  }
  OnCompletedLevelHandle();
}

void Level16Handle::OnCompletedLevelHandle() {
  DropHandleBase::OnCompletedLevelHandle();
  if (Image* img = imgNormal.get(); img && imgWin) img->SetSprite(imgWin);
  SetAllActive(itemsNormalGO, false);
  SetAllActive(itemsWinGO, true);
  // Tints the cat and also sets colorOfType to Cat, which is not None, so a further hold event is
  // refused and the win does not run twice.
  ChangeColor(kWinColor, AnswerType::Cat);
  StartWinPulse();
}

}  // namespace tw
