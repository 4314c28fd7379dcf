// What the tips popup shows for each kind of tip, and that an animated tip never piles up.
#include <gtest/gtest.h>

#include "support/level_fixture.h"
#include "platform/core/game_object.h"

namespace tw {
namespace {

class TipsContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile(w.content / "tips/anim.json", R"({"name": "AnimTip", "transform": {"position": [3, 4, 0]}})");
    w.Boot();
    TipConfigData anim;
    anim.level = 1;
    anim.tipType = TipType::Anim;
    anim.transTip = w.library->Load("tips/anim.json");
    TipConfigData text;
    text.level = 2;
    text.tipType = TipType::Text;
    text.strTip = "tip_main_2";
    w.tips->tipsConfigList = {anim, text};
  }
  /// The live children of the tip parent, which holds nothing but animated tips.
  int AnimatedTips() {
    int n = 0;
    for (GameObject* child : w.tipsPopup->transParrentTips->gameObject()->children())
      if (!child->isDestroyed()) ++n;
    return n;
  }
  bool Shown(Component* c) const { return c->gameObject()->activeSelf(); }

  test::LevelWorld w;
};

TEST_F(TipsContentTest, AnAnimatedTipLivesUnderItsParentUntilClosedAndNeverTwice) {
  w.Play(1);
  w.popupManager->ShowPopup<PopupTips>();
  ASSERT_TRUE(w.tipsPopup->currentEraseTip);
  EXPECT_EQ(w.tipsPopup->currentEraseTip->parent(), w.tipsPopup->transParrentTips->gameObject());
  EXPECT_EQ(w.tipsPopup->currentEraseTip->transform()->localPosition(), (Vec3{3, 4, 0}));
  EXPECT_EQ(AnimatedTips(), 1);
  EXPECT_FALSE(Shown(w.tipsPopup->imgTips.get()));
  EXPECT_FALSE(Shown(w.tipsPopup->tmpTips.get()));

  w.tipsPopup->OnBtnCloseClick();
  w.Frame();
  EXPECT_FALSE(w.tipsPopup->currentEraseTip);
  EXPECT_EQ(AnimatedTips(), 0);

  // A restart closes the popup without its close button; the next showing still holds one.
  w.popupManager->ShowPopup<PopupTips>();
  w.levels->ReloadLevel();
  w.RunSeconds(1.4f);
  EXPECT_FALSE(Shown(w.tipsPopup));
  w.popupManager->ShowPopup<PopupTips>();
  w.Frame();
  EXPECT_EQ(AnimatedTips(), 1);
}

TEST_F(TipsContentTest, ATextTipShowsItsTextAndALevelWithoutATipKeepsWhatWasShown) {
  w.Play(2);
  w.popupManager->ShowPopup<PopupTips>();
  EXPECT_TRUE(Shown(w.tipsPopup->tmpTips.get()));
  EXPECT_FALSE(Shown(w.tipsPopup->imgTips.get()));
  const std::string shown = w.tipsPopup->tmpTips->text();
  EXPECT_FALSE(shown.empty());
  w.tipsPopup->OnBtnCloseClick();

  w.tips->tipsConfigList.pop_back();  // level 2 now has no tip
  w.popupManager->ShowPopup<PopupTips>();
  EXPECT_TRUE(Shown(w.tipsPopup->tmpTips.get()));
  EXPECT_EQ(w.tipsPopup->tmpTips->text(), shown);
  EXPECT_EQ(AnimatedTips(), 0);
}

}  // namespace
}  // namespace tw
