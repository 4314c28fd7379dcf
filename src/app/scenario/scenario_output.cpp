/*
 * Writes a run's events as lines of JSON and turns game values into the JSON they carry. Emit puts
 * the time, frame and event name first, adds the event's own fields, writes and flushes the line,
 * then shows the same text to the observer. The ToJson overloads call each other to work down
 * through lists and nested fields, and vectors and colours pass through CleanFloat.
 */
#include "app/scenario/scenario_output.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/core/game_object.h"

namespace tw::app {

// A field called t, frame or event would replace the run's own value in the line, so events must
// not use those names.
void ScenarioOutput::Emit(std::string_view event, const OutputFields& fields) {
  OutputFields line = OutputFields::object();
  // Microseconds are plenty and keep 90 frames of 1/60 s at exactly 1.5.
  line["t"] = std::round(static_cast<double>(frame_) * frameSeconds_ * 1e6) / 1e6;
  line["frame"] = frame_;
  line["event"] = std::string(event);
  if (fields.is_object())
    for (const auto& [key, value] : fields.items()) line[key] = value;
  // Invalid UTF-8 in a game text must not end the run: it is written replaced.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  out_ << text << '\n';
  out_.flush();
  // The observer runs after the line is out. Its view points into a local string, so it must copy
  // what it wants to keep.
  if (observer_) observer_(text);
}

void ScenarioOutput::Error(std::string_view text) { Emit("error", {{"text", std::string(text)}}); }

// Widening 0.1f straight to double would print as 0.10000000149011612. Going through the shortest
// text, "0.1", and reading that back gives the double that prints as 0.1. Infinity and NaN are
// passed on as they are.
double CleanFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[32];
  // One byte is held back because to_chars writes no terminator and strtod needs one.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
  if (ec != std::errc{}) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

OutputFields ToJson(Vec2 v) { return OutputFields::array({CleanFloat(v.x), CleanFloat(v.y)}); }
OutputFields ToJson(Vec3 v) { return OutputFields::array({CleanFloat(v.x), CleanFloat(v.y), CleanFloat(v.z)}); }

OutputFields ToJson(const EventFields& fields) {
  OutputFields out = OutputFields::object();
  for (const auto& [key, value] : fields) out[key] = ToJson(value);
  return out;
}

OutputFields ToJson(const EventValue& value) {
  return std::visit(
      [](const auto& v) -> OutputFields {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::vector<EventValue>>) {
          OutputFields list = OutputFields::array();
          for (const auto& e : v) list.push_back(ToJson(e));
          return list;
        } else if constexpr (std::is_same_v<V, EventFields>) {
          return ToJson(v);
        } else {
          return OutputFields(v);
        }
      },
      value.value);
}

OutputFields ToJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> OutputFields {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<V, float>) {
          return CleanFloat(v);
        } else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) {
          return ToJson(v);
        } else if constexpr (std::is_same_v<V, Color>) {
          return OutputFields::array({CleanFloat(v.r), CleanFloat(v.g), CleanFloat(v.b), CleanFloat(v.a)});
        } else if constexpr (std::is_same_v<V, GameObject*>) {
          // The slash gives the text the form that ScenarioPath::Parse takes for an object.
          return v ? OutputFields("/" + v->Path()) : OutputFields(nullptr);
        } else if constexpr (std::is_same_v<V, Component*>) {
          return v ? OutputFields("/" + v->gameObject()->Path()) : OutputFields(nullptr);
        } else if constexpr (std::is_same_v<V, FieldList>) {
          OutputFields list = OutputFields::array();
          for (const auto& e : v) list.push_back(ToJson(e));
          return list;
        } else {
          return OutputFields(v);
        }
      },
      value.value);
}

}  // namespace tw::app
