#pragma once
// What a scenario says its run must print: fragments of output lines that must appear in the
// order given, and fragments no line may contain. A scenario file that carries them checks
// itself, so anyone who runs it sees at once whether the game still does what it says.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::app {

/// Lifetime: one per run; fed every output line as it is written.
class ScenarioExpectations {
 public:
  ScenarioExpectations(std::vector<std::string> inOrder, std::vector<std::string> never)
      : inOrder_(std::move(inOrder)), never_(std::move(never)) {}

  /// One output line. A line may meet several expected fragments in a row.
  void See(std::string_view line);
  /// Why the run falls short of its expectations, or nothing when it meets them all.
  std::optional<std::string> Failure() const;

 private:
  std::vector<std::string> inOrder_, never_;
  std::size_t next_ = 0;
  std::string forbiddenLine_;  // the first line that held a forbidden fragment
  std::string forbidden_;
};

}  // namespace tw::app
