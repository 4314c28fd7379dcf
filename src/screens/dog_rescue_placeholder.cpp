#include "screens/dog_rescue_placeholder.h"

#include "localisation/needed_ref.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "screens/return_home_mark.h"

namespace tw {

void DogRescuePlaceholder::Awake() {
  NeededRef(btnBack, *this, "btnBack").onClick.AddListener(this, &DogRescuePlaceholder::OnBtnBackClick);
}

void DogRescuePlaceholder::Update() {
  const Input* input = engine().GetSystem<Input>();
  if (input && input->GetKeyDown(Key::Escape))
    if (Button* back = btnBack.get()) back->Click();
}

void DogRescuePlaceholder::OnBtnBackClick() {
  // The player came from the home screen, so back leads there, not to the start screen.
  LeaveReturnHomeMark(engine());
  if (!engine().LoadScene(gameScene))
    log::Error("DogRescuePlaceholder on {}: no scene named '{}' in the build list", gameObject()->Path(), gameScene);
}

}  // namespace tw
