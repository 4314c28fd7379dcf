// trickywits: the desktop front end, the headless runner and the support tools.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/game_components.h"
#include "app/monkey/monkey.h"
#include "app/options.h"
#include "app/paint_stripes.h"
#include "app/notifications_command.h"
#include "app/prefs_command.h"
#include "app/scenario/scenario_runner.h"
#include "app/start_up.h"
#include "app/workbench/contact_sheet.h"
#include "app/workbench/level_run.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_path.h"
#include "platform/content/verify_content.h"
#include "platform/core/engine.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace {

bool Screenshot(tw::Engine& engine, const std::string& file) {
  std::string error;
  if (tw::RenderSceneToPng(engine, tw::Screen::width(), tw::Screen::height(), file, &error)) return true;
  std::fprintf(stderr, "trickywits: %s\n", error.c_str());
  return false;
}

// --level without a window: until the level is on screen (or for --frames), then its picture.
int RunLevelHeadless(const tw::app::Options& options) {
  int code = 0;
  const auto run = tw::app::PrepareLevelRun(options.level, options.dataDir, code);
  if (!run) return code;
  tw::Engine engine;
  tw::ConnectSubsystems(engine);
  const std::string scene = tw::app::StartInLevel(engine, *run, options, /*headless=*/true);
  if (scene.empty() || !engine.LoadScene(scene)) return 2;
  if (options.frames >= 0) {
    for (int i = 0; i < options.frames && !engine.quitRequested(); ++i) engine.Frame(1.0f / 60.0f);
  } else if (!tw::app::RunUntilLevelShown(engine)) {
    std::fprintf(stderr, "trickywits: %s did not come on screen\n", run->level.text().c_str());
    return 1;
  }
  if (!options.screenshot.empty() && !Screenshot(engine, options.screenshot)) return 1;
  return 0;
}

int RunHeadless(const tw::app::Options& options) {
  if (options.width > 0) tw::Screen::SetSize(options.width, options.height);
  if (!options.scenario.empty()) {
    return tw::app::RunScenarioFile(options.scenario, tw::app::GameScenarioSetup(options.fromNotification, options.lang), std::cout);
  }
  if (options.monkey) return tw::app::RunMonkey(*options.monkey, options.frames, std::cout, std::cerr);
  if (!options.level.empty()) return RunLevelHeadless(options);
  tw::Engine engine;
  tw::ConnectSubsystems(engine);
  tw::Prefs::Of(engine).SetDataDir(options.dataDir);
  // A headless run of the game is wired as the window's is; the engine's showcase and a
  // run with no scene touch no store.
  if (!options.scene.empty() && options.scene != tw::app::kSampleScene)
    tw::app::StartUp(engine, {.keepLog = true, .headless = true});
  tw::app::RegisterScenes(engine);
  if (!options.scene.empty() && !engine.LoadScene(options.scene)) {
    std::fprintf(stderr, "trickywits: no scene named '%s'\n", options.scene.c_str());
    return 2;
  }
  const bool shot = !options.screenshot.empty();
  const int frames = options.frames < 0 ? 1 : options.frames;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(1.0f / 60.0f);
  if (shot && !Screenshot(engine, options.screenshot)) return 1;
  return 0;
}

// Every component type content may name, in the registry all content loads with. main()
// calls it once, before anything reads content; a second call would change nothing.
void RegisterComponentTypes() {
  tw::ComponentRegistry& registry = tw::ComponentRegistry::Default();
  tw::RegisterPlatformComponents(registry);
  tw::app::RegisterGameComponents(registry);
  tw::app::RegisterSampleComponents(registry);
}

int VerifyContentCommand() {
  const auto report = tw::VerifyContent(tw::ContentRoot());
  if (!report.ok()) {
    for (const auto& e : report.errors) std::fprintf(stderr, "%s\n", e.what());
    std::fprintf(stderr, "content broken: %zu of %d files\n", report.errors.size(), report.files);
    return 1;
  }
  std::printf("content OK: %d files\n", report.files);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The support tool has its own command line, so it goes before the game's options.
  if (!args.empty() && args[0] == "prefs")
    return tw::app::RunPrefsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!args.empty() && args[0] == "notifications")
    return tw::app::RunNotificationsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!args.empty() && args[0] == "notify")
    return tw::app::RunNotifyCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  std::string error;
  auto options = tw::app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "trickywits: %s\n%s", error.c_str(), tw::app::UsageText());
    return 2;
  }
  if (options->help) {
    std::fputs(tw::app::UsageText(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("trickywits %s\n", TW_VERSION);
    return 0;
  }
  RegisterComponentTypes();
  if (!options->contentDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options->contentDir, ec)) {
      std::fprintf(stderr, "trickywits: --content-dir '%s' is not a folder\n", options->contentDir.c_str());
      return 2;
    }
    tw::SetContentRoot(options->contentDir);
  }
  if (options->verifyContent) return VerifyContentCommand();
  if (!options->contactSheet.empty()) return tw::app::RunContactSheet(*options, std::cout);
  // Screenshots, scenarios and the monkey need no display: they are always made headless.
  if (options->headless || !options->screenshot.empty() || !options->scenario.empty() || options->monkey)
    return RunHeadless(*options);
  return tw::app::RunWindowed(*options);
}
