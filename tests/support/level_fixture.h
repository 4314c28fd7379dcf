/*
 * Writes small level files to a temp folder, loads them as templates, and builds services, screen
 * and popups as engine objects joined through their fields. The constructor prepares only files,
 * registry and library; Boot() makes the objects, and its closing Frame() runs their start step. A
 * test constructs the world, may add files and numbers to mainLevels, calls Boot(), then uses
 * Play() or steps frames. Until Boot() the component pointers are null, so the helpers that follow
 * them must wait for it.
 */
#pragma once
// A game run with the level road wired in code: services, the in-game screen with its
// cover and done mark, the result and tips popups, and a catalogue of tiny level files.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/core_test_support.h"
#include "game_core/congrats_config.h"
#include "game_core/level_components.h"
#include "game_core/level_config.h"
#include "game_core/level_item.h"
#include "game_core/level_manager.h"
#include "game_core/tips_config.h"
#include "platform/content/component_registry.h"
#include "platform/content/template_library.h"
#include "platform/core/transform.h"
#include "platform/platform_setup.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popup_manager.h"
#include "screens/popup_result.h"
#include "screens/popup_tips.h"
#include "screens/screen_game.h"
#include "screens/screen_manager.h"

namespace tw::test {

// Parent folders come first because an ofstream does not create them. The temporary stream closes
// at the end of its statement, so the text can be loaded straight after; writing the same path
// again replaces the old content.
inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

/// A level file whose root is a LevelItem (a UI level when `ui`).
inline std::string TinyLevel(const std::string& name, bool ui = false) {
  // TinyLevel("Level2", true) gives {"name": "Level2", "components": [{"type": "LevelItem",
  // "isUiGame": true}]}. The name is pasted in unescaped, so it must hold no quote or backslash.
  return R"({"name": ")" + name + R"(", "components": [{"type": "LevelItem", "isUiGame": )" +
         (ui ? "true" : "false") + "}]}";
}

class LevelWorld {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // Level files and preferences get separate subfolders of one temp folder. Both component sets
  // are registered before the library that is built over the registry.
  LevelWorld() : content(dir.path() / "content"), run(dir.path() / "prefs") {
    RegisterPlatformComponents(registry);
    RegisterLevelComponents(registry);
    WriteFile(content / "levels/main/1.json", TinyLevel("Level1"));
    WriteFile(content / "levels/main/2.json", TinyLevel("Level2", true));
    library = std::make_unique<TemplateLibrary>(content, registry);
  }

