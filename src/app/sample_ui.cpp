/*
 * Adds two labels and a labelled button to the canvas it is given; pressing the button only writes
 * a log line.
 */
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
#include "platform/ui/ui_build.h"

namespace tw::app {

namespace {

// The same ink as 0x2b2d42 in the scene's own code, spelled out by channel so it can be constexpr.
constexpr Color kInk{0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 1};

}  // namespace

void AddSampleUi(Engine& e, GameObject* canvas) {
  const Vec2 top{0.5f, 1};
  // The tag colours only the word "play". The next label sits 120 lower, leaving 20 between boxes
  // 100 high.
  PlaceLabel(e, canvas, "title", "Tap to <color=#ef476f>play</color>!", top, {230, -330}, {560, 100}, 64, kInk);
  PlaceLabel(e, canvas, "title hindi", "खेलने के लिए टैप करें", top, {230, -450}, {560, 100}, 52, kInk);

  GameObject* play = PlaceRect(e, canvas, "play button", {0.5f, 0}, {-240, 760}, {400, 130});
  auto* img = play->AddComponent<Image>();
  img->SetSprite(Sprite::Load(ContentPath("sprites/sample/button_wide.svg"), 100));
  auto* button = play->AddComponent<Button>();
  button->onClick.AddListener(button, [] { log::Info("sample: play pressed"); });
  // A child of the button, so it moves with it.
  Text* label = PlaceLabel(e, play, "label", "Play  खेलें", {0.5f, 0.5f}, {0, 4}, {360, 110}, 52, kInk);
  (void)label;
}

}  // namespace tw::app
