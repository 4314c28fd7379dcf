/*
 * Stacks active children downwards from the top edge, and repeats the layout when a signature of
 * its inputs differs from the last one.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/layout_children.h"

namespace tw {

std::vector<RectTransform*> VerticalLayoutGroup::LayoutChildren() const { return ActiveRectChildren(*gameObject()); }

std::vector<std::uint64_t> VerticalLayoutGroup::Signature(const std::vector<RectTransform*>& children) const {
  const RectTransform* self = gameObject()->rectTransform();
  const Vec2 size = self ? self->rect().size() : Vec2{};
  // Every value the layout depends on must be in here, or changing it won't move the children.
  std::vector<std::uint64_t> s{PackFloats(size.x, size.y), PackFloats(spacing_, fitHeight_ ? 1.0f : 0.0f),
                               PackFloats(padding_.top, padding_.bottom)};
  for (RectTransform* c : children) {
    s.push_back(c->instanceId());
    s.push_back(PackFloats(c->rect().height, c->pivot().y));
  }
  return s;
}

float VerticalLayoutGroup::contentHeight() const {
  const auto children = LayoutChildren();
  float h = padding_.vertical();
  // Spacing goes between children only: three of height 40 with spacing 5 take 130 plus padding.
  for (std::size_t i = 0; i < children.size(); ++i) h += children[i]->rect().height + (i ? spacing_ : 0);
  return h;
}

void VerticalLayoutGroup::LateUpdate() {
  if (Signature(LayoutChildren()) != lastSignature_) LayoutNow();
}

void VerticalLayoutGroup::LayoutNow() {
  RectTransform* self = gameObject()->rectTransform();
  if (!self) {
    log::Error("VerticalLayoutGroup on {} needs a RectTransform", gameObject()->Path());
    return;
  }
  const auto children = LayoutChildren();
  if (fitHeight_) self->SetSizeDelta({self->sizeDelta().x, contentHeight()});
  // Insets from the top edge, growing downwards as the column reads.
  float top = padding_.top;
  for (RectTransform* c : children) {
    const float h = c->rect().height;
    const float x = c->anchoredPosition().x;
    const float anchorX = c->anchorMin().x;
    c->SetAnchorMin({anchorX, 1});
    c->SetAnchorMax({c->anchorMax().x, 1});
    // The position is that of the pivot: with top 10, height 40 and pivot 0.5, y is -30, and
    // spacing 5 starts the next child at 55.
    c->SetAnchoredPosition({x, -(top + h * (1 - c->pivot().y))});
    top += h + spacing_;
  }
  // Taken last, so the height set above is included and doesn't trigger another layout.
  lastSignature_ = Signature(children);
}

}  // namespace tw
