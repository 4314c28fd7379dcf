/*
 * Leaves the placeholder scene for the one named in gameScene when the back button is clicked.
 */
#include "ui/dog_rescue_placeholder.h"

#include "localisation/needed_ref.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"

namespace tw {

void DogRescuePlaceholder::Awake() {
  NeededRef(btnBack, *this, "btnBack").onClick.AddListener(this, &DogRescuePlaceholder::OnBtnBackClick);
}

void DogRescuePlaceholder::OnBtnBackClick() {
  // A refused load is only logged, with the object's path and the name that was tried.
  if (!engine().LoadScene(gameScene))
    log::Error("DogRescuePlaceholder on {}: no scene named '{}' in the build list", gameObject()->Path(), gameScene);
}

}  // namespace tw
