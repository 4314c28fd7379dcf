/*
 * Hands out a weak_ptr to an engine, adding the backing system on the first call.
 */
#include "platform/core/engine_watch.h"

namespace tw {

std::weak_ptr<Engine> EngineWatch::Of(Engine& engine) {
  EngineWatch* watch = engine.GetSystem<EngineWatch>();
  if (!watch) watch = engine.AddSystem(std::unique_ptr<EngineWatch>(new EngineWatch(engine)));
  return watch->self_;
}

}  // namespace tw
