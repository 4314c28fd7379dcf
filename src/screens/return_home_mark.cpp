/*
 * Carries a yes-or-no message across a scene change by keeping a marker object alive: its
 * existence is the whole message, so leaving creates it and taking destroys it.
 */
#include "screens/return_home_mark.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace tw {

void LeaveReturnHomeMark(Engine& engine) {
  if (ReturnHomeMark* left = engine.FindObjectOfType<ReturnHomeMark>(true); left && !left->gameObject()->isDestroyed()) return;
  GameObject* holder = engine.CreateObject("ReturnHomeMark");
  holder->AddComponent<ReturnHomeMark>();
  engine.DontDestroyOnLoad(holder);
}

bool TakeReturnHomeMark(Engine& engine) {
  ReturnHomeMark* mark = engine.FindObjectOfType<ReturnHomeMark>(true);
  if (!mark || mark->isDestroyed() || mark->gameObject()->isDestroyed()) return false;
  // Destroying the holder makes the next call answer false.
  engine.Destroy(mark->gameObject());
  return true;
}

}  // namespace tw
