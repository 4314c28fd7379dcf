#include "platform/services/toast_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/render_device.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay_canvas.h"
#include "platform/ui/text.h"

namespace tw {

namespace {

// Canvas units (1080 x 1920 reference). The pill sits low, clear of the screen's edge, as a
// phone places its toasts; long messages wrap inside the widest pill.
constexpr float kBottomMargin = 230;
constexpr float kMaxPillWidth = 900;
constexpr float kPaddingX = 56;
constexpr float kPaddingY = 30;
constexpr float kMaxCornerRadius = 60;
constexpr int kFontSize = 44;
// A laid-out line can come out a hair wider at another pixel density; without this slack a
// one-line message could wrap its last word on screen.
constexpr float kMeasureSlack = 4;
constexpr double kTimeSlack = 1e-6;

// The game's ink under paper-coloured text. Opaque: buttons showing through the pill make
// its text hard to read.
constexpr Color kPillColour{0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 1};
constexpr Color kTextColour{0xfd / 255.0f, 0xf6 / 255.0f, 0xe3 / 255.0f, 1};

// A white rounded rectangle `w` x `h` pixels with corners of radius `r` pixels, its edge
// smoothed over one pixel; the image tints it.
std::shared_ptr<Sprite> RoundedRectSprite(int w, int h, float r) {
  auto pixels = std::make_shared<PixelBuffer>(w, h, PackRGBA(255, 255, 255, 0));
  const float hw = w * 0.5f, hh = h * 0.5f;
  r = std::min({r, hw, hh});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = std::max(std::abs(x + 0.5f - hw) - (hw - r), 0.0f);
      const float dy = std::max(std::abs(y + 0.5f - hh) - (hh - r), 0.0f);
      const float outside = std::sqrt(dx * dx + dy * dy) - r;
      const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
      if (cover > 0) pixels->data()[static_cast<std::size_t>(y) * w + x] = PackRGBA(255, 255, 255, ToByte(cover));
    }
  pixels->MarkDirty({0, 0, w, h});
  return Sprite::FromPixels(std::move(pixels));
}

}  // namespace

ToastOverlay& ToastOverlay::Of(Engine& engine) {
  if (ToastOverlay* existing = engine.FindObjectOfType<ToastOverlay>(true)) return *existing;
  const OverlayCanvas host = CreateOverlayCanvas(engine, nullptr, "ToastOverlay", kSortingOrder);
  engine.DontDestroyOnLoad(host.holder);
  auto* overlay = host.canvas->gameObject()->AddComponent<ToastOverlay>();
  overlay->Build();
  return *overlay;
}

void ToastOverlay::Build() {
  Engine& e = engine();
  GameObject* pill = e.CreateObject("Pill", gameObject(), true);
  RectTransform* rt = pill->rectTransform();
  rt->SetAnchorMin({0.5f, 0});
  rt->SetAnchorMax({0.5f, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetAnchoredPosition({0, kBottomMargin});
  // The fade, and the promise that a finger goes through to whatever lies beneath.
  auto* fade = pill->AddComponent<CanvasGroup>();
  fade->SetBlocksRaycasts(false);
  fade->SetInteractable(false);
  auto* background = pill->AddComponent<Image>();
  background->SetColor(kPillColour);
  background->SetRaycastTarget(false);

  GameObject* labelObject = e.CreateObject("Label", pill, true);
  RectTransform* lt = labelObject->rectTransform();
  lt->SetAnchorMin({0, 0});
  lt->SetAnchorMax({1, 1});
  lt->SetSizeDelta({-2 * kPaddingX, -2 * kPaddingY});
  auto* label = labelObject->AddComponent<Text>();
  label->SetFontSize(kFontSize);
  label->SetColor(kTextColour);
  label->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
  label->SetWrap(true);
  // A message is shown as written: a "<" in it is not the start of a colour tag.
  label->SetRichText(false);
  label->SetRaycastTarget(false);

  pill->SetActive(false);
  pill_ = pill;
  fade_ = fade;
  background_ = background;
  label_ = label;
}

void ToastOverlay::Show(std::string text) {
  // Asked by whether the pill is up, not by the text: an empty message still has its turn.
  GameObject* pill = pill_.get();
  if (pill && !pill->activeSelf() && waiting_.empty()) {
    Begin(std::move(text), engine().time().unscaledTime);
    return;
  }
  waiting_.push_back(std::move(text));
}

GameObject* ToastOverlay::pill() const { return pill_.get(); }

Text* ToastOverlay::label() const { return label_.get(); }

float ToastOverlay::alpha() const {
  CanvasGroup* fade = fade_.get();
  GameObject* pill = pill_.get();
  return fade && pill && pill->activeSelf() ? fade->alpha() : 0;
}

void ToastOverlay::Update() {
  const double now = engine().time().unscaledTime;
  GameObject* pill = pill_.get();
  if (!pill) return;
  if (pill->activeSelf() && now - startedAt_ + kTimeSlack >= kSeconds) End();
  if (!pill->activeSelf() && !waiting_.empty()) {
    std::string next = std::move(waiting_.front());
    waiting_.pop_front();
    Begin(std::move(next), now);
  }
  if (!pill->activeSelf()) return;
  const float t = static_cast<float>(now - startedAt_);
  const float a = std::min({t / kFadeInSeconds, (kSeconds - t) / kFadeOutSeconds, 1.0f});
  if (CanvasGroup* fade = fade_.get()) fade->SetAlpha(a);
}

void ToastOverlay::Begin(std::string text, double now) {
  GameObject* pill = pill_.get();
  Text* label = label_.get();
  if (!pill || !label) return;
  current_ = std::move(text);
  startedAt_ = now;
  label->SetText(current_);
  FitPill();
  if (CanvasGroup* fade = fade_.get()) fade->SetAlpha(0);
  pill->SetActive(true);
}

void ToastOverlay::End() {
  current_.clear();
  if (GameObject* pill = pill_.get()) pill->SetActive(false);
}

// The pill hugs its text: as wide as the message's one line, or the widest pill with the
// text wrapped inside, and as tall as the lines need.
void ToastOverlay::FitPill() {
  GameObject* pill = pill_.get();
  Text* label = label_.get();
  Image* background = background_.get();
  if (!pill || !label || !background) return;
  RectTransform* rt = pill->rectTransform();
  const float textWidth = std::min(std::ceil(label->preferredWidth()) + kMeasureSlack, kMaxPillWidth - 2 * kPaddingX);
  rt->SetSizeDelta({textWidth + 2 * kPaddingX, 1000});
  const float textHeight = std::ceil(label->preferredHeight());
  const Vec2 size{textWidth + 2 * kPaddingX, textHeight + 2 * kPaddingY};
  rt->SetSizeDelta(size);

  // Drawn at the screen's density, so the rounded edge stays crisp on any window.
  // With no screen to measure (headless) one pixel per unit will do.
  const Canvas* canvas = gameObject()->GetComponent<Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 0;
  const float density = scale > 0 ? std::clamp(scale, 0.25f, 3.0f) : 1.0f;
  const int w = std::max(1, static_cast<int>(std::lround(size.x * density)));
  const int h = std::max(1, static_cast<int>(std::lround(size.y * density)));
  background->SetSprite(RoundedRectSprite(w, h, std::min(kMaxCornerRadius, size.y * 0.5f) * density));
}

}  // namespace tw
