#pragma once
// Pictures of a level as a player sees it, for a person to look at: the level played in the
// DragDropWorld, its question checked for ink, the scene written to a PNG in the temp folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/render_system.h"
#include "platform/render/sdl_render_device.h"
#include "platform/ui/text.h"
#include "support/level_dragdrop_fixture.h"

namespace tw::test {

inline std::filesystem::path LevelShotsDir() {
  const auto dir = std::filesystem::temp_directory_path() / "tw-main-levels";
  std::filesystem::create_directories(dir);
  return dir;
}

/// Draws `w`'s scene into LevelShotsDir()/`name`.png.
inline void Shoot(DragDropWorld& w, const std::string& name) {
  std::string error;
  EXPECT_TRUE(RenderSceneToPng(w.engine(), 1080, 1920, (LevelShotsDir() / (name + ".png")).string(), &error))
      << error;
}

/// Plays main level `level` in `lang`, checks that its question shows, and shoots it as
/// main_<level>_<lang>.png; then runs `play` (when given) and shoots main_<level>_<lang>_played.png.
inline void ShootLevel(int level, CountryCode lang, const std::function<void(DragDropWorld&)>& play = {}) {
  const std::string name = "main_" + std::to_string(level) + "_" + std::string(CountryCodeName(lang));
  SCOPED_TRACE(name);
  DragDropWorld w(lang);
  std::string error;
  auto device = CreateSurfaceRenderDevice(1080, 1920, &error);
  ASSERT_TRUE(device) << error;
  RenderSystem::Of(w.engine()).SetDevice(device.get());
  ASSERT_NE(w.Play(level), nullptr);
  w.world.Frame();
  const Text* question = w.Get<Text>("Question");
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(question->text().empty());
  EXPECT_GT(question->inkPixels(), 0);
  Shoot(w, name);
  if (play) {
    play(w);
    Shoot(w, name + "_played");
  }
  RenderSystem::Of(w.engine()).SetDevice(nullptr);
}

}  // namespace tw::test
