/*
 * Turns the run's output lines and the game's state into a verdict on each frame. See gathers
 * evidence as lines arrive: the first error, the names shown, and whether the level asked for has
 * loaded. Check then counts the frame and weighs that evidence with the live objects, returning
 * the first fault it meets. The pending level tap is shared with the hand, which sets it; it is
 * cleared here.
 */
#include "app/monkey/monkey_checks.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>

#include "app/monkey/monkey_hand.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/level_config.h"
#include "game_core/level_item.h"
#include "game_core/level_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "screens/popup_base.h"

namespace tw::app {

namespace {

bool Holds(std::string_view line, std::string_view piece) { return line.find(piece) != std::string_view::npos; }

}  // namespace

// Plain text searches pick the lines worth parsing, so they depend on the exact key order and
// spacing of the output. Only the first error is kept, and nothing clears it afterwards.
void MonkeyChecks::See(std::string_view line) {
  const bool error = Holds(line, "\"event\":\"error\"") || Holds(line, "\"event\":\"log\",\"level\":\"error\"");
  if (error && !errorLine_) errorLine_ = std::string(line);
  const bool view = Holds(line, "\"event\":\"screen\"") || Holds(line, "\"event\":\"popup\"") ||
                    Holds(line, "\"event\":\"scene\"");
  const bool level = Holds(line, "\"event\":\"level\"") && Holds(line, "\"action\":\"load\"");
  if (!view && !level) return;
  const auto j = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return;
  if (view) {
    if (j.value("shown", true)) seen_.insert(j.value("event", "") + " " + j.value("name", ""));
    return;
  }
  const std::string mode = j.value("mode", "");
  const int number = j.value("level", 0);
  // Mode and number must both match: with level 7 asked for, a load of level 8 in the same mode
  // leaves the flag unset.
  if (const auto& asked = hand_.levelAsked(); asked && GameModeName(asked->mode) == mode && asked->level == number)
    askedLevelLoaded_ = true;
}

std::optional<std::string> MonkeyChecks::Check(Engine& engine, const PrefsStore& store) {
  ++frames_;
  if (errorLine_) return "an error line: " + *errorLine_;

  if (const DataManager* data = DataManager::Instance())
    if (const DataGame* game = data->GetData<DataGame>()) {
      if (game->brain < 0) return fmt::format("brains are negative: {}", game->brain);
      // A missing key reads as 0, so a game holding 0 brains passes before anything is stored.
      const int stored = store.GetInt("Brain", 0);
      if (game->brain != stored)
        return fmt::format("the game holds {} brains, the store {}", game->brain, stored);
    }

  std::map<std::string_view, int> shown;
  for (const PopupBase* popup : engine.FindObjectsOfType<PopupBase>())
    if (++shown[popup->TypeName()] > 1) return fmt::format("two {} popups are shown at once", popup->TypeName());

  return CheckLevelAsked(engine);
}

std::optional<std::string> MonkeyChecks::CheckLevelAsked(Engine&) {
  auto& asked = hand_.levelAsked();
  if (!asked || frames_ < asked->deadline) return std::nullopt;
  // Copied first, because asked refers to the hand's own optional, which the reset empties.
  const LevelAsked level = *asked;
  const bool loaded = askedLevelLoaded_;
  asked.reset();
  // Cleared along with the request, so this load cannot answer for the next tap.
  askedLevelLoaded_ = false;
  const std::string name = fmt::format("{} {}", GameModeName(level.mode), level.level);
  if (!loaded) return "level " + name + " was tapped open in its list and did not start";
  // A level the catalogue holds must be on screen; one not made yet leaves the background.
  const LevelManager* manager = LevelManager::Instance();
  const LevelConfig* config = manager ? manager->levelConfig.get() : nullptr;
  // A level outside the catalogue passes on its load line alone and is not added to the levels
  // loaded.
  if (config && config->GetLevelItem(level.mode, level.level)) {
    if (!manager->levelItem) return "level " + name + " is in the catalogue and did not load";
    levelsLoaded_.insert(name);
  }
  return std::nullopt;
}

}  // namespace tw::app
