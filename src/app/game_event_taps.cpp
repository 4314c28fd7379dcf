/*
 * Turns what happens in a running game into named events with fields, all sent through
 * EmitGameEvent. ConnectGameEventTaps hooks listeners to the engine's views and sounds, to level
 * changes and to the analytics, system and ad kits. The brain count takes a longer path: a scene
 * load attaches a listener to the current Observer, which then reports each update.
 */
#include "app/game_event_taps.h"

#include <memory>

#include "app/scenario/scenario_output.h"
#include "game_core/data_game.h"
#include "game_core/data_manager.h"
#include "game_core/events_key.h"
#include "game_core/level_manager.h"
#include "game_core/observer.h"
#include "game_core/ui_hooks.h"
#include "platform/core/engine.h"
#include "platform/os/event_tap.h"
#include "platform/services/local_service_kits.h"

namespace tw::app {

namespace {

EventFields ParamsOf(const std::vector<AnalyticsParameter>& parameters) {
  EventFields params;
  for (const AnalyticsParameter& p : parameters)
    std::visit([&](const auto& v) { params.emplace_back(p.name, EventValue(v)); }, p.value);
  return params;
}

// The event's own parameter is ignored: the count is read from DataGame, and without a data
// manager or game data nothing is sent.
void ReportBrain(const EventParam&) {
  if (!GameEventsTapped()) return;
  const DataManager* data = DataManager::Instance();
  if (const DataGame* game = data ? data->GetData<DataGame>() : nullptr)
    EmitGameEvent("brain", {{"value", game->brain}});
}

// A win or loss becomes the event's name, while other actions travel as a field: "win" on level 5
// sends "win" with mode and level, but "start" would send "level" with the action added.
void ReportLevel(const LevelChange& change) {
  if (!GameEventsTapped()) return;
  const std::string_view action = change.action;
  const EventFields where{{"mode", GameModeName(change.mode)}, {"level", change.level}};
  if (action == "win" || action == "lose") {
    EmitGameEvent(action, where);
    return;
  }
  EventFields fields = where;
  fields.emplace_back("action", action);
  EmitGameEvent("level", fields);
}

/// The bus lives in the game scene and is made anew with each engine, so the brain report
/// is added to each bus once, when a scene load brings it.
class BrainTap {
 public:
  void Attach() {
    Observer* bus = Observer::Instance();
    // Later scene loads can find the same bus; adding the listener again would report each brain
    // change twice.
    if (!bus || bus == bus_.get()) return;
    bus_ = Ref<Observer>(bus);
    bus->AddListener(EventsKey::ON_BRAIN_UPDATE, EventCallback::Bind(&ReportBrain));
  }

 private:
  Ref<Observer> bus_;
};

}  // namespace

void ConnectGameEventTaps(Engine& engine, const LocalServiceKits& kits) {
  UiHooks& hooks = UiHooks::Of(engine);
  hooks.AddViewListener([](const ViewChange& c) {
    EmitGameEvent(ViewKindName(c.kind), {{"name", c.name}, {"shown", c.shown}});
  });
  hooks.AddSoundListener([](const SoundChange& c) {
    EventFields fields{{"type", c.type}, {"volume", CleanFloat(c.volume)}};
    if (c.music) fields.emplace_back("action", c.action);
    EmitGameEvent(c.music ? "music" : "sound", fields);
  });

  // Process-wide, like the event taps it feeds: every engine sets the same function.
  LevelManager::onLevelChange = &ReportLevel;
  // The scene listener holds a share of the tap, which keeps the remembered bus between loads
  // after this function has returned.
  auto brains = std::make_shared<BrainTap>();
  engine.AddSceneLoadedListener([brains](Scene&) { brains->Attach(); });

  kits.analytics->SetListener({
      .onEvent = [](const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
        EmitGameEvent("analytics", {{"name", name}, {"params", ParamsOf(parameters)}});
      },
      .onUserProperty = [](const std::string& name, const std::string& value) {
        EmitGameEvent("user_property", {{"name", name}, {"value", value}});
      },
  });
  // Settings actions and addresses both go out as "open_url", so only the url field tells them
  // apart.
  kits.os->SetListener({
      .onToast = [](std::string_view text) { EmitGameEvent("toast", {{"text", text}}); },
      .onOpenSettings = [](std::string_view action) { EmitGameEvent("open_url", {{"url", action}}); },
      .onOpenAddress = [](std::string_view address) { EmitGameEvent("open_url", {{"url", address}}); },
  });
  kits.ads->SetStepListener([](const AdStep& step) {
    EventFields fields{{"step", step.kind}};
    if (!step.placement.empty()) fields.emplace_back("placement", step.placement);
    EmitGameEvent("ad", fields);
  });
}

}  // namespace tw::app
