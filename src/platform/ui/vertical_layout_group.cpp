#include "platform/ui/vertical_layout_group.h"

#include <bit>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace tw {

namespace {
std::uint64_t Bits(float a, float b) {
  return (std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32) | std::bit_cast<std::uint32_t>(b);
}
}  // namespace

std::vector<RectTransform*> VerticalLayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* child : gameObject()->children())
    if (child->activeSelf() && !child->isDestroyed())
      if (RectTransform* rt = child->rectTransform()) out.push_back(rt);
  return out;
}

std::vector<std::uint64_t> VerticalLayoutGroup::Signature(const std::vector<RectTransform*>& children) const {
  const RectTransform* self = gameObject()->rectTransform();
  const Vec2 size = self ? self->rect().size() : Vec2{};
  std::vector<std::uint64_t> s{Bits(size.x, size.y), Bits(spacing_, fitHeight_ ? 1.0f : 0.0f),
                               Bits(padding_.top, padding_.bottom)};
  for (RectTransform* c : children) {
    s.push_back(c->instanceId());
    s.push_back(Bits(c->rect().height, c->pivot().y));
  }
  return s;
}

float VerticalLayoutGroup::contentHeight() const {
  const auto children = LayoutChildren();
  float h = padding_.vertical();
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
    c->SetAnchoredPosition({x, -(top + h * (1 - c->pivot().y))});
    top += h + spacing_;
  }
  lastSignature_ = Signature(children);
}

}  // namespace tw
