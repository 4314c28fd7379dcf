/*
 * Plays a scenario against a newly built engine and reports it as output lines and an exit code.
 * Play launches the game, carries out the scenario's steps, then any that nextStep supplies, and
 * at the end asks the expectations for a verdict. Game time moves only in Frames, by one fixed
 * amount per frame. Launch builds the engine, its store and the listeners; Relaunch drops them and
 * calls it again, while the output, expectations, frame count and data folder carry on. Callbacks
 * registered along the way point back into the run, so they are taken off before it ends.
 */
#include "app/scenario/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <system_error>

#include "app/scenario/scenario_expectations.h"
#include "app/scenario/scenario_output.h"
#include "app/temp_folder.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_labels.h"
#include "platform/audio/null_audio_device.h"
#include "platform/content/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/os/device.h"
#include "platform/os/event_tap.h"
#include "platform/platform_setup.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycaster.h"

namespace tw::app {

namespace {

namespace fs = std::filesystem;

// Scenario points are written in the pixels of a 1080 x 1920 portrait screen, top left origin.
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// A key the store does not hold becomes null, which sets it apart from a stored empty string.
OutputFields PrefsValueJson(const std::optional<PrefsValue>& v) {
  if (!v) return nullptr;
  if (auto* i = std::get_if<std::int64_t>(&*v)) return *i;
  return std::get<std::string>(*v);
}

/// A step the runner cannot carry out because the game lacks what it needs.
class GameFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a frame check found wrong.
class InvariantBroken : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keeps references to the scenario and the setup, so both must outlive it. Its callbacks hold its
// address, so it must stay where it was built.
class Run {
 public:
  Run(const Scenario& scenario, const ScenarioSetup& setup, std::ostream& out)
      : scenario_(scenario),
        setup_(setup),
        registry_(setup.registry ? *setup.registry : ComponentRegistry::Default()),
        out_(out, scenario.frameSeconds),
        expectations_(scenario.expect, scenario.never),
        online_(scenario.online) {
    // Set before SetUp, so lines written during the launch count towards the expectations too. The
    // expectations see each line before the setup's own listener does.
    out_.SetLineObserver([this](std::string_view line) {
      expectations_.See(line);
      if (setup_.onLine) setup_.onLine(line);
    });
  }

  // The listeners go first, while the engine they hang on still exists. The log and event sinks
  // are game-wide and would otherwise call into a dead object. With them gone, what the engine
  // logs while it is destroyed is no longer written.
  ~Run() {
    StopListening();
    for (int id : logSinks_) log::RemoveSink(id);
    for (int id : eventSinks_) RemoveGameEventSink(id);
  }

  // The special exceptions must be caught before std::exception, from which they all derive. A bad
  // path or value makes the scenario invalid; a failed frame check or anything else counts against
  // the game. GameFailure has no handler of its own and lands in the last one, which puts "the
  // game failed" in front.
  int Play() {
    try {
      SetUp();
      for (const ScenarioStep& step : scenario_.steps) {
        // A quit or the frame limit leaves the remaining steps unplayed, a restart among them.
        // That is not a failure by itself: the expectations are still judged below.
        if (over()) break;
        Do(step);
      }
      if (setup_.nextStep) {
        while (!over()) {
          // Steps are asked for one at a time, after the last has been played, so the source can
          // choose by the state of the engine. An empty answer ends the run.
          const auto step = setup_.nextStep(engine());
          if (!step) break;
          Do(*step);
        }
      }
    } catch (const InvariantBroken& e) {
      out_.Error(e.what());
      return kScenarioGameFailed;
    } catch (const PathError& e) {
      out_.Error(e.what());
      return kScenarioInvalid;
    } catch (const ScenarioError& e) {
      out_.Error(e.what());
      return kScenarioInvalid;
    } catch (const std::exception& e) {
      out_.Error(std::string("the game failed: ") + e.what());
      return kScenarioGameFailed;
    }
    // Reached only when no exception ended the play, so a run reports either what stopped it or
    // what it failed to print, not both.
    if (const auto why = expectations_.Failure()) {
      out_.Error(*why);
      return kScenarioGameFailed;
    }
    return kScenarioDone;
  }

