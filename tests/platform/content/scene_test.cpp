// Scenes built from content files, and the whole-content check behind --verify-content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/content_test_support.h"
#include "platform/content/content_path.h"
#include "platform/content/scene_file.h"
#include "platform/content/template_library.h"
#include "platform/content/verify_content.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace tw::testing {
namespace {

// Runs content files through the engine as scenes, then through the check that reads a whole
// content folder. The scene tests rely on two shared settings, the default component registry and
// the content root, which their fixture sets before a scene is loaded. The first VerifyContent
// test passes its own folders and registry instead, and the last one starts the game binary and
// compares its exit code and output.
const std::string kTestContent = std::string(TW_TEST_DATA_DIR) + "/content";

class SceneFiles : public ::testing::Test {
 protected:
  // The engine's own library reads the default registry and content root.
  SceneFiles() {
    RegisterTestTypes(ComponentRegistry::Default());
    SetContentRoot(kTestContent);
  }
  // Runs after a failed test too, so the override does not reach later tests in the same process.
  ~SceneFiles() override { SetContentRoot({}); }
  // Members are built before the constructor's body runs, so the engine exists before the types
  // and the root are set. The library must therefore first be asked for later, by the tests.
  Engine engine;
};

TEST_F(SceneFiles, ASceneFileBuildsItsRootsWiredUpAcrossRoots) {
  engine.AddScene(SceneFromFile(engine, "Demo", "scenes/demo.json"));
  ASSERT_TRUE(engine.LoadScene("Demo"));
  Scene& scene = engine.activeScene();
  EXPECT_EQ(scene.name(), "Demo");
  ASSERT_EQ(scene.rootObjects().size(), 2u);
  GameObject* camera = scene.Find("Camera");
  // With World missing this gives null, which the ASSERT below reports instead of a call through a
  // null pointer.
  auto* link = scene.Find("World") ? scene.Find("World")->GetComponent<Link>() : nullptr;
  ASSERT_TRUE(camera && link);
  // World's Link points into the other root, so references have to be resolved over the whole file
  // and not root by root.
  EXPECT_EQ(link->target.get(), camera);
  EXPECT_EQ(link->dial.get(), camera->GetComponent<Dial>());
  EXPECT_TRUE(link->wiredAtAwake);
  EXPECT_EQ(camera->transform()->localPosition(), (Vec3{0, 0, -10}));
  // Loading the scene again builds fresh objects from the parsed file.
  ASSERT_TRUE(engine.LoadScene("Demo"));
  EXPECT_NE(engine.activeScene().Find("Camera"), nullptr);
  // Still one after two loads: the second reused the cached file.
  EXPECT_EQ(TemplateLibrary::Of(engine).cachedCount(), 1u);
}

TEST_F(SceneFiles, ABrokenSceneLogsItsErrorAndLeavesTheEngineWorking) {
  engine.AddScene(SceneFromFile(engine, "Broken", "scenes/missing.json"));
  // Has to exist before LoadScene, or the message would be logged before anything captures it.
  log::Capture capture;
  // LoadScene returns true even though the file is missing; the failure shows in the log and in
  // the empty scene. Calling LoadSceneFile directly, as at the end of this test, throws instead.
  ASSERT_TRUE(engine.LoadScene("Broken"));
  EXPECT_TRUE(capture.Contains("scenes/missing.json: file not found"));
  EXPECT_TRUE(engine.activeScene().rootObjects().empty());
  // The scene's batch was closed, or no later component would ever start.
  auto* later = engine.CreateObject("after")->AddComponent<Link>();
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(later->started());
  EXPECT_THROW(LoadSceneFile(engine, "scenes/missing.json"), ContentError);
}

TEST(VerifyContent, TheTestTreeIsCleanAndEveryBrokenFileIsReported) {
  ComponentRegistry registry;
  RegisterTestTypes(registry);
  const ContentReport clean = VerifyContent(kTestContent, registry);
  for (const auto& e : clean.errors) ADD_FAILURE() << e.what();
  EXPECT_EQ(clean.files, 4);

  ScratchContent content;
  content.Write("templates/good.json", R"({"name": "G", "components": [{"type": "Dial"}]})");
  content.Write("scenes/bad.json", R"({"objects": [ {"name": "A"}, ]})");
  content.Write("levels/main/2.json", R"({"name": "L", "components": [{"type": "Link", "target": {"ref": "L/X"}}]})");
  content.Write("dogrescue/3.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
  content.Write("config/other.json", "not checked: outside the content folders");
  content.Write("levels/readme.txt", "not json");
  content.Write("levels/main/2.solution.json", R"({"steps": []})");  // a scenario, not a template
  const ContentReport report = VerifyContent(content.root(), registry);
  // Counts good.json, bad.json, 2.json and 3.json. The other three are passed over: one by its
  // folder, readme.txt as no JSON file and the solution as a scenario.
  EXPECT_EQ(report.files, 4);
  ASSERT_EQ(report.errors.size(), 3u);
  // Errors come folder by folder, with scenes before levels before dogrescue, which is not
  // alphabetical.
  EXPECT_EQ(report.errors[0].where().file, "scenes/bad.json");
  EXPECT_EQ(report.errors[1].where().file, "levels/main/2.json");
  EXPECT_EQ(report.errors[1].where().field, "target");
  // Two roots are accepted in a scene, as in demo.json, but not here.
  EXPECT_EQ(report.errors[2].where().file, "dogrescue/3.json");

  // A folder that does not exist is an error, not a check of zero files that passes.
  EXPECT_FALSE(VerifyContent(content.root() / "nowhere", registry).ok());
}

// A file that cannot be opened gives an empty string, so the caller's comparison fails.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(VerifyContent, TheGameFlagExitsZeroOnGoodContentAndOneWithTheError) {
  ScratchContent content;
  content.Write("templates/a.json", R"({"name": "A", "children": [{"name": "B"}]})");
  content.Write("scenes/s.json", R"({"objects": [{"name": "Camera"}]})");
  const auto out = content.root() / "out.txt";
  const auto err = content.root() / "err.txt";
  // The variable is set for this one command only. Each run overwrites both output files, so they
  // hold the latest run alone.
  auto run = [&] {
    const std::string command = "TW_CONTENT_DIR='" + content.root().string() + "' '" TW_BINARY_PATH "' --verify-content >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. The -1 stands for a run that did not
    // exit normally and matches neither 0 nor 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(), 0);
  // The two output files lie in the root itself, outside the content folders, and are not counted.
  EXPECT_EQ(ReadAll(out), "content OK: 2 files\n");

  content.Write("levels/main/1.json", R"({"name": "L", "components": [{"type": "Mystery"}]})");
  EXPECT_EQ(run(), 1);
  const std::string error = ReadAll(err);
  EXPECT_NE(error.find("levels/main/1.json: object 'L', component 'Mystery': unknown component type"),
            std::string::npos)
      << error;
}

}  // namespace
}  // namespace tw::testing
