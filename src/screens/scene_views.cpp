/*
 * Builds the scene's plain objects, then its screens, then its popups, adding each view to its
 * manager's array in content order.
 */
#include "screens/scene_views.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "screens/popup_manager.h"
#include "screens/screen_manager.h"

namespace tw {

namespace {

template <class View>
View* Build(Engine& engine, const SceneView& entry, Transform* parent) {
  // Without a parent the view is instantiated with a null one.
  GameObject* root = entry.view.Instantiate(engine, parent ? parent->gameObject() : nullptr);
  if (!root) return nullptr;
  root->SetActive(entry.active);
  // The content check makes sure every root carries its view.
  return root->GetComponent<View>();
}

}  // namespace

void SceneViews::Awake() {
  for (const TemplateHandle& t : objects) t.Instantiate(engine());
  // A view that fails to build is skipped; without a manager it is still built, only not
  // registered.
  for (const SceneView& entry : screens)
    if (ScreenBase* s = Build<ScreenBase>(engine(), entry, screenParent.get()); s && screenManager)
      screenManager->arrScreens.emplace_back(s);
  for (const SceneView& entry : popups)
    if (PopupBase* p = Build<PopupBase>(engine(), entry, popupParent.get()); p && popupManager)
      popupManager->arrPopups.emplace_back(p);
}

}  // namespace tw
