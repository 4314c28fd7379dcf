#include "app/sample_ui.h"

#include <string>

#include "app/sample_scene.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tw::app {

namespace {

constexpr Color kInk{0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 1};

GameObject* Place(Engine& e, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = e.CreateObject(name, parent, true);
  o->SetLayer(parent->layer());
  RectTransform* rt = o->rectTransform();
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return o;
}

Text* Label(Engine& e, GameObject* parent, const char* name, std::string text, Vec2 anchor, Vec2 pos,
            Vec2 size, int fontSize) {
  auto* t = Place(e, parent, name, anchor, pos, size)->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetColor(kInk);
  t->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
  // A label is read, not pressed: taps go to what lies beneath it (its button).
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace

void AddSampleUi(Engine& e, GameObject* canvas) {
  const Vec2 top{0.5f, 1};
  Label(e, canvas, "title", "Tap to <color=#ef476f>play</color>!", top, {230, -330}, {560, 100}, 64);
  Label(e, canvas, "title hindi", "खेलने के लिए टैप करें", top, {230, -450}, {560, 100}, 52);

  GameObject* play = Place(e, canvas, "play button", {0.5f, 0}, {-240, 760}, {400, 130});
  auto* img = play->AddComponent<Image>();
  img->SetSprite(Sprite::Load(ContentPath("sprites/sample/button_wide.svg"), 100));
  auto* button = play->AddComponent<Button>();
  button->onClick.AddListener(button, [] { log::Info("sample: play pressed"); });
  Text* label = Label(e, play, "label", "Play  खेलें", {0.5f, 0.5f}, {0, 4}, {360, 110}, 52);
  (void)label;
}

}  // namespace tw::app
