#include "game_core/singleton.h"

#include "platform/log/log.h"

namespace tw {

void RemoveServiceCopy(Component& first, Component& copy) {
  if (first.gameObject() != copy.gameObject()) {
    copy.engine().Destroy(copy.gameObject());
    return;
  }
  // Taking the object down would take the registered service, and every other service
  // beside it, with it.
  log::Error("a second {} on '{}' is removed; the first one stays", copy.TypeName(), copy.gameObject()->Path());
  copy.engine().Destroy(&copy);
}

}  // namespace tw
