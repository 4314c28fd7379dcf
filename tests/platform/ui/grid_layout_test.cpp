// Grid layout: where each active child lands for corners, axes, alignment and constraints.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/grid_layout_group.h"

namespace tw {
namespace {

using Grid = GridLayoutGroup;

// Checks where a grid layout puts its children and when it does so again. The table-driven test
// builds a grid with the settings of one row, runs a single frame and compares one child's centre
// and size and the grid's column and row counts. The fixture tests begin with a grid already laid
// out, change something and run another frame, to tell changes that move the children from those
// that leave them alone. Positions are worth reading only after a frame, as that is when the
// layout runs.
struct GridCase {
  const char* name;
  Grid::Constraint constraint;
  // Columns or rows, depending on the constraint; the other count follows from the children, so 5
  // children in 2 fixed rows make 3 columns. Flexible rows pass 1, but their counts come from the
  // space: 4 columns fit in 500, as 4 * 110 - 10 = 430 and a fifth would need 540.
  int constraintCount;
  // The cell where child 0 goes. From LowerRight in a 3 by 3 grid it is two pitches right and two
  // down from the first cell: -195 + 220 = 25 and 168 - 140 = 28.
  Grid::Corner corner;
  // Vertical fills a column before the next one starts: with 6 rows, child 6 opens the second
  // column at x = -250 + 110 + 50 = -90.
  Grid::Axis axis;
  // Moves the block of cells as a whole. Three columns and rows take 320 by 190, leaving 180 by
  // 210; MiddleCenter shifts by half of that, so the first centre is -250 + 90 + 50 = -110 across
  // and 200 - 105 - 25 = 70 up.
  TextAnchor alignment;
  RectOffset padding;
  int children;
  int inactive;  // index of a child switched off, or -1
  int child;     // which child to check
  Vec2 centre;   // its centre in the grid's local space (grid is 500 x 400, pivot centred)
  int columns, rows;
};
// The case's name in the test log, not its bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridLayout : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayout, PlacesTheChildInItsCell) {
  const GridCase& c = GetParam();
  Engine engine;
  GameObject* root = engine.CreateObject("grid", nullptr, true);
  root->rectTransform()->SetSizeDelta({500, 400});
  std::vector<GameObject*> kids;
  for (int i = 0; i < c.children; ++i) {
    kids.push_back(engine.CreateObject("cell", root, true));
    // The child stays in kids, so c.child counts it too. With child 1 off, child 2 takes the
    // second cell.
    if (i == c.inactive) kids.back()->SetActive(false);
  }
  auto* grid = root->AddComponent<Grid>();
  grid->SetCellSize({100, 50});
  grid->SetSpacing({10, 20});
  grid->SetPadding(c.padding);
  grid->SetConstraint(c.constraint);
  grid->SetConstraintCount(c.constraintCount);
  grid->SetStartCorner(c.corner);
  grid->SetStartAxis(c.axis);
  grid->SetChildAlignment(c.alignment);
  engine.Frame(1.0f / 60);

