#pragma once
// PopupResult: closes a won level with the reward, a congratulation, a rating and Next.
#include "platform/core/ref.h"
#include "screens/popup_base.h"

namespace tw {

class Button;
class GameObject;
class Text;

/// Lifetime: a popup of the game scene, prepared at the win and shown 1.5 s later.
class PopupResult : public PopupBase {
 public:
  static constexpr const char* ClassName = "PopupResult";
  static constexpr int kVideoBrains = 75;

  Ref<Button> btnNext, btnAds75Brains, btnLike, btnDislike;
  Ref<Text> tmpBrainReward;
  Ref<Text> tmpContent;
  Ref<GameObject> objReward;
  /// Marks on the rating buttons shown on the chosen one (optional): the chosen button keeps
  /// its full colour and wears its mark, so the choice reads at a glance.
  Ref<GameObject> objLikeChosen, objDislikeChosen;
  /// The player's rating: -1 none, 1 like, 0 dislike.
  int amount = -1;
  /// The popup was left through the 75-brains video.
  bool is75BrainsClick = false;

  void OnInit() override;
  /// Grants the first-win brains and fills the congratulation of the current level.
  void SetResult(bool isWin, bool isReward);

  void OnBtnNextClick();
  void OnBtnAds75BrainsClick();
  void OnBtnLikeClick();
  void OnBtnDislikeClick();
  /// The marks follow `amount`.
  void ShowChosen();
  std::string_view TypeName() const override { return ClassName; }

 private:
  void Rate(int value);
};

}  // namespace tw
