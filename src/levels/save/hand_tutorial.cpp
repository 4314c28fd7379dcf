/*
 * Glides the hand from posStart to posEnd, looping because the tween's completion calls Move
 * again.
 */
#include "levels/save/hand_tutorial.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace tw {

void HandTutorial::Move() {
  Transform* from = posStart.get();
  Transform* to = posEnd.get();
  // With either end missing no tween starts, so the loop never begins.
  if (!from || !to) return;
  transform()->SetPosition(from->position());
  Ref<HandTutorial> self(this);
  Tweens::Move(transform(), to->position(), 5.f)
      .SetLink(this, LinkMode::KillOnDisable)
      .OnComplete([self] {
        if (HandTutorial* h = self.get()) h->Move();
      });
}

}  // namespace tw
