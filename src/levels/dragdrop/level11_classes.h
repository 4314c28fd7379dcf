#pragma once
// Level 11 in two steps: put the hotel's fallen star back in its sign, then the level asks
// the player to rate it, and any rating wins. Five stars open the game's store page.
#include <memory>
#include <string>
#include <vector>

#include "levels/dragdrop/drag_and_drop_base.h"
#include "levels/dragdrop/drop_handle_base.h"
#include "platform/math/vec.h"

namespace tw {

class Image;
class Sprite;

/// Lifetime: a component on the fallen star of main level 11.
class Level11ItemDragAndDrop : public DragAndDropBase {
 public:
  static constexpr const char* ClassName = "Level11ItemDragAndDrop";
  static constexpr float kRejectDelay = 0.15f;

  /// Set in the template; starts hidden.
  Ref<GameObject> wrongGO;

  /// Until the star is in the sign, every release shows the wrong mark where it was let go.
  void OnEndDrag(PointerEventData& eventData) override;
  std::string_view TypeName() const override { return ClassName; }

 private:
  Task I_WrongUnlessPlaced();
};

/// Lifetime: a component on the child of the star that carries the collider the sign sees.
class Level11DragAndDropChild : public Component {
 public:
  static constexpr const char* ClassName = "Level11DragAndDropChild";
  Ref<Level11ItemDragAndDrop> parent;
  Ref<RectTransform> parentRect;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component on the gap in the sign of main level 11.
class Level11Handle : public DropHandleBase {
 public:
  static constexpr const char* ClassName = "Level11Handle";
  /// Where the star sits in the sign, in the level's canvas units.
  static constexpr Vec2 kStarInTheSign{-70, 102};

  /// The rating panel, shown once the star is back.
  Ref<GameObject> starsGO;
  Vec2 cachePos = kStarInTheSign;

  void OnTriggerStay2D(Collider2D& other) override;
  /// Step one done: the rating panel, without a sound and without a win.
  void OnCompletedLevelHandle() override;
  std::string_view TypeName() const override { return ClassName; }
};

/// Lifetime: a component of main level 11's template; `instance` while it lives.
class Level11Manager : public Component {
 public:
  static constexpr const char* ClassName = "Level11Manager";
  static constexpr std::string_view kStoreAddress = "market://details?id=";
  static Level11Manager* instance;

  /// The five rating stars, in order; each carries the button that rates with its count.
  std::vector<Ref<Image>> starList;
  std::shared_ptr<Sprite> starGold;
  /// The app's identifier, for its store page.
  std::string androidId;
  bool isDoneStep1 = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// Lights the first `star` stars; five also opens the store page. Every rating wins.
  void OnStarClick(int star);
  std::string_view TypeName() const override { return ClassName; }
};

}  // namespace tw
