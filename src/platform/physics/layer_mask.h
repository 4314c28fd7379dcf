#pragma once
// Named object layers (0..31) and the bit masks built from them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tw {

using LayerBits = std::uint32_t;
constexpr int kLayerCount = 32;
constexpr LayerBits kAllLayers = 0xFFFFFFFFu;
constexpr int kDefaultLayer = 0;
/// Objects on this layer are skipped by casts that use the default mask.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kUiLayer = 5;
constexpr LayerBits kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

/// The layer-name table is one per process, like the project settings it stands for.
/// Layers 0 "Default", 2 "Ignore Raycast" and 5 "UI" are named from the start; content names the rest.
class LayerMask {
 public:
  constexpr LayerMask() = default;
  constexpr LayerMask(LayerBits bits) : value(bits) {}
  constexpr operator LayerBits() const { return value; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u;
  }

  /// -1 for a name no layer carries.
  static int NameToLayer(std::string_view name);
  /// Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  /// False (and a logged error) for a layer outside 0..31 or a name already used by another layer.
  static bool SetLayerName(int layer, std::string name);
  /// The mask of the named layers; unknown names are logged and left out.
  static LayerBits GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static LayerBits GetMask(std::string_view first, Names... rest) {
    return GetMask({first, std::string_view(rest)...});
  }

  LayerBits value = 0;
};

/// The bit of one layer, or 0 for a number outside 0..31.
constexpr LayerBits LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
}

}  // namespace tw
