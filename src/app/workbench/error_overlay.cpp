#include "app/workbench/error_overlay.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay_canvas.h"
#include "platform/ui/text.h"

namespace tw {

namespace {

// Over the toasts and the video overlay: nothing the game shows may hide a broken file.
constexpr int kSortingOrder = 32000;
// Canvas units of the 1080 x 1920 reference: below the level title, above the puzzle's middle.
constexpr float kTop = 230;
constexpr float kWidth = 1020, kMinHeight = 200, kMaxHeight = 900;
constexpr float kPadding = 36;
constexpr int kFontSize = 34;
constexpr Color kPanelColour{0.55f, 0.08f, 0.12f, 0.92f};
constexpr Color kTextColour{1, 1, 1, 1};
constexpr const char* kHeading = "This level did not rebuild; the last good one plays on.\n\n";

}  // namespace

WatchErrorOverlay* WatchErrorOverlay::Find(Engine& engine) { return engine.FindObjectOfType<WatchErrorOverlay>(true); }

WatchErrorOverlay& WatchErrorOverlay::Of(Engine& engine) {
  if (WatchErrorOverlay* existing = Find(engine)) return *existing;
  const OverlayCanvas host = CreateOverlayCanvas(engine, nullptr, "WatchErrorOverlay", kSortingOrder);
  engine.DontDestroyOnLoad(host.holder);
  auto* overlay = host.canvas->gameObject()->AddComponent<WatchErrorOverlay>();
  overlay->Build();
  return *overlay;
}

void WatchErrorOverlay::Build() {
  Engine& e = engine();
  GameObject* panel = e.CreateObject("Panel", gameObject(), true);
  RectTransform* rt = panel->rectTransform();
  rt->SetAnchorMin({0.5f, 1});
  rt->SetAnchorMax({0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetAnchoredPosition({0, -kTop});
  rt->SetSizeDelta({kWidth, kMinHeight});
  // The level under it stays playable: a finger goes through the message.
  auto* through = panel->AddComponent<CanvasGroup>();
  through->SetBlocksRaycasts(false);
  through->SetInteractable(false);
  auto* background = panel->AddComponent<Image>();
  background->SetColor(kPanelColour);
  background->SetRaycastTarget(false);

  GameObject* labelObject = e.CreateObject("Message", panel, true);
  RectTransform* lt = labelObject->rectTransform();
  lt->SetAnchorMin({0, 0});
  lt->SetAnchorMax({1, 1});
  lt->SetSizeDelta({-2 * kPadding, -2 * kPadding});
  auto* label = labelObject->AddComponent<Text>();
  label->SetFontSize(kFontSize);
  label->SetColor(kTextColour);
  label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
  label->SetWrap(true);
  // An error quotes the file: a "<" in it is not a colour tag.
  label->SetRichText(false);
  label->SetRaycastTarget(false);

  panel->SetActive(false);
  panel_ = panel;
  label_ = label;
}

void WatchErrorOverlay::Show(const std::string& error) {
  Text* label = label_.get();
  GameObject* panel = panel_.get();
  if (!label || !panel) return;
  label->SetText(kHeading + error);
  // As tall as the message, up to the panel's most: the level stays in sight below it.
  const float height = std::clamp(label->preferredHeight() + 2 * kPadding, kMinHeight, kMaxHeight);
  panel->rectTransform()->SetSizeDelta({kWidth, height});
  panel->SetActive(true);
}

void WatchErrorOverlay::Hide() {
  if (GameObject* panel = panel_.get()) panel->SetActive(false);
}

bool WatchErrorOverlay::shown() const {
  const GameObject* panel = panel_.get();
  return panel && panel->activeSelf();
}

std::string WatchErrorOverlay::text() const {
  const Text* label = label_.get();
  return label ? label->text() : std::string();
}

}  // namespace tw