 private:
  Engine& engine() { return *engine_; }
  const Engine& engine() const { return *engine_; }
  /// Frames since the run began, across restarts.
  std::int64_t frames() const { return framesBefore_ + engine().time().frameCount; }
  // Multiplied out from the count rather than summed frame by frame, so rounding errors do not
  // pile up over a long run.
  double seconds() const { return static_cast<double>(frames()) * scenario_.frameSeconds; }
  bool quit() const { return engine().quitRequested(); }
  // A limit of 0 or less means none. The limit covers the whole run, since frames() goes on
  // counting across restarts.
  bool over() const { return quit() || (setup_.frameLimit > 0 && frames() >= setup_.frameLimit); }

  void SetUp() {
    // The game-wide sinks outlive restarts; everything else belongs to one launch.
    logSinks_.push_back(log::AddSink([this](log::Level level, std::string_view text) {
      if (level >= log::Level::Warning)
        out_.Emit("log", {{"level", log::LevelName(level)}, {"text", std::string(text)}});
    }));
    eventSinks_.push_back(AddGameEventSink([this](std::string_view name, const EventFields& fields) {
      out_.Emit(name, ToJson(fields));
    }));
    // Made before the launch, which takes its data folder from here, and kept by the run so that a
    // relaunch finds the same store.
    if (scenario_.dataDir.empty()) temp_ = std::make_unique<TempFolder>(setup_.tempRoot, "tw-scenario");
    Launch(/*first=*/true);
  }

  /// Starts the game as a player's tap on its icon would, on the run's store. The first
  /// launch seeds the store; a relaunch finds whatever the last one left there.
  void Launch(bool first) {
    engine_ = std::make_unique<Engine>();
    ConnectSubsystems(engine());
    EventSystem::Of(engine());
    fingers_ = std::make_unique<ScriptedInput>(Input::Of(engine()), static_cast<float>(scenario_.frameSeconds));

    Device& device = Device::Of(engine());
    // A relaunch draws a new sequence, as a new process would.
    device.random().Seed(scenario_.seed + launches_++);
    // Without a clock in the scenario, the start is the machine's time at each launch, so dates
    // differ from run to run. The callback counts seconds across restarts, so a relaunched game is
    // not handed 0 again.
    const LocalTime start = scenario_.clock ? *scenario_.clock : SystemClock().Now();
    device.SetClock(std::make_unique<ScriptedClock>(start, [this] { return seconds(); }));
    auto network = std::make_unique<ScriptedReachability>(online_);
    // The device takes over the object in the next line; this pointer stays behind so that an
    // "online" step can still switch it. It is valid only as long as this engine.
    network_ = network.get();
    device.SetNetwork(std::move(network));
    device.adSettings() = scenario_.ads;

    // The seeded values are the starting state, not events of the run: listen after them.
    Prefs& prefs = Prefs::Of(engine());
    // The folder has to be set before store() is first asked for, as the store is opened from it.
    prefs.SetDataDir(temp_ ? temp_->path().string() : scenario_.dataDir);
    try {
      store_ = &prefs.store();
    } catch (const PrefsError& e) {
      // A folder the scenario names is its own value; a temporary one failing is the machine's.
      if (temp_) throw;
      throw ScenarioError(std::string("data_dir: ") + e.what());
    }
    if (first) {
      // The setup's presets go in first, so a scenario that names the same key has the last word.
      Seed(setup_.presetPrefs);
      Seed(scenario_.prefs);
    }
    // This still comes before Listen, so whatever the hook writes to the store is not reported as
    // a pref event. Writes made by startUp, after Listen, are.
    if (setup_.onLaunch) setup_.onLaunch(*store_, first);
    Listen();
    if (setup_.startUp) setup_.startUp(engine());

    if (setup_.addScenes) setup_.addScenes(engine());
    // The scenes must have been added by now. With a single scene, a start index of 1 is already
    // past the end and is reported here rather than left to LoadScene.
    const auto& scenes = engine().buildScenes();
    if (scenario_.startScene >= static_cast<int>(scenes.size()))
      throw GameFailure("the game has no scene at build index " + std::to_string(scenario_.startScene) +
                        (scenario_.startScene == 0 ? " (\"loading\")" : " (\"game\")"));
    engine().LoadScene(scenario_.startScene);
    // A restart is a player opening the game again: it starts where the game starts, not in the level.
    if (first && !scenario_.startLevel.empty()) {
      if (!setup_.openLevel) throw GameFailure("this game cannot start in a level");
      setup_.openLevel(engine(), scenario_.startLevel);
    }
  }

  void Seed(const std::vector<std::pair<std::string, PrefsValue>>& values) {
    for (const auto& [key, value] : values) {
      // The cast loses nothing for values from a scenario file, which ParseScenario holds to the
      // range of int.
      if (auto* i = std::get_if<std::int64_t>(&value)) store_->SetInt(key, static_cast<int>(*i));
      else store_->SetString(key, std::get<std::string>(value));
    }
  }

