#include "screens/popup_base.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace tw {

void PopupBase::OnShow() {
  ActivateAndReport(ViewKind::Popup);
  if (RectTransform* panel = mainPanel.get()) {
    panel->SetLocalScale({1.2f, 1.2f, 1});
    Tweens::Scale(panel, Vec3{1, 1, 1}, 0.2f);
  }
}

void PopupBase::OnHide() { DeactivateAndReport(ViewKind::Popup); }

void PopupBase::DoAppear() {
  if (!isAnim) return;
  if (RectTransform* panel = mainPanel.get()) {
    panel->SetLocalScale({0, 0, 0});
    // Real time, so the panel still pops in while the game is paused.
    Tweens::Scale(panel, Vec3{1, 1, 1}, 0.5f)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .SetLink(this)
        .OnComplete([this] {
          if (OnAppearDone) OnAppearDone();
        });
    return;
  }
  if (OnAppearDone) OnAppearDone();
}

void PopupBase::DestroyPopup() {
  if (OnClosePopup) OnClosePopup();
  engine().Destroy(gameObject());
}

void PopupBase::OnEnable() {
  if (!isStack) return;
  DoAppear();
  OnStart();
}

void PopupBase::OnDisable() {
  if (!isStack || !actionCloseBase) return;
  // Called from a copy: the callback may assign the field while it runs.
  auto action = actionCloseBase;
  action();
  actionCloseBase = nullptr;
}

}  // namespace tw