  RectTransform* rt = kids[c.child]->rectTransform();
  EXPECT_NEAR(rt->localPosition().x, c.centre.x, 1e-3f);
  EXPECT_NEAR(rt->localPosition().y, c.centre.y, 1e-3f);
  // The grid sets the size as well as the place; no child is given one here.
  EXPECT_EQ(rt->rect().size(), (Vec2{100, 50}));
  EXPECT_EQ(grid->columns(), c.columns);
  EXPECT_EQ(grid->rows(), c.rows);
}

using C = Grid::Constraint;
using K = Grid::Corner;
using A = Grid::Axis;
using T = TextAnchor;
// 5 on the left and 7 at the top, which puts the first centre at -250 + 5 + 50 = -195 and 200 - 7
// - 25 = 168.
const RectOffset kPad{5, 0, 7, 0};
const RectOffset kNone{};

// Top left of the grid is (-250, 200); a cell pitch is 110 across and 70 down.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayout,
    ::testing::Values(
        GridCase{"FirstCell", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, T::UpperLeft, kPad, 7, -1, 0, {-195, 168}, 3, 3},
        GridCase{"RowMajor", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, T::UpperLeft, kPad, 7, -1, 4, {-85, 98}, 3, 3},
        GridCase{"LastRowStartsLeft", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, T::UpperLeft, kPad, 7, -1, 6, {-195, 28}, 3, 3},
        GridCase{"FromLowerRight", C::FixedColumnCount, 3, K::LowerRight, A::Horizontal, T::UpperLeft, kPad, 7, -1, 0, {25, 28}, 3, 3},
        GridCase{"CentredBlock", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, T::MiddleCenter, kNone, 7, -1, 0, {-110, 70}, 3, 3},
        GridCase{"LowerRightAligned", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, T::LowerRight, kNone, 7, -1, 0, {-20, -35}, 3, 3},
        GridCase{"FlexibleColumnMajor", C::Flexible, 1, K::UpperLeft, A::Vertical, T::UpperLeft, kNone, 7, -1, 6, {-90, 175}, 2, 6},
        GridCase{"FlexibleFillsTheWidth", C::Flexible, 1, K::UpperLeft, A::Horizontal, T::UpperLeft, kNone, 7, -1, 4, {-200, 105}, 4, 2},
        GridCase{"FixedRows", C::FixedRowCount, 2, K::UpperLeft, A::Horizontal, T::UpperLeft, kNone, 5, -1, 4, {-90, 105}, 3, 2},
        GridCase{"InactiveChildLeavesNoGap", C::FixedColumnCount, 3, K::UpperLeft, A::Horizontal, T::UpperLeft, kNone, 4, 1, 2, {-90, 175}, 3, 1}),
    [](const auto& each) { return std::string(each.param.name); });

class GridRelayout : public ::testing::Test {
 protected:
  void SetUp() override {
    root = engine.CreateObject("grid", nullptr, true);
    root->rectTransform()->SetSizeDelta({500, 400});
    a = engine.CreateObject("a", root, true);
    b = engine.CreateObject("b", root, true);
    grid = root->AddComponent<Grid>();
    grid->SetConstraint(Grid::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    // Lays out a and b side by side in the first row, so that each test starts from settled
    // positions.
    engine.Frame(1.0f / 60);
  }
  Engine engine;
  GameObject* root;
  GameObject* a;
  GameObject* b;
  Grid* grid;
};

TEST_F(GridRelayout, FollowsSiblingOrderAndNewChildrenAtTheNextLateUpdate) {
  const Vec2 first = a->rectTransform()->anchoredPosition();
  const Vec2 second = b->rectTransform()->anchoredPosition();
  // The order becomes b, a, c, so a and b swap cells and c opens the second row.
  b->SetAsFirstSibling();
  GameObject* c = engine.CreateObject("c", root, true);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(b->rectTransform()->anchoredPosition(), first);
  EXPECT_EQ(a->rectTransform()->anchoredPosition(), second);
  EXPECT_EQ(grid->rows(), 2);
  // The fixture leaves cell size and spacing at their defaults, which together make a row pitch of
  // 100.
  EXPECT_NEAR(c->rectTransform()->anchoredPosition().y, first.y - 100, 1e-3f);
}

TEST_F(GridRelayout, LeavesAChildAloneWhileNothingChanges) {
  // A tween may move a cell (a pop on tap); the grid must not snap it back every frame.
  a->rectTransform()->SetAnchoredPosition({1, 2});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(a->rectTransform()->anchoredPosition(), (Vec2{1, 2}));
  // A new size for the grid does count as a change, so the next frame puts the moved cell back in
  // the layout.
  root->rectTransform()->SetSizeDelta({600, 400});
  engine.Frame(1.0f / 60);
  EXPECT_NE(a->rectTransform()->anchoredPosition(), (Vec2{1, 2}));
}

}  // namespace
}  // namespace tw
