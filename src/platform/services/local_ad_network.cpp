#include "platform/services/local_ad_network.h"

#include <cmath>

#include "platform/content/content_path.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/sprite.h"
#include "platform/services/service_kits.h"
#include "platform/tasks/task.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay_canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_build.h"

namespace tw {

// Runs the network's timers on the engine's frame and dies with the engine's scenes.
class LocalAdDriver final : public Component {
 public:
  LocalAdNetwork* network = nullptr;

  void Update() override {
    if (network) network->Tick(engine().time().unscaledTime);
  }
  Task InitializeLater(std::function<void()> done) {
    co_await NextFrame{};
    if (!network) co_return;
    network->initialized_ = true;
    network->initializing_ = false;
    network->Report("init");
    if (done) done();
  }
  Task LoadAfter(std::string unitId, float seconds) {
    co_await WaitRealSeconds{seconds};
    if (network) network->FinishLoad(unitId);
  }
};

namespace {

// Above every canvas the game builds: an ad covers the whole game.
constexpr int kOverlaySortingOrder = 32000;
constexpr double kTimeSlack = 1e-6;

// The moving picture of the "video": a ball that circles and changes colour.
/// A sprite of the game's content; null (logged by the loader) leaves a plain tinted card.
std::shared_ptr<Sprite> AdSprite(const char* contentPath) {
  return Sprite::Cached((ContentRoot() / contentPath).string());
}

class AdVideoPicture final : public Component {
 public:
  void Update() override {
    const double t = engine().time().unscaledTime;
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    // A bounce off the card's floor, squashed a little where it lands.
    const double phase = std::fmod(t * 1.6, 1.0);
    const double height = 4 * phase * (1 - phase);
    rt->SetAnchoredPosition({static_cast<float>(std::sin(t * 0.9) * 200), static_cast<float>(-230 + height * 420)});
    const float squash = static_cast<float>(height < 0.15 ? 0.85 + height : 1.0);
    rt->SetLocalScale({2 - squash, squash, 1});
  }
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, LocalAdSettings settings)
    : engine_(engine), settings_(settings), rng_(settings.seed) {
  GameObject* host = engine_.CreateObject("LocalAdNetwork");
  engine_.DontDestroyOnLoad(host);
  auto* driver = host->AddComponent<LocalAdDriver>();
  driver->network = this;
  driver_ = driver;
}

LocalAdNetwork::~LocalAdNetwork() {
  if (LocalAdDriver* d = driver_.get()) {
    d->network = nullptr;
    d->StopAllTasks();
  }
}

void LocalAdNetwork::SetSettings(const LocalAdSettings& settings) {
  settings_ = settings;
  rng_.seed(settings.seed);
}

void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
  LocalAdDriver* d = driver_.get();
  if (initialized_ || initializing_ || !d) return;
  initializing_ = true;
  d->StartTask(d->InitializeLater(std::move(onInitialized)));
}

void LocalAdNetwork::LoadRewardedAd(const std::string& unitId) {
  LocalAdDriver* d = driver_.get();
  if (!initialized_ || !d) {
    log::Warn("ad network: load asked before the network is initialised");
    return;
  }
  Unit& unit = units_[unitId];
  if (unit.loading || unit.ready) return;
  unit.loading = true;
  Report("load");
  d->StartTask(d->LoadAfter(unitId, settings_.loadSeconds));
}

void LocalAdNetwork::FinishLoad(const std::string& unitId) {
  Unit& unit = units_[unitId];
  unit.loading = false;
  // Draw even when the fill is off, so that the failure sequence of a seed does not depend
  // on the fill setting.
  const bool failed = std::uniform_real_distribution<double>(0, 1)(rng_) < settings_.failureRate;
  if (failed || !settings_.fill) {
    Report("load_failed");
    AdError error = failed ? AdError{AdError::Code::NetworkError, "network error"}
                           : AdError{AdError::Code::NoFill, "no fill"};
    if (callbacks_.onLoadFailed) callbacks_.onLoadFailed(unitId, error);
    return;
  }
  unit.ready = true;
  Report("loaded");
  if (callbacks_.onLoaded) callbacks_.onLoaded(unitId, Info());
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& unitId) const {
  auto it = units_.find(unitId);
  return initialized_ && it != units_.end() && it->second.ready;
}

GameObject* LocalAdNetwork::overlay() const { return overlayCanvas_.get(); }

AdInfo LocalAdNetwork::Info() const { return AdInfo{"local", show_.placement, 0.01}; }

void LocalAdNetwork::ShowRewardedAd(const std::string& unitId, std::string_view placement) {
  if (show_.active || !IsRewardedAdReady(unitId)) {
    Report("display_failed", std::string(placement));
    if (callbacks_.onDisplayFailed)
      callbacks_.onDisplayFailed(unitId, AdError{AdError::Code::NotReady, "no ad ready"},
                                 AdInfo{"local", std::string(placement), 0});
    return;
  }
  units_[unitId].ready = false;
  show_ = Show{true, false, unitId, std::string(placement), engine_.time().unscaledTime, 0};
  BuildOverlay();
  // As a phone does when another window takes the screen: the fingers that are down are
  // canceled, so one held on the game cannot act under the video when it is lifted.
  if (Input* input = engine_.GetSystem<Input>()) input->CancelTouches();
  Report("displayed", show_.placement);
  if (callbacks_.onDisplayed) callbacks_.onDisplayed(unitId, Info());
}

int LocalAdNetwork::secondsLeft() const {
  if (!show_.active || show_.rewarded) return 0;
  const double left = settings_.videoSeconds - (engine_.time().unscaledTime - show_.startedAt);
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left - kTimeSlack));
}