  /// Quits as the player would, then starts the game again on the same store.
  void Relaunch() {
    // Listening stops only after the quit, so what the game saves on its way out is still
    // reported.
    Quit();
    StopListening();
    // Must come before the engine is dropped, because frames() reads its counter. After 90 frames
    // in the first launch and 30 in the second, frames() gives 120.
    framesBefore_ = frames();
    // The finger player works on this engine's Input, and the two pointers below point into things
    // the engine keeps, so all three are let go before it.
    fingers_.reset();
    network_ = nullptr;
    store_ = nullptr;
    // The old game is gone before the new one opens the store, as processes follow each other.
    engine_.reset();
    Launch(/*first=*/false);
  }

  /// As the player quits: the game hears it (and saves), then the engine stops.
  void Quit() {
    Device::Of(engine()).lifecycle().RaiseQuit();
    engine().Quit();
  }

  void StopListening() {
    // There is no engine if setup failed before the launch, and no store if it could not be
    // opened; the destructor comes through here in both cases.
    if (!engine_) return;
    if (store_)
      for (int id : prefsListeners_) store_->RemoveWriteListener(id);
    prefsListeners_.clear();
    if (NullAudioDevice* recorder = Audio::Of(engine()).recorder()) recorder->SetListener(nullptr);
  }

  void Listen() {
    engine().AddSceneLoadedListener([this](Scene& scene) {
      out_.Emit("scene", {{"name", scene.name()}, {"index", scene.buildIndex()}});
    });
    prefsListeners_.push_back(store_->AddWriteListener([this](std::string_view key) {
      out_.Emit("pref", {{"key", std::string(key)}, {"value", PrefsValueJson(store_->Find(key))}});
    }));
    // There is a recorder only when the audio runs on the null device. With gameReportsSound set
    // it is left without a listener, so no sound or music lines come from here.
    if (NullAudioDevice* recorder = Audio::Of(engine()).recorder(); recorder && !setup_.gameReportsSound) {
      recorder->SetRecordClock([this] { return seconds(); });
      recorder->SetListener([this](const AudioRecord& r) { Sound(r); });
    }
  }

  void Sound(const AudioRecord& r) {
    const AudioLabel label = LabelOf(r);
    // Music reports every action, with its name. Other sounds are reported only when they start;
    // the rest of their actions are dropped.
    if (label.music) {
      out_.Emit("music", {{"type", label.type}, {"volume", CleanFloat(r.volume)}, {"action", AudioActionName(r.action)}});
    } else if (r.action == AudioAction::Play || r.action == AudioAction::OneShot) {
      out_.Emit("sound", {{"type", label.type}, {"volume", CleanFloat(r.volume)}});
    }
  }

  // ---- frames

  void Frames(long long n) {
    // The end of the run is tested before each frame, so a game that quits in the middle of a long
    // wait stops there.
    for (long long i = 0; i < n && !over(); ++i) {
      // Set before the frame runs, so lines written during it carry its number: with 2 frames
      // done, the next one writes as frame 3.
      out_.SetFrame(frames() + 1);
      engine().Frame(static_cast<float>(scenario_.frameSeconds));
      if (setup_.checkFrame)
        if (auto broken = setup_.checkFrame(engine(), *store_)) throw InvariantBroken(*broken);
    }
  }
  // Rounds to the nearest frame. At 1/60 s, 0.5 seconds makes 30 frames, while a wait of 0.001
  // makes none and passes no time at all.
  long long FramesFor(double seconds) const { return std::llround(seconds / scenario_.frameSeconds); }
  // Gestures last at least one frame per phase, as ScriptedInput plays them.
  long long GestureFrames(double seconds) const { return std::max(1LL, FramesFor(seconds)); }
  void PlayQueued() {
    while (!fingers_->idle() && !over()) Frames(1);
  }

  // ---- points

