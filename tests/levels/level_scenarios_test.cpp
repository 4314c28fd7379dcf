// Each level ships scenarios beside its template: a solution that must win it and traps that
// must not. They run through the real binary, the whole road from the start screen, one test
// case a file. Every level of the catalogue must have its solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game_components.h"
#include "platform/content/component_registry.h"
#include "platform/content/template.h"
#include "platform/content/template_library.h"
#include "platform/platform_setup.h"
#include "support/run_binary.h"
#include "support/scenario_files.h"

namespace tw {
namespace {

const std::filesystem::path& Levels() {
  static const std::filesystem::path dir = std::filesystem::path(TW_SOURCE_CONTENT_DIR) / "levels";
  return dir;
}

bool IsSolution(const std::filesystem::path& file) {
  return file.filename().string().find(".solution.") != std::string::npos;
}

std::vector<std::filesystem::path> LevelScenarios() {
  auto files = test::FilesEndingIn(Levels(), ".solution.json");
  const auto traps = test::FilesEndingIn(Levels(), ".trap.json");
  files.insert(files.end(), traps.begin(), traps.end());
  return files;
}

class LevelScenario : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(LevelScenario, SolutionWinsAndTrapDoesNot) {
  const test::Result r = test::RunBinary({"--headless", "--scenario", GetParam().string()});
  EXPECT_EQ(r.code, 0) << GetParam() << "\n" << r.out;
  EXPECT_EQ(r.out.find("\"event\":\"error\""), std::string::npos) << GetParam() << "\n" << r.out;
  const bool won = r.out.find("\"event\":\"win\"") != std::string::npos;
  EXPECT_EQ(won, IsSolution(GetParam())) << GetParam() << (won ? " won" : " did not win") << "\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelScenario, ::testing::ValuesIn(LevelScenarios()),
                         [](const auto& info) { return test::CaseName(info.param, Levels()); });

// The catalogue names each level's template as "levels/<mode>/<n>.json"; its solution sits
// beside it as "<n>.solution.json".
TEST(LevelScenarios, EveryCatalogueLevelHasASolution) {
  std::ifstream in(std::filesystem::path(TW_SOURCE_CONTENT_DIR) / "templates" / "level_catalogue.json");
  const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, true, true);
  int levels = 0;
  for (const auto& component : catalogue.at("components")) {
    if (component.at("type") != "LevelConfig") continue;
    for (const char* list : {"configList", "sg_configList", "erase_configList"})
    for (const auto& entry : component.value(list, nlohmann::json::array())) {
      const std::filesystem::path level = entry.at("LevelItem").get<std::string>();
      std::filesystem::path solution = std::filesystem::path(TW_SOURCE_CONTENT_DIR) / level;
      solution.replace_extension(".solution.json");
      EXPECT_TRUE(std::filesystem::is_regular_file(solution)) << level << " has no " << solution.filename();
      ++levels;
    }
  }
  EXPECT_GT(levels, 0) << "the catalogue lists no level";
  EXPECT_FALSE(LevelScenarios().empty()) << "no level scenarios under " << Levels();
}

// The game scene places the catalogue template, so the one file a new level edits is the one the
// game plays: a scene with lists of its own would let a level play in the tests and be missing
// in the game.
TEST(LevelScenarios, TheGameSceneTakesItsCatalogueFromTheCatalogueTemplate) {
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  app::RegisterGameComponents(registry);
  TemplateLibrary library(TW_SOURCE_CONTENT_DIR, registry);
  const TemplateHandle scene = library.LoadScene("scenes/game.json");
  const auto& sources = scene->sources();
  EXPECT_NE(std::find(sources.begin(), sources.end(), "templates/level_catalogue.json"), sources.end());
  int levelConfigs = 0;
  for (const TemplateComponent& c : scene->components()) levelConfigs += c.type->name() == "LevelConfig";
  EXPECT_EQ(levelConfigs, 1) << "the game scene carries a catalogue of its own besides the template's";
}

}  // namespace
}  // namespace tw
