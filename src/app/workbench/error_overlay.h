#pragma once
// WatchErrorOverlay: what the level workbench shows over the last good level while a file it
// was built from no longer loads: the file, the line and what is wrong.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tw {

class Engine;
class GameObject;
class Text;

/// Lifetime: one per engine, on an overlay canvas that survives scene loads; made on first use.
class WatchErrorOverlay : public Component {
 public:
  static constexpr const char* ClassName = "WatchErrorOverlay";
  static WatchErrorOverlay& Of(Engine& engine);
  /// The overlay if one was made, else null.
  static WatchErrorOverlay* Find(Engine& engine);

  void Show(const std::string& error);
  void Hide();
  bool shown() const;
  /// The message on screen, heading included.
  std::string text() const;

  std::string_view TypeName() const override { return ClassName; }

 private:
  void Build();
  Ref<GameObject> panel_;
  Ref<Text> label_;
};

}  // namespace tw