  /// The screen point of a scenario point; nothing when a named object is not on screen
  /// (a finger pressing there would touch nothing of it).
  std::optional<Vec2> ScreenPoint(const ScenarioPoint& p) {
    switch (p.kind) {
      case ScenarioPoint::Kind::Reference:
        // Scaled to the actual screen, with y turned over because screen points count from the
        // bottom. On a screen of 540 x 960, the point [270, 480] becomes 135 across and (1920 -
        // 480) / 1920 * 960 = 720 up.
        return Vec2{p.xy.x / kReferenceWidth * static_cast<float>(Screen::width()),
                    (kReferenceHeight - p.xy.y) / kReferenceHeight * static_cast<float>(Screen::height())};
      case ScenarioPoint::Kind::World: {
        Camera* cam = Camera::main();
        // A world point means nothing without a camera, so this fails the run. A named object in
        // the same position below gives no point instead, and the gesture only lets its frames
        // pass.
        if (!cam) throw GameFailure("no main camera to see the world point");
        return cam->WorldToScreenPoint(Vec3{p.xy, 0}).xy();
      }
      case ScenarioPoint::Kind::Path: break;
    }
    const GameObject* object = ObjectOf(*p.path);
    // Interface objects have their centre worked out on the screen directly; only the others need
    // the camera.
    if (object->rectTransform()) return ScreenCentreOf(*object);
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(object->transform()->position()).xy();
  }

  // A component stands for the object it sits on. A path that ends in a plain value is the
  // scenario's mistake, hence a PathError, which Play reports as an invalid scenario.
  GameObject* ObjectOf(const ScenarioPath& path) {
    const FieldValue v = path.Resolve(engine(), registry_);
    if (auto* o = v.get<GameObject*>()) return *o;
    if (auto* c = v.get<Component*>()) return (*c)->gameObject();
    throw PathError("path \"" + path.text() + "\": names a value, not an object");
  }

  // ---- steps

  void Do(const ScenarioStep& s) {
    using K = ScenarioStep::Kind;
    switch (s.kind) {
      case K::Press:
        // The point is built here because the parser puts a press's path in the step itself, not
        // in its "at" point.
        Gesture(ScreenPoint({ScenarioPoint::Kind::Path, {}, s.path}), 2,
                [&](Vec2 at) { fingers_->Tap(at); });
        break;
      case K::Tap:
        Gesture(ScreenPoint(s.at), 2, [&](Vec2 at) { fingers_->Tap(at); });
        break;
      case K::Drag: {
        // Both ends are worked out before the finger goes down, so an end on a moving object is
        // where that object stood at the start. If either is missing, only frames pass: for 0.5
        // seconds at 1/60 s, 30 + 2 = 32 of them.
        const auto from = ScreenPoint(s.at), to = ScreenPoint(s.to);
        if (from && to) fingers_->Drag(*from, *to, static_cast<float>(s.seconds));
        else Frames(GestureFrames(s.seconds) + 2);
        PlayQueued();
        break;
      }
      case K::Hold:
        Gesture(ScreenPoint(s.at), GestureFrames(s.seconds) + 1,
                [&](Vec2 at) { fingers_->Hold(at, static_cast<float>(s.seconds)); });
        break;
      case K::Pinch:
        Gesture(ScreenPoint(s.at), GestureFrames(s.seconds) + 2,
                [&](Vec2 at) { fingers_->Pinch(at, s.scale, static_cast<float>(s.seconds)); });
        break;
      case K::Touch: Touch(s); break;
      case K::Wait: Frames(FramesFor(s.seconds)); break;
      case K::Key: {
        Input& input = Input::Of(engine());
        // The key is down for one frame and up for the next, so the game gets a frame to see each
        // change.
        input.KeyEvent(Key::Escape, true);
        Frames(1);
        input.KeyEvent(Key::Escape, false);
        Frames(1);
        break;
      }
      case K::Online:
        // Remembered as well as applied, so that a later relaunch starts with the network as this
        // step left it.
        online_ = s.flag;
        network_->SetOnline(s.flag);
        break;
      case K::Ad:
        if (!Device::Of(engine()).CloseShowingAd())
          throw GameFailure("no ad service has said how to close an ad");
        break;
      case K::Pause: Device::Of(engine()).lifecycle().RaisePause(s.flag); break;
      case K::Focus:
        // A phone that loses focus takes every finger away.
        if (!s.flag) Input::Of(engine()).FocusLost();
        Device::Of(engine()).lifecycle().RaiseFocus(s.flag);
        break;
      case K::Quit: Quit(); break;
      case K::Restart: Relaunch(); break;
      case K::Read: Read(*s.path); break;
      case K::Dump: DumpPrefs(); break;
      case K::Screenshot: {
        std::string error;
        if (!RenderSceneToPng(engine(), Screen::width(), Screen::height(), s.file, &error))
          throw GameFailure("screenshot: " + error);
        break;
      }
    }
  }

