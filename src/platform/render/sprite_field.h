#pragma once
// Sprites as content fields: "sprites/star.svg", or
// {"file": "sprites/star.svg", "pixelsPerUnit": 110, "pivot": [0.5, 0]}.
// The image is read while the file is parsed, through the sprite cache, so a broken image
// fails the content check and every instance of a template shares one sprite.
#include <memory>

#include "platform/content/field_traits.h"

namespace tw {

class Sprite;

namespace detail {
std::shared_ptr<Sprite> ParseSprite(const ContentValue& v, const FieldContext& ctx);
}

template <>
struct FieldTraits<std::shared_ptr<Sprite>> : PlainField<std::shared_ptr<Sprite>> {
  static constexpr bool kIsReference = true;
  static std::shared_ptr<Sprite> Parse(const ContentValue& v, const FieldContext& c) {
    return detail::ParseSprite(v, c);
  }
};

}  // namespace tw
