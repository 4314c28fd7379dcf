#pragma once
// SceneViews: builds a scene's screens and popups from their own template files and hands
// them to the scene's managers, so one screen's layout lives in one file that tests and
// the scene share.
#include <vector>

#include "platform/content/template_handle.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class PopupManager;
class ScreenManager;
class Transform;

/// One view of the scene: its template and whether it is visible at start.
struct SceneView {
  TemplateHandle view;
  bool active = false;
};

/// Lifetime: a component of the game scene. It builds the views on creation, before any
/// start hook, so the managers register them when they start; the views then belong to
/// the scene like any of its objects.
class SceneViews : public Component {
 public:
  static constexpr const char* ClassName = "SceneViews";

  /// Set in content: other templates built at the scene's root before the views (the sound
  /// service, which the screens use as they start).
  std::vector<TemplateHandle> objects;
  /// Set in content; each template's root carries a ScreenBase.
  std::vector<SceneView> screens;
  /// Set in content; each template's root carries a PopupBase. The manager hides them all
  /// at start, so their flags do not matter.
  std::vector<SceneView> popups;
  Ref<ScreenManager> screenManager;
  Ref<PopupManager> popupManager;
  /// Where the screens go; popups go after them under `popupParent`, so they draw on top.
  Ref<Transform> screenParent;
  Ref<Transform> popupParent;

  void Awake() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw
