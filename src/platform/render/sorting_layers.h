#pragma once
// The named sorting layers: a drawable's layer decides before its order within the layer.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// A process-wide table, as a game project has one. "Default" always exists with order 0.
class SortingLayers {
 public:
  /// Adds a layer drawn after every existing one, or returns the order it already has.
  static int Add(std::string_view name);
  /// Adds (or moves) a layer to an explicit order value; layers of equal value tie.
  static void Set(std::string_view name, int order);
  /// The order of a layer; unknown names log once and count as "Default".
  static int Order(std::string_view name);
  static bool Exists(std::string_view name);
  /// Back to only "Default" (tests).
  static void Reset();
};

}  // namespace tw
