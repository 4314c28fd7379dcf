/*
 * Waits for the event bus and reads the language from its payloads.
 */
#include "localisation/language_change_listener.h"

#include "game_core/observer.h"

namespace tw {

Task WhenObserverExists(std::function<void(Observer&)> then) {
  while (!Observer::Instance()) co_await NextFrame{};
  // If the task is ended before the bus appears, this never runs.
  then(*Observer::Instance());
}

CountryCode LanguageOfPayload(const EventParam& payload, CountryCode fallback) {
  const int* number = ParamAs<int>(payload);
  return number ? static_cast<CountryCode>(*number) : fallback;
}

}  // namespace tw
