#pragma once
// Text labels for the benchmarks: a canvas of short labels in the game's four languages.
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/text.h"

namespace tw::bench {

/// `count` labels on a new canvas drawn by `camera`, laid out five to a row.
inline std::vector<Text*> AddTextLabels(Engine& engine, Camera* camera, int count) {
  static const char* const kPhrases[] = {"Level 12", "Ketuk untuk bermain", "Parabéns! Você ganhou",
                                         "हिन्दी में खेलें", "Tap to <color=red>play</color>"};
  GameObject* root = engine.CreateObject("Canvas", nullptr, true);
  root->AddComponent<Canvas>()->SetWorldCamera(camera);
  auto* grid = root->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({200, 180});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(5);
  grid->SetChildAlignment(TextAnchor::MiddleCenter);
  std::vector<Text*> labels;
  for (int i = 0; i < count; ++i) {
    auto* t = engine.CreateObject("label", root, true)->AddComponent<Text>();
    t->SetText(kPhrases[i % 5]);
    t->SetFontSize(36);
    t->SetColor(Color::Black());
    t->SetAlignment(HorizontalAlign::Centre, VerticalAlign::Middle);
    labels.push_back(t);
  }
  return labels;
}

}  // namespace tw::bench