  /// Plays a gesture at a point, or lets its frames pass when the point is on no screen.
  template <class F>
  void Gesture(std::optional<Vec2> at, long long frames, F play) {
    if (at) {
      play(*at);
      PlayQueued();
    } else {
      Frames(frames);
    }
  }

  void Touch(const ScenarioStep& s) {
    // Unlike Gesture, a missing point is an error here and no frames pass for it. The test covers
    // just the phases that use the point, so it is always set where the switch below follows it.
    std::optional<Vec2> at;
    if (s.phase == TouchPhase::Began || s.phase == TouchPhase::Moved || s.phase == TouchPhase::Ended) {
      at = ScreenPoint(s.at);
      if (!at) throw GameFailure("the touch's object is on no screen");
    }
    switch (s.phase) {
      case TouchPhase::Began: fingers_->Down(s.finger, *at); break;
      case TouchPhase::Moved: fingers_->Move(s.finger, *at); break;
      case TouchPhase::Ended: fingers_->Up(s.finger, *at); break;
      case TouchPhase::Canceled: fingers_->Cancel(s.finger); break;
      case TouchPhase::Stationary: fingers_->Idle(1); break;
    }
    PlayQueued();
  }

  // Reads the game as it stands, without running a frame. What is written depends on what the path
  // ends in: an object, one of the known component types, another component, or a plain value.
  void Read(const ScenarioPath& path) {
    const FieldValue v = path.Resolve(engine(), registry_);
    OutputFields fields{{"path", path.text()}};
    if (auto* o = v.get<GameObject*>()) {
      // This is the object's own switch; a parent that is off does not show here.
      fields["active"] = (*o)->activeSelf();
    } else if (auto* c = v.get<Component*>()) {
      if (auto* text = dynamic_cast<Text*>(*c)) {
        fields["text"] = text->text();
      } else if (auto* button = dynamic_cast<Button*>(*c)) {
        fields["interactable"] = button->interactable();
        fields["enabled"] = button->enabled();
      } else if (auto* tf = dynamic_cast<Transform*>(*c)) {
        fields["position"] = ToJson(tf->position());
        // A RectTransform is a Transform too, so it gets this field on top of the common ones.
        if (auto* rt = dynamic_cast<RectTransform*>(tf)) fields["anchoredPosition"] = ToJson(rt->anchoredPosition());
        fields["rotation"] = ToJson(tf->eulerAngles());
        fields["scale"] = ToJson(tf->localScale());
      } else {
        fields["enabled"] = (*c)->enabled();
      }
    } else {
      fields["value"] = ToJson(v);
    }
    out_.Emit("read", fields);
  }

  void DumpPrefs() {
    OutputFields values = OutputFields::object();
    for (const std::string& key : store_->Keys()) values[key] = PrefsValueJson(store_->Find(key));
    out_.Emit("dump", {{"what", "prefs"}, {"values", values}});
  }

  const Scenario& scenario_;
  const ScenarioSetup& setup_;
  const ComponentRegistry& registry_;
  ScenarioOutput out_;
  ScenarioExpectations expectations_;
  bool online_;
  std::unique_ptr<TempFolder> temp_;  // outlives the engine, which holds the store open
  // Members are destroyed from the last to the first, so the finger player goes before the engine
  // whose input it drives, and the engine before the folder and the output.
  std::unique_ptr<Engine> engine_;
  std::int64_t framesBefore_ = 0;
  std::uint32_t launches_ = 0;
  std::unique_ptr<ScriptedInput> fingers_;
  // This and the store below are borrowed from the current engine's device and prefs, and are null
  // between two launches.
  ScriptedReachability* network_ = nullptr;
  PrefsStore* store_ = nullptr;
  std::vector<int> logSinks_, eventSinks_, prefsListeners_;
};

}  // namespace

int RunScenario(const Scenario& scenario, const ScenarioSetup& setup, std::ostream& out) {
  Run run(scenario, setup, out);
  return run.Play();
}

int RunScenarioFile(const std::string& file, const ScenarioSetup& setup, std::ostream& out) {
  // Declared outside the try so that a failed load still has a default frame time for the error
  // line, which is written as frame 0. The setup's onLine does not hear that line, as this output
  // has no observer.
  Scenario scenario;
  try {
    scenario = LoadScenario(file);
  } catch (const ScenarioError& e) {
    ScenarioOutput(out, scenario.frameSeconds).Error(e.what());
    return kScenarioInvalid;
  }
  return RunScenario(scenario, setup, out);
}

}  // namespace tw::app
