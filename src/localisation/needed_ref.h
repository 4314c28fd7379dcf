#pragma once
// A reference the editor must have set, read with an error that names object and field.
#include <stdexcept>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace tw {

template <class T>
T& NeededRef(const Ref<T>& ref, const Component& owner, const char* field) {
  if (T* t = ref.get()) return *t;
  throw std::logic_error(std::string(owner.TypeName()) + " on " + owner.gameObject()->Path() + ": " +
                         field + " is not set (or its object is gone)");
}

}  // namespace tw
