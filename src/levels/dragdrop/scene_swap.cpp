/*
 * Switches a solved level's pictures on or off, with an optional fade that runs on after the call
 * returns.
 */
#include "levels/dragdrop/scene_swap.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"

namespace tw {

void ShowSolved(GameObject* shown, float fadeSeconds) {
  if (!shown || shown->isDestroyed()) return;
  shown->SetActive(true);
  CanvasGroup* group = shown->GetComponent<CanvasGroup>();
  // The object is already active here, so without a group or a positive time it simply appears at
  // once.
  if (!group || fadeSeconds <= 0) return;
  group->SetAlpha(0);
  const auto get = [group] { return Color{1, 1, 1, group->alpha()}; };
  const auto set = [group](Color c) { group->SetAlpha(c.a); };
  Tweens::Of(shown->engine()).Fade(group, get, set, 1, fadeSeconds);
}

void HideSolved(GameObject* hidden) {
  if (hidden && !hidden->isDestroyed()) hidden->SetActive(false);
}

}  // namespace tw
