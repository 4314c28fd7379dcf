#include "game_core/done_scale.h"

#include "game_core/game_ultility.h"
#include "platform/core/game_object.h"

namespace tw {

void DoneScale::OnEnable() {
  gameObject()->SetActive(true);
  // The callback is read when the pop ends, so one set meanwhile still runs; the link
  // drops the pop if this component goes before its object.
  GameUltility::Pop(transform(), GameUltility::kPopHalf, [this] {
    if (callback) callback();
  }).SetLink(this);
}

}  // namespace tw
