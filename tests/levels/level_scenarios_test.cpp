// Each level ships scenarios beside its template: a solution that must win it and traps that
// must not. They run through the real binary, the whole road from the start screen, one test
// case a file. Every level of the catalogue must have its solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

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

// The game reads its catalogue from the game scene's service object; the catalogue template
// is the one the level tests load. A level added to one and not the other would play in the
// tests and be missing in the game, or the other way round.
// The game scene places the catalogue template itself, so the lists the game plays from are the
// catalogue's and cannot drift from it: no copy of a catalogue component sits on the services.
TEST(LevelScenarios, TheGameScenePlacesTheCatalogueTemplate) {
  const auto read = [](const char* file) {
    std::ifstream in(std::filesystem::path(TW_SOURCE_CONTENT_DIR) / file);
    return nlohmann::json::parse(in, nullptr, true, true);
  };
  const nlohmann::json catalogue = read("templates/level_catalogue.json");
  const nlohmann::json scene = read("scenes/game.json");
  nlohmann::json services;
  for (const auto& object : scene.at("objects"))
    if (object.value("name", "") == "Services") services = object;
  ASSERT_TRUE(services.is_object()) << "the game scene has no Services object";
  const auto& children = services.value("children", nlohmann::json::array());
  EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const nlohmann::json& c) {
    return c.value("template", "") == "templates/level_catalogue.json";
  })) << "the services do not place the catalogue";
  for (const auto& wanted : catalogue.at("components")) {
    const auto type = wanted.at("type").get<std::string>();
    for (const auto& c : services.at("components")) EXPECT_NE(c.value("type", ""), type) << "a second " << type;
  }
  // Whatever reads the catalogue finds it under the services.
  const std::string text = scene.dump();
  EXPECT_NE(text.find(R"({"component":"LevelConfig","ref":"./LevelCatalogue"})"), std::string::npos);
}

}  // namespace
}  // namespace tw
