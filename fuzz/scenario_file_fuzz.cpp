// The scenario parser on any bytes: a bad file is a ScenarioError, never a crash, a hang or
// another exception (which libFuzzer reports as a finding).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenario/scenario_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const tw::app::Scenario scenario =
        tw::app::ParseScenario(std::string(reinterpret_cast<const char*>(data), size));
    tw::fuzz::Require(std::isfinite(scenario.frameSeconds) && scenario.frameSeconds > 0,
                      "a parsed scenario's frame takes some time");
    for (const auto& step : scenario.steps)
      tw::fuzz::Require(std::isfinite(step.seconds) && step.seconds >= 0 && std::isfinite(step.scale) &&
                            step.scale > 0 && std::isfinite(step.at.xy.x) && std::isfinite(step.at.xy.y),
                        "a parsed step has finite, non-negative times and a positive scale");
  } catch (const tw::app::ScenarioError&) {
  }
  return 0;
}
