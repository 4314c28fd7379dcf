#pragma once
// LoadingControl: the loading scene's controller; loads the game scene in the background
// and lets it take over after the hold time.
#include <memory>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/tasks/task.h"

namespace tw {

/// Lifetime: a component of the loading scene; dies when the game scene replaces it.
class LoadingControl : public Component {
 public:
  static constexpr const char* ClassName = "LoadingControl";
  static constexpr int kGameSceneIndex = 1;
  /// The hold time when the setting is negative.
  static constexpr int kFallbackHold = 10;

  /// A progress bar the scene shows; nothing drives it.
  Ref<GameObject> slider;
  /// The pending background load, or null before it starts.
  std::shared_ptr<AsyncOperation> async;
  /// Whole seconds to hold after the load reaches 0.9.
  int time = 0;

  void Start() override;
  /// Starts the loading sequence for the scene at build index `id`.
  void LoadScene(int id);
  std::string_view TypeName() const override { return ClassName; }

 private:
  Task IELoadScene(int id);
};

}  // namespace tw
