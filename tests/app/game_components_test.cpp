// The whole game's component types go into one registry without a clash of names.
#include <gtest/gtest.h>

#include "app/game_components.h"
#include "platform/content/component_registry.h"
#include "platform/platform_setup.h"

namespace tw {
namespace {

TEST(GameComponents, PlatformAndGameTypesShareOneRegistry) {
  ComponentRegistry registry;
  ASSERT_NO_THROW(RegisterPlatformComponents(registry));
  ASSERT_NO_THROW(app::RegisterGameComponents(registry));
  for (const char* name : {"SpriteRenderer", "Button", "Rigidbody2D", "AudioSource", "Observer",
                           "DataManager", "PoolController", "LocalisationSystem", "TextLocaliserUI", "AudioManager", "LevelManager", "InputManager",
                           // registered beside their classes, which nothing else calls: the
                           // level library must be linked whole
                           "Level1ItemDragAndDrop", "Level2Handle", "Level_23", "Level_25"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
}

}  // namespace
}  // namespace tw
