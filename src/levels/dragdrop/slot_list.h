#pragma once
// The slot levels' win test, shared by their managers.
#include <algorithm>
#include <vector>

#include "platform/core/ref.h"

namespace tw {

/// True when every slot of `slots` is done; a slot that died counts as open.
template <class Slot>
bool AllSlotsDone(const std::vector<Ref<Slot>>& slots) {
  return std::all_of(slots.begin(), slots.end(), [](const Ref<Slot>& slot) {
    const Slot* s = slot.get();
    return s && s->isDone;
  });
}

}  // namespace tw
