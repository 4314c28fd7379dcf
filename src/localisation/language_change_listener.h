#pragma once
// The wait that localised components share before they may listen to "LANGUAGE_CHANGE":
// they can be enabled in the same creation pass that registers the event bus.
#include <functional>

#include "game_core/event_callback.h"
#include "localisation/country_code.h"
#include "platform/tasks/task.h"

namespace tw {

class Observer;

/// Checks for the bus now and then once a frame; calls `then` as soon as it exists.
Task WhenObserverExists(std::function<void(Observer&)> then);

/// The language a "LANGUAGE_CHANGE" payload names; `fallback` when it carries no number.
CountryCode LanguageOfPayload(const EventParam& payload, CountryCode fallback);

}  // namespace tw
