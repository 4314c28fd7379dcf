/*
 * Looks up what a survival object needs on its GameObject: its DynamicObject or its Rigidbody2D.
 */
#include "levels/save/dynamic_object.h"

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody2d.h"

namespace tw {

DynamicObject* DynamicObjectOn(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* d = ComponentCast<DynamicObject>(c.get())) return d;
  return nullptr;
}

// Callers must accept null: Rock, Boom and Food keep the result and test it before use.
Rigidbody2D* OwnBody(const Component& c) {
  Rigidbody2D* body = c.gameObject()->GetComponent<Rigidbody2D>();
  if (!body) log::Error("{} on '{}' has no Rigidbody2D: it cannot move", c.TypeName(), c.gameObject()->Path());
  return body;
}

}  // namespace tw
