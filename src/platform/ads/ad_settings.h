#pragma once
// How the local ad network behaves: whether it has an ad to give, how long one takes to load
// and how long the video plays. Headless runs set these from their script; the ad service
// reads them when it loads and shows an ad.

namespace tw {

struct AdSettings {
  /// Whether a load finds an ad; false makes every load fail.
  bool fill = true;
  /// Seconds a rewarded video plays before its reward is earned.
  float videoSeconds = 5;
  /// Seconds a load takes.
  float loadSeconds = 0.5f;
};

}  // namespace tw
