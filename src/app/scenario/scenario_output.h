#pragma once
// The scenario runner's output: one JSON object per line, each with `t` (the run's seconds:
// frames times the frame time), `frame` and `event`, then the event's own fields.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/field_value.h"
#include "platform/os/event_tap.h"

namespace tw::app {

using OutputFields = nlohmann::ordered_json;

/// Lifetime: writes to a stream the caller keeps alive; the frame source must outlive it.
class ScenarioOutput {
 public:
  ScenarioOutput(std::ostream& out, double frameSeconds) : out_(out), frameSeconds_(frameSeconds) {}
  /// The frame the next lines belong to: 0 before the first frame, n during and after frame n.
  void SetFrame(std::int64_t frame) { frame_ = frame; }
  /// Writes and flushes one line; `fields` is an object (or null for none).
  void Emit(std::string_view event, const OutputFields& fields = nullptr);
  void Error(std::string_view text);
  /// Sees every line as it is written, without its line feed.
  void SetLineObserver(std::function<void(std::string_view line)> observer) { observer_ = std::move(observer); }

 private:
  std::function<void(std::string_view)> observer_;
  std::ostream& out_;
  double frameSeconds_;
  std::int64_t frame_ = 0;
};

/// A float as the shortest decimal that reads back as the same float (0.1f prints 0.1).
double CleanFloat(float value);
OutputFields ToJson(const EventValue& value);
OutputFields ToJson(const EventFields& fields);
/// Objects and components read as the object's path, "/Root/Child".
OutputFields ToJson(const FieldValue& value);
OutputFields ToJson(Vec2 v);
OutputFields ToJson(Vec3 v);

}  // namespace tw::app
