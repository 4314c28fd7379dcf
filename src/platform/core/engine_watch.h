#pragma once
// EngineWatch: a weak hold on an engine for callbacks that something outside it keeps, such
// as a window's handlers. A window may outlive the engine it feeds; a callback that comes
// after the engine is gone finds nothing to call instead of reaching into freed memory.
#include <memory>

#include "platform/core/engine.h"

namespace tw {

/// Lifetime: an engine system, owned by the Engine; added on first use by Of(). The engine
/// it hands out expires when the engine destroys its systems.
class EngineWatch final : public EngineSystem {
 public:
  static std::weak_ptr<Engine> Of(Engine& engine);

 private:
  explicit EngineWatch(Engine& engine) : self_(&engine, [](Engine*) {}) {}
  std::shared_ptr<Engine> self_;  // owns nothing: its deleter leaves the engine alone
};

}  // namespace tw
