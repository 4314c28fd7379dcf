#pragma once
// ToastOverlay: short system messages drawn in the game's own window, as a phone draws its
// toasts over every app: a dark rounded pill low on the screen that fades in, stays about
// two real seconds, fades out, and lets the next waiting message have its turn.
#include <deque>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class CanvasGroup;
class Engine;
class GameObject;
class Image;
class Text;

/// Lifetime: a component on one object of the engine's persistent scene, made by Of() and
/// gone with the engine. It runs on real time, so a frozen game still sees its toasts end,
/// and it never takes a touch.
class ToastOverlay final : public Component {
 public:
  /// Real seconds a toast is on screen, fades included (a phone's short toast).
  static constexpr float kSeconds = 2.0f;
  static constexpr float kFadeInSeconds = 0.15f;
  static constexpr float kFadeOutSeconds = 0.3f;
  /// Above every canvas, the rewarded-video overlay included.
  static constexpr int kSortingOrder = 32500;

  /// The engine's overlay, made on first use.
  static ToastOverlay& Of(Engine& engine);

  /// Queues a message; it shows at once when nothing else is showing.
  void Show(std::string text);

  /// The message on screen, empty when none shows.
  const std::string& current() const { return current_; }
  /// Messages waiting behind the current one, oldest first.
  const std::deque<std::string>& waiting() const { return waiting_; }
  /// The pill: active exactly while a toast shows.
  GameObject* pill() const;
  Text* label() const;
  /// The fade of the current toast, 0 when none shows.
  float alpha() const;

  void Update() override;
  std::string_view TypeName() const override { return "ToastOverlay"; }

 private:
  void Build();
  void Begin(std::string text, double now);
  void End();
  void FitPill();

  std::deque<std::string> waiting_;
  std::string current_;
  double startedAt_ = 0;
  Ref<GameObject> pill_;
  Ref<CanvasGroup> fade_;
  Ref<Image> background_;
  Ref<Text> label_;
};

}  // namespace tw
