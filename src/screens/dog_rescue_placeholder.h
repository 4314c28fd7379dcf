#pragma once
// DogRescuePlaceholder: the dog-rescue scene until its mini game is built. It says the game
// is coming and takes the player back to the game scene.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class Button;

/// Lifetime: a component of the dog-rescue scene; its button is set in content.
class DogRescuePlaceholder : public Component {
 public:
  static constexpr const char* ClassName = "DogRescuePlaceholder";

  Ref<Button> btnBack;
  /// The scene the back button loads, by its name in the build list.
  std::string gameScene = "game";

  void OnBtnBackClick();

  void Awake() override;
  /// Escape is this scene's back button too.
  void Update() override;
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw
