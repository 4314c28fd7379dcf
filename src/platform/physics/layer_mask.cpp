/*
 * Keeps the process-wide table of layer names and translates between names, layer numbers and bit
 * masks. Every lookup and change goes through one array indexed by layer, in which an empty string
 * marks an unnamed layer.
 */
#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/log/log.h"

namespace tw {

namespace {
std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n;
    n[kDefaultLayer] = "Default";
    n[kIgnoreRaycastLayer] = "Ignore Raycast";
    n[kUiLayer] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? Names()[layer] : std::string{};
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    log::Error("layer {} is outside 0..{}; '{}' not named", layer, kLayerCount - 1, name);
    return false;
  }
  // An empty name finds no owner here, so it clears the layer's name, and any number of layers may
  // be unnamed.
  const int other = NameToLayer(name);
  if (other >= 0 && other != layer) {
    log::Error("layer name '{}' is already used by layer {}", name, other);
    return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

LayerBits LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerBits mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0)
      log::Error("no layer named '{}'", n);
    else
      mask |= 1u << layer;
  }
  return mask;
}

}  // namespace tw
