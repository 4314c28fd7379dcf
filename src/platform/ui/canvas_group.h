#pragma once
// CanvasGroup: fades and gates a whole UI subtree at once.
#include "platform/core/component.h"

namespace tw {

class GameObject;

/// Alpha multiplies into every graphic below; interactable and blocksRaycasts are read
/// by the event system. A group with ignoreParentGroups ends the walk up the tree.
class CanvasGroup : public Component {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  CanvasGroup(const CanvasGroup&) = delete;
  CanvasGroup& operator=(const CanvasGroup&) = delete;

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  /// The product of the alphas of the enabled groups on `object` and above it.
  static float AlphaAt(const GameObject& object);
  /// False if any enabled group on `object` or above it says so.
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);

  std::string_view TypeName() const override { return "CanvasGroup"; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace tw
