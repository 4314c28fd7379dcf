/*
 * Builds a small panel in code and exposes its state by name for scenarios. RegisterScenarioTypes
 * ties the names to TestPanel's members, and AddTestScenes hands the engine the scene builders.
 * BuildTestScene fills the panel's references, which has to happen before TestPanel::Start runs,
 * because Start writes through tmpTitle. After that a press goes through onClick to OnPlay.
 */
#pragma once
// A tiny game for scenario tests, built from code: a camera, a canvas with a panel whose
// Play button writes a pref, plays a sound, logs a warning and raises a game event, a
// label that shows the seeded brains, a hidden and a switched-off button, and a world box.
#include <string>

#include "app/scenario/scenario_runner.h"
#include "platform/audio/audio.h"
#include "platform/content/component_type.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/os/device.h"
#include "platform/os/event_tap.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw::testing {

/// The game's own screen, as paths name it.
struct TestPanel : Component {
  Ref<Button> btnPlay, btnHidden, btnOff;
  Ref<Text> tmpTitle;
  std::vector<Ref<GameObject>> items;
  // Starts at 0 whatever the store holds, so the first press writes Clicks as 1 even over a larger
  // stored value.
  int clicks = 0;
  float speed = 0.1f;
  Vec2 size{2.5f, 4};
  Ref<Button> btnMissing;  // never set: a reference that reads empty

  void Start() override {
    // Read once, so Brain has to be in the store before Start: a stored 7 shows as "Brain 7", and
    // a later change leaves the label as it was.
    tmpTitle->SetText("Brain " + std::to_string(Prefs::Of(engine()).store().GetInt("Brain")));
    Audio& audio = Audio::Of(engine());
    audio.device().Play(*audio.LoadClip(TW_TEST_DATA_DIR "/beep.ogg"), 0.5f, true, false);
    AppLifecycle& life = Device::Of(engine()).lifecycle();
    // The handlers capture nothing and only raise events, so running one does not touch the panel.
    life.Add(AppLifecycle::Kind::Pause, [](bool on) { EmitGameEvent("pause", {{"paused", on}}); }, this);
    life.Add(AppLifecycle::Kind::Focus, [](bool on) { EmitGameEvent("focus", {{"focused", on}}); }, this);
    life.Add(AppLifecycle::Kind::Quit, [](bool) { EmitGameEvent("quit"); }, this);
  }
  void Update() override {
    if (Input::Of(engine()).GetKeyDown(Key::Escape)) EmitGameEvent("toast", {{"text", "back"}});
  }
  void OnPlay() {
    // Counted before the rest, so the first press reports 1 in the pref, the log and the event
    // alike.
    ++clicks;
    Prefs::Of(engine()).store().SetInt("Clicks", clicks);
    Audio& audio = Audio::Of(engine());
    audio.device().Play(*audio.LoadClip(TW_TEST_DATA_DIR "/beep.ogg"), 0.8f, false, true);
    log::Warn("played {}", clicks);
    EmitGameEvent("analytics", {{"name", "play"}, {"params", EventFields{{"count", clicks}}}});
  }
};

// The names "online" and "now" have no member behind them: each is worked out from the Device when
// read.
inline void RegisterScenarioTypes(ComponentRegistry& registry) {
  ComponentType<Button>(registry, "Button");
  ComponentType<Text>(registry, "Text");
  ComponentType<TestPanel>(registry, "TestPanel")
      .Field("btnPlay", &TestPanel::btnPlay)
      .Field("btnHidden", &TestPanel::btnHidden)
      .Field("btnOff", &TestPanel::btnOff)
      .Field("btnMissing", &TestPanel::btnMissing)
      .Field("tmpTitle", &TestPanel::tmpTitle)
      .Field("items", &TestPanel::items)
      .Field("clicks", &TestPanel::clicks)
      .Field("speed", &TestPanel::speed)
      .Field("size", &TestPanel::size)
      .Getter("online", [](const TestPanel& p) { return Device::Of(p.engine()).online(); })
      .Getter("now", [](const TestPanel& p) { return FormatLocalTime(Device::Of(p.engine()).Now()); });
}

/// The Play button sits 300 canvas units above the centre, 200 x 100 large.
inline GameObject* AddButton(Engine& e, GameObject* parent, const char* name, Vec2 at) {
  GameObject* o = e.CreateObject(name, parent, true);
  o->rectTransform()->SetSizeDelta({200, 100});
  o->rectTransform()->SetAnchoredPosition(at);
  o->AddComponent<Image>();
  o->AddComponent<Button>();
  return o;
}

inline void BuildTestScene(Scene& scene) {
  Engine& e = scene.engine();
  GameObject* camObject = e.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({0, 0, -10});
  Camera* camera = camObject->AddComponent<Camera>();

  GameObject* canvasObject = e.CreateObject("Canvas", nullptr, true);
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->SetWorldCamera(camera);
  canvas->Fit();

  GameObject* panelObject = e.CreateObject("Panel", canvasObject, true);
  panelObject->rectTransform()->SetAnchorMin({0, 0});
  panelObject->rectTransform()->SetAnchorMax({1, 1});
  // With the anchors at opposite corners, a zero size delta makes the panel as large as the
  // canvas, so button offsets count from the canvas centre.
  panelObject->rectTransform()->SetSizeDelta({0, 0});
  auto* panel = panelObject->AddComponent<TestPanel>();
  GameObject* play = AddButton(e, panelObject, "Play", {0, 300});
  // Applied on top of the 200 x 100 size, so the button covers 300 x 150 canvas units.
  play->transform()->SetLocalScale({1.5f, 1.5f, 1});
  GameObject* hidden = AddButton(e, panelObject, "Hidden", {0, -300});
  hidden->SetActive(false);
  GameObject* off = AddButton(e, panelObject, "Off", {0, -600});
  // Unlike Hidden, this button stays active and only refuses interaction.
  off->GetComponent<Button>()->SetInteractable(false);
  GameObject* title = e.CreateObject("Title", panelObject, true);
  panel->tmpTitle = title->AddComponent<Text>();
  panel->btnPlay = play->GetComponent<Button>();
  panel->btnHidden = hidden->GetComponent<Button>();
  panel->btnOff = off->GetComponent<Button>();
  panel->items = {play, title};
  // All three buttons share one handler, so a press that got through to Hidden or Off would show
  // up in clicks.
  panel->btnPlay->onClick.AddListener(panel, &TestPanel::OnPlay);
  panel->btnHidden->onClick.AddListener(panel, &TestPanel::OnPlay);
  panel->btnOff->onClick.AddListener(panel, &TestPanel::OnPlay);

  // Has no parent, so its position and its 30 degree turn about z are world values.
  GameObject* box = e.CreateObject("Box");
  box->transform()->SetPosition({1, -2, 0});
  box->transform()->SetLocalEulerAngles({0, 0, 30});
}

// Only "loading" holds the panel; "game" holds a lone GameRoot, enough to tell that the scene
// changed.
inline void AddTestScenes(Engine& engine) {
  engine.AddScene({"loading", BuildTestScene, {}});
  engine.AddScene({"game", [](Scene& s) { s.engine().CreateObject("GameRoot"); }, {}});
}

}  // namespace tw::testing
