#pragma once
// Pictures of a level for a person to look at: the level as it opens, drawn into a PNG at
// 1080 x 1920 through the real renderer.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/render_system.h"
#include "platform/render/sdl_render_device.h"
#include "platform/ui/text.h"
#include "support/level_dragdrop_fixture.h"

namespace tw::test {

/// Draws the live scene of `w` into `png`; a failure is a test failure naming the reason.
inline void ShootLevel(DragDropWorld& w, const std::filesystem::path& png) {
  std::string error;
  auto device = CreateSurfaceRenderDevice(1080, 1920, &error);
  ASSERT_TRUE(device) << error;
  RenderSystem::Of(w.engine()).SetDevice(device.get());
  w.world.Frame();
  EXPECT_TRUE(RenderSceneToPng(w.engine(), 1080, 1920, png.string(), &error)) << error;
  RenderSystem::Of(w.engine()).SetDevice(nullptr);
}

/// The folder the level pictures are kept in, under the temp folder.
inline std::filesystem::path LevelShotDir() {
  const auto dir = std::filesystem::temp_directory_path() / "tw-main-levels";
  std::filesystem::create_directories(dir);
  return dir;
}

/// Main level `level` drawn as it opens in `lang` (its question must put ink on the picture)
/// into main_<level>_<lang>.png; then, when `solve` is given, played by it and drawn again into
/// main_<level>_<lang>_solved.png.
inline void ShootMainLevel(int level, CountryCode lang, const std::function<void(DragDropWorld&)>& solve) {
  const std::string name = "main_" + std::to_string(level) + "_" + std::string(CountryCodeName(lang));
  SCOPED_TRACE(name);
  DragDropWorld w(lang);
  ASSERT_NE(w.Play(level), nullptr);
  ShootLevel(w, LevelShotDir() / (name + ".png"));
  const Text* question = w.Get<Text>("Question");
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(question->text().empty());
  EXPECT_GT(question->inkPixels(), 0);
  if (!solve) return;
  solve(w);
  ShootLevel(w, LevelShotDir() / (name + "_solved.png"));
}

/// The same, solved in English only by dragging `answer` onto `target`.
inline void ShootMainLevel(int level, CountryCode lang, const char* answer, const char* target) {
  if (lang != CountryCode::EN) return ShootMainLevel(level, lang, nullptr);
  ShootMainLevel(level, lang, [answer, target](DragDropWorld& w) {
    GameObject* from = w.Object(answer);
    GameObject* onto = w.Object(target);
    ASSERT_TRUE(from && onto) << answer << " onto " << target;
    w.Drag(from, w.ScreenOf(onto));
    w.world.RunSeconds(0.8f);  // past what the level shows when solved (level 2's nightfall)
  });
}

}  // namespace tw::test
