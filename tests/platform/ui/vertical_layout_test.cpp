// Vertical layout: a column of children at their own heights from the top down, that closes
// up over a child switched off and, asked to, takes the height of what it holds.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/vertical_layout_group.h"

namespace tw {
namespace {

TEST(VerticalLayout, StacksTheActiveChildrenAndClosesUpOverOneSwitchedOff) {
  Engine engine;
  GameObject* column = engine.CreateObject("column", nullptr, true);
  column->rectTransform()->SetSizeDelta({600, 1000});
  auto* layout = column->AddComponent<VerticalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetPadding({0, 0, 20, 30});
  layout->SetFitHeight(true);
  std::vector<RectTransform*> rows;
  for (float h : {100.0f, 200.0f, 50.0f}) {
    GameObject* row = engine.CreateObject("row", column, true);
    row->rectTransform()->SetSizeDelta({300, h});
    row->rectTransform()->SetAnchoredPosition({40, 999});  // x is the row's own, y the column's
    rows.push_back(row->rectTransform());
  }
  layout->LayoutNow();
  // 20 + 100 + 10 + 200 + 10 + 50 + 30
  EXPECT_FLOAT_EQ(column->rectTransform()->rect().height, 420);
  EXPECT_EQ(rows[0]->anchoredPosition(), (Vec2{40, -70}));
  EXPECT_EQ(rows[1]->anchoredPosition(), (Vec2{40, -230}));
  EXPECT_EQ(rows[2]->anchoredPosition(), (Vec2{40, -365}));

  rows[1]->gameObject()->SetActive(false);
  engine.Frame(1.0f / 60);  // the column notices by itself
  EXPECT_FLOAT_EQ(column->rectTransform()->rect().height, 210);
  EXPECT_EQ(rows[2]->anchoredPosition(), (Vec2{40, -155}));
}

}  // namespace
}  // namespace tw
