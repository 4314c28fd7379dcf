/*
 * Checks printed lines, one by one, against fragments due in order and fragments that must not
 * appear, then words the failure.
 */
#include "app/scenario/scenario_expectations.h"

namespace tw::app {

// One line may satisfy several fragments in a row, as the loop tries the next on the same line.
void ScenarioExpectations::See(std::string_view line) {
  while (next_ < inOrder_.size() && line.find(inOrder_[next_]) != std::string_view::npos) ++next_;
  // Keeps the first forbidden hit for the report.
  if (!forbidden_.empty()) return;
  for (const std::string& fragment : never_)
    if (line.find(fragment) != std::string_view::npos) {
      forbidden_ = fragment;
      forbiddenLine_ = std::string(line);
      return;
    }
}

// A forbidden line outranks a missing one.
std::optional<std::string> ScenarioExpectations::Failure() const {
  if (!forbidden_.empty()) return "expected no line with " + forbidden_ + ", but the run printed " + forbiddenLine_;
  if (next_ == inOrder_.size()) return std::nullopt;
  std::string why = "expected a line with " + inOrder_[next_];
  why += next_ == 0 ? ", but the run never printed one" : ", after the one with " + inOrder_[next_ - 1] + ", but the run never printed one there";
  return why;
}

}  // namespace tw::app