  /// Builds the scene; call after adding catalogue entries.
  void Boot() {
    // Has to come first: the manager, engine and game data used from here on are reached through
    // run.
    run.Boot();
    Engine& e = run.engine;
    // The batch stays open while objects are made and their references filled in, and closes
    // before the first frame.
    e.BeginBatch();
    GameObject* services = run.manager->gameObject();
    catalogue = services->AddComponent<LevelConfig>();
    // Each number needs a level file that LevelTemplatePath() leads to. The constructor writes
    // those for 1 and 2; for a third, write the file and extend mainLevels before Boot().
    for (int n : mainLevels)
      catalogue->configList.push_back({n, library->Load(LevelTemplatePath(GameMode::main, n))});
    congrats = services->AddComponent<CongratsConfig>();
    tips = services->AddComponent<TipsConfig>();
    run.manager->dataConfigList = {catalogue, congrats, tips};
    levels = services->AddComponent<LevelManager>();
    levels->levelConfig = catalogue;
    GameObject* uiRoot = e.CreateObject("UiGame", nullptr, true);
    levels->tfUiGame = uiRoot->transform();

    GameObject* screens = e.CreateObject("Screens", nullptr, true);
    screenManager = screens->AddComponent<ScreenManager>();
    GameObject* gameObj = e.CreateObject("ScreenGame", screens, true);
    game = gameObj->AddComponent<ScreenGame>();
    game->tmpBrain = Label(gameObj, "Brain");
    game->tmpLevel = Label(gameObj, "Level");
    game->tmpNumberAdToSkip = Label(gameObj, "AdToSkip");
    game->imgCover = e.CreateObject("Cover", gameObj, true)->AddComponent<Image>();
    game->imgBg = e.CreateObject("Bg", gameObj, true)->AddComponent<Image>();
    game->tfDone = e.CreateObject("Done", gameObj, true)->transform();
    // The loop goes over the addresses of the fields, so each assignment lands in the screen
    // itself. The buttons share one object name, so tell them apart by field, not by name.
    for (Ref<Button>* b : {&game->btnReset, &game->btnHome, &game->btnBack, &game->btnBrain, &game->btnTip,
                           &game->btnSkip, &game->btnAddBrain, &game->btnShop})
      *b = e.CreateObject("Btn", gameObj, true)->AddComponent<Button>();
    game->tipViewAdGO = e.CreateObject("TipVideo", gameObj, true);
    game->tipBrainGO = e.CreateObject("TipBrain", gameObj, true);
    game->skipViewAdGO = e.CreateObject("SkipVideo", gameObj, true);
    game->skipBrainGO = e.CreateObject("SkipBrain", gameObj, true);
    screenManager->arrScreens = {game};

    GameObject* popups = e.CreateObject("Popups", nullptr, true);
    popupManager = popups->AddComponent<PopupManager>();
    GameObject* resultObj = e.CreateObject("PopupResult", popups, true);
    result = resultObj->AddComponent<PopupResult>();
    for (Ref<Button>* b : {&result->btnNext, &result->btnAds75Brains, &result->btnLike, &result->btnDislike})
      *b = e.CreateObject("Btn", resultObj, true)->AddComponent<Button>();
    result->tmpBrainReward = Label(resultObj, "Reward");
    result->tmpContent = Label(resultObj, "Content");
    result->objReward = e.CreateObject("RewardShow", resultObj, true);
    GameObject* tipsObj = e.CreateObject("PopupTips", popups, true);
    tipsPopup = tipsObj->AddComponent<PopupTips>();
    tipsPopup->tmpTips = Label(tipsObj, "Tip");
    tipsPopup->imgTips = e.CreateObject("TipImage", tipsObj, true)->AddComponent<Image>();
    tipsPopup->transParrentTips = e.CreateObject("TipParent", tipsObj, true)->transform();
    popupManager->arrPopups = {result, tipsPopup};
    e.EndBatch();
    Frame();  // Start: the managers register and initialise their views
  }

  void Frame() { run.engine.Frame(kFrame); }
  void RunSeconds(float s) {
    // Adding a half rounds to the nearest whole frame: 1.4 seconds is 84 frames even if the float
    // quotient falls just under 84. Less than half a frame runs none.
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) Frame();
  }
  DataGame& data() { return *run.game; }
  PrefsStore& prefs() { return run.prefs(); }
  bool resultShown() const { return result->gameObject()->activeSelf(); }
  /// Starts level `n` of the main mode as the level list would, and waits out the cover.
  void Play(int n) {
    // The level is selected in the game data first, so the screen is shown and the level played
    // with that choice already in place.
    data().OnSelectLevel(GameMode::main, n);
    game->OnShow();
    game->PlayLevel(n, nullptr);
    RunSeconds(1.4f);
  }

  // Members are built in this order and destroyed in reverse: the temp folder exists before the
  // paths made from it, and the library goes before the registry it was given.
  TempDir dir;
  std::filesystem::path content;
  GameRun run;
  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> library;
  std::vector<int> mainLevels{1, 2};

  LevelConfig* catalogue = nullptr;
  CongratsConfig* congrats = nullptr;
  TipsConfig* tips = nullptr;
  LevelManager* levels = nullptr;
  ScreenManager* screenManager = nullptr;
  ScreenGame* game = nullptr;
  PopupManager* popupManager = nullptr;
  PopupResult* result = nullptr;
  PopupTips* tipsPopup = nullptr;

 private:
  // Puts the text on a child object of its own and wraps it as the Ref that the label fields hold.
  Ref<Text> Label(GameObject* parent, const char* name) {
    return Ref<Text>(run.engine.CreateObject(name, parent, true)->AddComponent<Text>());
  }
};

}  // namespace tw::test
