#pragma once
// ScreenGame: the screen around a level being played, its cover, and the tip and skip rules.
#include <functional>

#include "game_core/event_callback.h"
#include "game_core/level_stage.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "screens/screen_base.h"

namespace tw {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class ScreenManager;
class Transform;

/// The home and shop screens are found by class name, so this screen needs none of their code.
inline constexpr std::string_view kScreenHome = "ScreenHome";
inline constexpr std::string_view kScreenShop = "ScreenShop";
/// Shows the screen registered under `name`; the manager logs a name it does not know.
void ShowScreenNamed(ScreenManager& screens, std::string_view name);

/// Lifetime: a screen of the game scene, initialised once; its subscriptions last as long
/// as the scene. From its initialisation on it is the stage of the level lifecycle.
class ScreenGame : public ScreenBase, public LevelStage {
 public:
  static constexpr const char* ClassName = "ScreenGame";
  /// Seconds of the cover's fade in, its pause at black and its fade out.
  static constexpr float kCoverIn = 0.5f;
  static constexpr float kCoverHold = 0.05f;
  static constexpr float kCoverOut = 0.75f;
  static constexpr int kTipPrice = 50;
  static constexpr int kSkipPrice = 100;

  Ref<Button> btnReset, btnHome, btnBack, btnBrain, btnTip, btnSkip, btnAddBrain, btnShop;
  Ref<Text> tmpBrain;
  Ref<Text> tmpLevel;
  Ref<Image> imgCover;
  Ref<Image> imgBg;
  Ref<Transform> tfDone;
  Ref<GameObject> tipViewAdGO, tipBrainGO;
  Ref<GameObject> skipViewAdGO, skipBrainGO;
  /// The tip button's face once the level's tip is open, so the player sees that opening it
  /// again costs nothing; without one the brain and video faces go on as they are.
  Ref<GameObject> tipOpenGO;
  Ref<Text> tmpNumberAdToSkip;
  Ref<Canvas> myCanvas;
  int level = 0;

  void OnInit() override;
  void OnRelease() override;
  void OnShow() override;
  void OnHide() override;

  /// Starts a level behind the cover; `OnLoadedLevel` runs at the opaque moment first.
  void PlayLevel(int level, std::function<void()> OnLoadedLevel);
  /// Fades to black over 0.5 s, runs `OnLevelShow`, fades back over 0.75 s after 0.05 s,
  /// then runs `OnCompleteEvent`. Both are optional.
  void ShowCover(std::function<void()> OnCompleteEvent, std::function<void()> OnLevelShow);
  void UpdateBrainText();
  void UpdateBottomButtonsUI();
  void UpdateNumberAdToSkip();
  void IsInteractable(bool isCanClick);
  void ShowBg(bool isShow) override;
  void SetBgColor(Color color) override;
  /// The highest passed level of the mode being played, straight from the store.
  int GetHighestLevel() const;

  void OnBtnResetClick();
  void OnBtnHomeClick();
  void OnBtnBackClick();
  void OnBtnBrainClick();
  void OnBtnTipClick();
  void OnBtnSkipClick();
  void OnBtnAddBrainClick();
  void OnBtnShopClick();

  // The stage of the level lifecycle.
  void ShowCover(std::function<void()> onCovered) override { ShowCover(nullptr, std::move(onCovered)); }
  Transform* DoneMark() override;
  void PrepareResult(bool isWin, bool isReward) override;
  void PlayWinSound() override;
  void ShowResult() override;
  void HideTips() override;

  void OnDestroy() override;
  Button* BackButton() const override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  void OnBrainUpdate(const EventParam&);
  void OnBlockClick(const EventParam& payload);
  void Leave(bool toHome);
  void OpenTip();
  /// Whether the level a video was asked for is still being played, unwon, when its reward
  /// comes: a reward for a level already won (or left) buys nothing on the next one.
  std::function<bool()> SameLevelStill();
  void SetFaces(GameObject* on, GameObject* off);
  int Brains() const;

  EventCallback updateBrainHandle = EventCallback::Bind(&NoListener);
  EventCallback onDoneGameHandle = EventCallback::Bind(&NoListener);
  static void NoListener(const EventParam&) {}

};

}  // namespace tw
