#pragma once
// The game's observable events, for whoever watches a run: the scenario runner prints each
// one as a line of its output; a normal run has no tap and an event costs one check.
//
// The game emits these names with these fields (keep them; add fields, never rename):
//
//   screen, popup  name (class name), shown (bool)
//   level          mode ("main", "save", "erase", "dogrescue"), level (int),
//                  action ("load", "show", "hide", "clear")
//   win, lose      mode, level
//   brain          value (the count after the change)
//   analytics      name, params (an object: parameter name to value)
//   user_property  name, value
//   toast          text
//   open_url       url
//   notification   time (local "YYYY-MM-DDTHH:MM:SS"), title, body, channel
//   ad             step ("init", "load", "loaded", "displayed", "reward", "hidden", ...),
//                  placement when the step has one
//
//   EmitGameEvent("win", {{"mode", "main"}, {"level", 3}});
//   EmitGameEvent("analytics", {{"name", "level_start"},
//                               {"params", EventFields{{"level", 3}, {"mode", "main"}}}});
//
// Never put a key, a token or an id that identifies the player in an event.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tw {

struct EventValue;
/// Named values in the order given.
using EventFields = std::vector<std::pair<std::string, EventValue>>;

/// A value as JSON can hold it: nothing, a flag, a number, a text, a list or named values.
struct EventValue {
  using Variant = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string,
                               std::vector<EventValue>, EventFields>;
  Variant value;

  EventValue() : value(nullptr) {}
  EventValue(std::nullptr_t) : value(nullptr) {}
  EventValue(bool v) : value(v) {}
  EventValue(int v) : value(static_cast<std::int64_t>(v)) {}
  EventValue(long v) : value(static_cast<std::int64_t>(v)) {}
  EventValue(long long v) : value(static_cast<std::int64_t>(v)) {}
  EventValue(double v) : value(v) {}
  EventValue(float v) : value(static_cast<double>(v)) {}
  EventValue(const char* v) : value(std::string(v)) {}
  EventValue(std::string_view v) : value(std::string(v)) {}
  EventValue(std::string v) : value(std::move(v)) {}
  EventValue(std::vector<EventValue> v) : value(std::move(v)) {}
  EventValue(EventFields v) : value(std::move(v)) {}
};

using GameEventSink = std::function<void(std::string_view name, const EventFields& fields)>;

/// Hands the event to every sink; nothing happens while there is none. Main thread only.
void EmitGameEvent(std::string_view name, const EventFields& fields = {});
/// Whether anyone listens (to skip building costly fields).
bool GameEventsTapped();
/// Returns an id for RemoveGameEventSink.
int AddGameEventSink(GameEventSink sink);
void RemoveGameEventSink(int id);

}  // namespace tw