void LocalAdNetwork::Tick(double now) {
  if (!show_.active) return;
  if (!show_.rewarded && now - show_.startedAt + kTimeSlack >= settings_.videoSeconds) {
    show_.rewarded = true;
    show_.rewardedAt = now;
    if (Text* t = countdown_.get()) t->SetText(Words("ad_video_reward_earned", "Reward earned"));
    const std::string unitId = show_.unitId;
    const AdInfo info = Info();
    Report("reward", show_.placement);
    if (callbacks_.onReceivedReward) callbacks_.onReceivedReward(unitId, AdReward{"reward", 1}, info);
    Report("revenue", info.placement);
    if (callbacks_.onRevenuePaid) callbacks_.onRevenuePaid(unitId, info);
    return;
  }
  if (show_.rewarded) {
    if (now - show_.rewardedAt + kTimeSlack >= settings_.closeAfterRewardSeconds) Close();
    return;
  }
  if (Text* t = countdown_.get()) t->SetText(CountdownText());
}

// The card speaks the player's language, as a phone's own video would.
std::string LocalAdNetwork::Words(std::string_view key, std::string_view english) const {
  const ServiceKits* kits = ServiceKits::Find(engine_);
  return kits ? kits->Words(key, english) : std::string(english);
}

std::string LocalAdNetwork::CountdownText() const {
  std::string text = Words("ad_video_countdown", "Reward in {0} s");
  const std::string seconds = std::to_string(secondsLeft());
  // A translation without the place for the number still shows it.
  if (const auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, seconds);
  else
    text += " " + seconds;
  return text;
}

bool LocalAdNetwork::CloseAd() {
  if (!show_.active) return false;
  Close();
  return true;
}

bool LocalAdNetwork::ClickAd() {
  if (!show_.active) return false;
  Report("clicked", show_.placement);
  if (callbacks_.onClicked) callbacks_.onClicked(show_.unitId, Info());
  return true;
}

void LocalAdNetwork::Close() {
  const std::string unitId = show_.unitId;
  const AdInfo info = Info();
  show_ = Show{};
  if (GameObject* o = overlay_.get()) engine_.Destroy(o);
  overlay_.reset();
  overlayCanvas_.reset();
  countdown_.reset();
  Report("hidden", info.placement);
  if (callbacks_.onHidden) callbacks_.onHidden(unitId, info);
}

void LocalAdNetwork::BuildOverlay() {
  LocalAdDriver* d = driver_.get();
  if (!d) return;
  Engine& e = engine_;
  const OverlayCanvas overlay = CreateOverlayCanvas(e, d->gameObject(), "RewardedVideoOverlay", kOverlaySortingOrder);
  GameObject* root = overlay.canvas->gameObject();

  // The backdrop takes every touch, so nothing of the game can be pressed through the ad.
  GameObject* backdrop = e.CreateObject("Backdrop", root, true);
  backdrop->rectTransform()->SetAnchorMin({0, 0});
  backdrop->rectTransform()->SetAnchorMax({1, 1});
  backdrop->rectTransform()->SetSizeDelta({0, 0});
  backdrop->AddComponent<Image>()->SetColor({0.05f, 0.05f, 0.1f, 1});

  // The "video": the game's own mascot bouncing on a card, in the game's colours, so the
  // stand-in looks like something a player could be shown.
  GameObject* picture = PlaceRect(e, root, "Picture", {0.5f, 0.5f}, {0, -40}, {860, 1000});
  auto* card = picture->AddComponent<Image>();
  card->SetSprite(AdSprite("sprites/ui/panel_popup.svg"));
  card->SetColor({0.99f, 0.96f, 0.89f, 1});
  picture->AddComponent<Button>()->onClick.AddListener(d, [this] { ClickAd(); });
  GameObject* ball = PlaceRect(e, picture, "Ball", {0.5f, 0.5f}, {0, 0}, {220, 190});
  auto* brain = ball->AddComponent<Image>();
  brain->SetSprite(AdSprite("sprites/ui/brain.svg"));
  brain->SetPreserveAspect(true);
  brain->SetRaycastTarget(false);
  ball->AddComponent<AdVideoPicture>();
  PlaceLabel(e, picture, "Tagline", Words("ad_video_tagline", "New tricky puzzles every day!"), {0.5f, 0}, {0, 110}, {760, 100}, 48,
             {0.17f, 0.18f, 0.26f, 1});

  PlaceLabel(e, root, "Title", Words("ad_video_title", "Rewarded video"), {0.5f, 0.5f}, {0, 640}, {800, 120}, 64, Color::White());
  countdown_ = PlaceLabel(e, root, "Countdown", CountdownText(), {0, 1}, {300, -120}, {520, 120}, 56, Color::White());

  GameObject* close = PlaceRect(e, root, "Close", {1, 1}, {-110, -120}, {140, 140});
  close->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.35f, 1});
  close->AddComponent<Button>()->onClick.AddListener(d, [this] { CloseAd(); });
  PlaceLabel(e, close, "Label", "\u00d7", {0.5f, 0.5f}, {0, 0}, {140, 140}, 90, Color::White());
  overlay_ = overlay.holder;
  overlayCanvas_ = root;
}

void LocalAdNetwork::Report(const char* kind, const std::string& placement) {
  if (listener_) listener_(AdStep{kind, placement});
}

}  // namespace tw
