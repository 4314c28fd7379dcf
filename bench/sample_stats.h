#pragma once
// Per-frame or per-step timings of a benchmark, and the figures read from them.
#include <algorithm>
#include <vector>

namespace tw::bench {

struct Samples {
  std::vector<double> us;  // microseconds each

  /// The value at fraction q of the sorted samples (0.5: the median, as the yardsticks take it).
  double Percentile(double q) {
    if (us.empty()) return 0;
    std::sort(us.begin(), us.end());
    const std::size_t i = std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()));
    return us[i];
  }
  double Median() { return Percentile(0.5); }
  double Max() const { return us.empty() ? 0 : *std::max_element(us.begin(), us.end()); }
  double Mean() const {
    double sum = 0;
    for (double v : us) sum += v;
    return us.empty() ? 0 : sum / us.size();
  }
  int CountOver(double limit) const {
    return static_cast<int>(std::count_if(us.begin(), us.end(), [&](double v) { return v > limit; }));
  }
};

}  // namespace tw::bench
