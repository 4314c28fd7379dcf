/*
 * Swaps a label's text in an endless coroutine, which Start launches only when there is a label
 * and at least one frame, since the loop uses both unchecked.
 */
#include "game_core/text_anim.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace tw {

void TextAnim::Awake() { _tmp = gameObject()->GetComponent<Text>(); }

void TextAnim::Start() {
  if (!_tmp) {
    log::Error("TextAnim on '{}' has no Text label beside it", gameObject()->Path());
    return;
  }
  if (_contents.empty()) {
    log::Error("TextAnim on '{}' has no frames in _contents", gameObject()->Path());
    return;
  }
  StartTask(IAnimate());
}

Task TextAnim::IAnimate() {
  for (;;) {
    _tmp->SetText(_contents[_id]);
    ++_id;
    // With three frames `_id` runs 0, 1, 2, 0.
    if (_id >= static_cast<int>(_contents.size())) _id = 0;
    co_await WaitSeconds{_timeInterval};
  }
}

}  // namespace tw
