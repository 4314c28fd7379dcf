#pragma once
// A shipped level template built on its own: the game's component types, the real content,
// and the text service its question needs. No screens, no camera: for checks of the level's
// objects and physics, not of the road to it.
#include <string>

#include "app/game_components.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs_store.h"
#include "support/localisation_fixture.h"
#include "support/temp_dir.h"

namespace tw::test {

struct ShippedLevel {
  ShippedLevel() : library(ContentRoot(), registry), prefs(dir.path()) {
    RegisterPlatformComponents(registry);
    app::RegisterGameComponents(registry);
    testing::StartLocalisationServices(engine, prefs, {});
  }
  /// `contentPath` such as "levels/save/3.json"; its root object.
  GameObject* Load(const std::string& contentPath) { return library.Load(contentPath).Instantiate(engine); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }

  ComponentRegistry registry;
  TemplateLibrary library;
  Engine engine;
  TempDir dir;
  PrefsStore prefs;
};

}  // namespace tw::test
